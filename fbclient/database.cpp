/*
 * Holds the connection data and the single attachment handle that the other objects borrow for
 * their engine calls. Construction only stores the strings; Connect attaches, and a handle of 0
 * means not attached. Disconnect first lets the registered listeners release what depends on the
 * attachment, then detaches.
 */
#include "fbclient/detail/database.h"

#include <utility>

#include "fbclient/detail/parameter_block.h"

namespace IBPP {

DatabaseImpl::DatabaseImpl(std::string server, std::string database, std::string user,
                           std::string password, std::string role, std::string charset)
    : server(std::move(server)),
      database(std::move(database)),
      user(std::move(user)),
      password(std::move(password)),
      role(std::move(role)),
      charset(std::move(charset)) {}

DatabaseImpl::~DatabaseImpl() {
    // Every transaction, statement and blob keeps its database alive, so
    // nothing depends on the attachment any more: only the detach is left.
    if (handle == 0) return;
    // An error of the detach is dropped here, because a destructor must not throw.
    StatusVector status;
    isc_detach_database(status.Get(), &handle);
}

// Server "srv" and database "/data/a.fdb" give "srv:/data/a.fdb"; without a server the path stands
// alone.
std::string DatabaseImpl::ConnectString() const {
    return server.empty() ? database : server + ":" + database;
}

void DatabaseImpl::Connect() {
    const char* origin = "Database::Connect";
    if (Connected()) throw LogicException(origin, "The database is already connected");
    ParameterBlock dpb(origin);
    // The version tag must open the parameter block, before any other entry.
    dpb.AddTag(isc_dpb_version1);
#ifdef _WIN32
    dpb.AddString(isc_dpb_utf8_filename, std::string());  // the path is UTF-8
#endif
    dpb.AddString(isc_dpb_user_name, user);
    dpb.AddString(isc_dpb_password, password);
    // Role and character set are sent only when given, while user and password always go in, even
    // empty.
    if (!role.empty()) dpb.AddString(isc_dpb_sql_role_name, role);
    if (!charset.empty()) dpb.AddString(isc_dpb_lc_ctype, charset);
    const std::string path = ConnectString();
    StatusVector status;
    // Kept local so that a failed attach leaves the object unconnected and Connect can be tried
    // again.
    isc_db_handle attached = 0;
    isc_attach_database(status.Get(), 0, path.c_str(), &attached, dpb.Size(), dpb.Data());
    status.Check(origin);
    handle = attached;
}

void DatabaseImpl::Disconnect() {
    if (!Connected()) return;
    // Must come before the detach, while the listeners' own engine handles are still valid.
    detachListeners.ForEach([](DetachListener& listener) { listener.BeforeDetach(); });
    StatusVector status;
    isc_detach_database(status.Get(), &handle);
    status.Check("Database::Disconnect");
    handle = 0;
}

// Returns the address because the client library's calls take a pointer to the handle.
isc_db_handle* DatabaseImpl::Handle(const char* origin) {
    if (!Connected()) throw LogicException(origin, "The database is not connected");
    return &handle;
}

DatabaseImpl& ImplOf(const Database& database, const char* origin) {
    auto* impl = dynamic_cast<DatabaseImpl*>(database.get());
    if (impl == nullptr) throw LogicException(origin, "No database object given");
    return *impl;
}

// The object comes back unattached; errors in the data show only at Connect.
Database DatabaseFactory(const std::string& server, const std::string& database,
                         const std::string& user, const std::string& password,
                         const std::string& role, const std::string& charset,
                         const std::string& /*createParameters: this interface never creates
                                               databases*/) {
    return std::make_shared<DatabaseImpl>(server, database, user, password, role, charset);
}

}  // namespace IBPP

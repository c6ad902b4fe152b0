// The database object: one attachment to a database file, directly through
// the embedded engine when the server name is empty.
#pragma once

#include <string>

#include "fbclient/detail/listeners.h"
#include "fbclient/detail/status.h"
#include "fbclient/ibpp.h"

namespace IBPP {

class DatabaseImpl : public IDatabase {
public:
    DatabaseImpl(std::string server, std::string database, std::string user, std::string password,
                 std::string role, std::string charset);
    ~DatabaseImpl() override;
    DatabaseImpl(const DatabaseImpl&) = delete;
    DatabaseImpl& operator=(const DatabaseImpl&) = delete;

    void Connect() override;
    // Rolls back the started transactions of the database, releases its
    // statements, then detaches. Does nothing when not attached.
    void Disconnect() override;
    bool Connected() const override { return handle != 0; }
    const std::string& ServerName() const override { return server; }
    const std::string& DatabaseName() const override { return database; }
    const std::string& Username() const override { return user; }
    const std::string& UserPassword() const override { return password; }
    const std::string& RoleName() const override { return role; }
    const std::string& CharSet() const override { return charset; }

    // The attachment handle; LogicException (with origin) when not attached.
    isc_db_handle* Handle(const char* origin);

    void AddDetachListener(DetachListener* listener) { detachListeners.Add(listener); }
    void RemoveDetachListener(DetachListener* listener) { detachListeners.Remove(listener); }

private:
    std::string ConnectString() const;

    std::string server, database, user, password, role, charset;
    isc_db_handle handle = 0;
    ListenerList<DetachListener> detachListeners;
};

// The implementation behind a database handle made by DatabaseFactory;
// LogicException (with origin) for an empty handle.
DatabaseImpl& ImplOf(const Database& database, const char* origin);

}  // namespace IBPP

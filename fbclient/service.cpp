// The service manager object: backups run by the engine itself. With an
// empty server name the embedded engine's own service manager runs them
// inside this process.
#include <string>
#include <utility>

#include "fbclient/detail/parameter_block.h"
#include "fbclient/detail/status.h"
#include "fbclient/ibpp.h"

namespace IBPP {

namespace {

class ServiceImpl : public IService {
public:
    ServiceImpl(std::string server, std::string user, std::string password)
        : server(std::move(server)), user(std::move(user)), password(std::move(password)) {}

    ~ServiceImpl() override {
        if (handle == 0) return;
        StatusVector status;
        isc_service_detach(status.Get(), &handle);
    }

    ServiceImpl(const ServiceImpl&) = delete;
    ServiceImpl& operator=(const ServiceImpl&) = delete;

    void Connect() override {
        const char* origin = "Service::Connect";
        if (Connected()) throw LogicException(origin, "The service manager is already connected");
        ParameterBlock spb(origin);
        spb.AddTag(isc_spb_version);
        spb.AddTag(isc_spb_current_version);
        spb.AddString(isc_spb_user_name, user);
        spb.AddString(isc_spb_password, password);
        const std::string name = server.empty() ? "service_mgr" : server + ":service_mgr";
        StatusVector status;
        isc_svc_handle attached = 0;
        isc_service_attach(status.Get(), 0, name.c_str(), &attached,
                           static_cast<unsigned short>(spb.Size()), spb.Data());
        status.Check(origin);
        handle = attached;
    }

    void Disconnect() override {
        if (!Connected()) return;
        StatusVector status;
        isc_service_detach(status.Get(), &handle);
        status.Check("Service::Disconnect");
        handle = 0;
    }

    bool Connected() const override { return handle != 0; }

    void StartBackup(const std::string& databaseFile, const std::string& backupFile,
                     BRF /*flags: none are defined*/) override {
        const char* origin = "Service::StartBackup";
        RequireConnected(origin);
        ParameterBlock request(origin);
        request.AddTag(isc_action_svc_backup);
        request.AddLongString(isc_spb_dbname, databaseFile);
        request.AddLongString(isc_spb_bkp_file, backupFile);
        StatusVector status;
        isc_service_start(status.Get(), &handle, nullptr,
                          static_cast<unsigned short>(request.Size()), request.Data());
        status.Check(origin);
    }

    void Wait() override {
        const char* origin = "Service::Wait";
        RequireConnected(origin);
        // Asking for the next output line blocks until the task writes one
        // or ends; an empty line means it has ended, which the running flag
        // confirms. A failure of the task comes back in the status vector.
        do {
            while (!NextLine(origin).empty()) {
            }
        } while (Running(origin));
    }

private:
    void RequireConnected(const char* origin) const {
        if (!Connected()) throw LogicException(origin, "The service manager is not connected");
    }

    // Sends one query item and returns the answer, which starts with it.
    void Query(char item, char* answer, unsigned short size, const char* origin) {
        StatusVector status;
        isc_service_query(status.Get(), &handle, nullptr, 0, nullptr, 1, &item, size, answer);
        status.Check(origin);
        if (answer[0] != item)
            throw LogicException(origin, "Unexpected answer from the service manager");
    }

    std::string NextLine(const char* origin) {
        char answer[1024] = {};
        Query(isc_info_svc_line, answer, sizeof answer, origin);
        const auto length = static_cast<unsigned short>(isc_vax_integer(answer + 1, 2));
        if (length > sizeof answer - 3)
            throw LogicException(origin, "Unexpected answer from the service manager");
        return std::string(answer + 3, length);
    }

    bool Running(const char* origin) {
        char answer[16] = {};
        Query(isc_info_svc_running, answer, sizeof answer, origin);
        return isc_vax_integer(answer + 1, 4) != 0;
    }

    std::string server, user, password;
    isc_svc_handle handle = 0;
};

}  // namespace

Service ServiceFactory(const std::string& server, const std::string& user,
                       const std::string& password) {
    return std::make_shared<ServiceImpl>(server, user, password);
}

}  // namespace IBPP

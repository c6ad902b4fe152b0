// The connection to one Firebird database, with at most one explicit
// transaction at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvdb/database_base.h"

namespace QVDB {

struct ConnectionState;

// A recordset made by the connection may outlive it: from then on it can
// still be closed and destroyed, and every use that needs the connection
// fails with std::logic_error.
class DatabaseFirebird : public DatabaseBase {
public:
    DatabaseFirebird(const std::string& server, const std::string& database,
                     const std::string& user, const std::string& password,
                     const std::string& charset);
    ~DatabaseFirebird() override;
    DatabaseFirebird(const DatabaseFirebird&) = delete;
    DatabaseFirebird& operator=(const DatabaseFirebird&) = delete;

    void Connect() override;
    void Disconnect() override;
    bool IsConnected() override;
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    std::shared_ptr<RecordsetBase> CreateRecordset(RecordsetType kind) override;
    std::string ConvertToSQLString(const Variant& value) override;
    void Execute(const std::string& sql, ParametersPtr parameters) override;
    void Execute(const std::string& sql) override;
    int32_t ExecuteScalarLong(const std::string& sql, ParametersPtr parameters) override;
    int32_t ExecuteScalarLong(const std::string& sql) override;
    std::string ExecuteScalarString(const std::string& sql, ParametersPtr parameters) override;
    std::string ExecuteScalarString(const std::string& sql) override;
    void UpdateTableStatistics(const std::vector<std::string>& tableNames) override;
    void UpdateIndexStatistics() override;
    void Backup(const std::string& backupFile) override;

    // The value in decimal, zero-filled on the left up to width characters.
    static std::string Int2String(int32_t value, unsigned width);

private:
    friend const std::shared_ptr<ConnectionState>& StateOf(const DatabaseFirebird& connection);

    std::string serverName;
    std::string databaseName;
    std::string userName;
    std::string password;
    std::shared_ptr<ConnectionState> state;  // owned here alone
    std::string charset;
};

std::shared_ptr<DatabaseFirebird> CreateFirebirdDatabase(const std::string& server,
                                                         const std::string& database,
                                                         const std::string& user,
                                                         const std::string& password,
                                                         const std::string& charset);

}  // namespace QVDB

// The connection to one Firebird database, with at most one explicit
// transaction at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fbclient/ibpp.h"
#include "qvdb/database_base.h"

namespace QVDB {

class DatabaseFirebird : public DatabaseBase {
public:
    DatabaseFirebird(const std::string& server, const std::string& database,
                     const std::string& user, const std::string& password,
                     const std::string& charset);
    ~DatabaseFirebird() override;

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

    // For the statement interface.
    IBPP::Database GetDatabase() const { return database; }
    IBPP::Transaction GetTransaction() const { return transaction; }
    bool IsTransactionStarted() const { return transactionStarted; }
    void BindParameters(const IBPP::Statement& statement, const ParametersImpl& parameters);

    // SQL literal of a value; depends on the value alone (sql_literals.cpp).
    static std::string SQLLiteral(const Variant& value);
    // The literal of a timestamp for a DATE column, its day ('2024-03-05'),
    // and for a TIME column, its time of day ('07:08:09.0012'): the engine
    // turns a text into those types only when it holds just that part.
    static std::string DateLiteral(const Timestamp& value);
    static std::string TimeLiteral(const Timestamp& value);
    // The value in decimal, zero-filled on the left up to width characters.
    static std::string Int2String(int32_t value, unsigned width);

private:
    // The transaction a statement runs in: the explicit one while it is
    // started, otherwise a new automatic one, already started.
    IBPP::Transaction StatementTransaction();
    // Commits a statement's transaction unless it is the explicit one.
    void EndStatement(const IBPP::Transaction& statementTransaction);
    // Runs one statement. readResult, when given, reads the result before an
    // automatic transaction is committed.
    void RunStatement(const std::string& sql, const ParametersPtr& parameters,
                      const std::function<void(IBPP::IStatement&)>& readResult);

    std::string serverName;
    std::string databaseName;
    std::string userName;
    std::string password;
    IBPP::Database database;
    IBPP::Transaction transaction;
    bool transactionStarted = false;
    std::string charset;
};

std::shared_ptr<DatabaseFirebird> CreateFirebirdDatabase(const std::string& server,
                                                         const std::string& database,
                                                         const std::string& user,
                                                         const std::string& password,
                                                         const std::string& charset);

}  // namespace QVDB

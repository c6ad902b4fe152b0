#include "qvdb/database_firebird.h"

#include <functional>
#include <stdexcept>

#include "qvdb/detail/client_errors.h"
#include "qvdb/detail/connection_state.h"
#include "qvdb/detail/parameter_binding.h"
#include "qvdb/detail/sql_literals.h"
#include "qvdb/detail/statement_notification.h"
#include "qvdb/detail/statement_transaction.h"
#include "qvdb/variant.h"

namespace QVDB {

namespace {

const char* const TableStatisticsSql = "EXECUTE PROCEDURE SP_SET_STATISTICS_TABLE( ? )";

const char* const IndexStatisticsSql =
    "EXECUTE BLOCK AS\n"
    "DECLARE VARIABLE INDEX_NAME VARCHAR(200);\n"
    "BEGIN\n"
    "  FOR SELECT RDB$INDEX_NAME FROM RDB$INDICES INTO :INDEX_NAME DO\n"
    "    EXECUTE STATEMENT 'SET statistics INDEX ' || :INDEX_NAME || ';';\n"
    "END\n";

// A null list is treated like an empty one: the text is executed directly.
bool HasValues(const ParametersPtr& parameters) {
    return parameters && !parameters->IsEmpty();
}

// Puts the statement on the first row of its result; false when there is
// none. An EXECUTE PROCEDURE has its output values without a fetch.
bool OnFirstRow(IBPP::IStatement& statement) {
    return statement.Type() == IBPP::stExecProcedure || statement.Fetch();
}

// Runs one statement. readResult, when given, reads the result before an own
// transaction is committed. On a failure the own transaction is not
// committed: its last handle goes with the unwinding and the client library
// rolls it back.
void RunStatement(const ConnectionState& connection, const std::string& sql,
                  const ParametersPtr& parameters,
                  const std::function<void(IBPP::IStatement&)>& readResult) {
    StatementTransaction transaction(connection);
    const IBPP::Statement statement =
        IBPP::StatementFactory(connection.database, transaction.Handle());
    WrapClientErrors([&] {
        if (HasValues(parameters)) {
            statement->Prepare(sql);
            BindParameters(*statement, *parameters);
            statement->Execute();
        } else {
            statement->Execute(sql);
        }
    });
    if (readResult) readResult(*statement);
    transaction.CommitIfOwn();
    if (!StatementObserved()) return;
    BoundValues values;
    if (HasValues(parameters))
        for (std::size_t index = 0; index < parameters->Count(); ++index)
            values.push_back(&(*parameters)[index]);
    NotifyStatementExecuted(ExecutedBy::Connection, sql, values);
}

}  // namespace

const std::shared_ptr<ConnectionState>& StateOf(const DatabaseFirebird& connection) {
    return connection.state;
}

DatabaseFirebird::DatabaseFirebird(const std::string& server, const std::string& database,
                                   const std::string& user, const std::string& password,
                                   const std::string& charset)
    : serverName(server),
      databaseName(database),
      userName(user),
      password(password),
      state(std::make_shared<ConnectionState>()),
      charset(charset) {
    state->database = IBPP::DatabaseFactory(server, database, user, password, "", charset, "");
}

// The state goes with its last owner, which is this connection: the
// statement interfaces of its recordsets only observe it.
DatabaseFirebird::~DatabaseFirebird() = default;

// A file the engine cannot read a database from is told apart here, where
// the file is known.
void DatabaseFirebird::Connect() {
    try {
        state->database->Connect();
    } catch (const IBPP::SQLException& error) {
        throw CDataErrorException(error, databaseName);
    } catch (const IBPP::LogicException& error) {
        throw CDataErrorException(error, std::string());
    }
}

void DatabaseFirebird::Disconnect() {
    WrapClientErrors([this] { state->database->Disconnect(); });
}

bool DatabaseFirebird::IsConnected() {
    return state->database->Connected();
}

// The mark is set before the transaction starts and cleared before it ends:
// after a failed start the connection still counts as inside a transaction,
// and after a failed commit or rollback it no longer does.
void DatabaseFirebird::BeginTransaction() {
    if (state->transactionStarted) throw std::logic_error("A transaction is already started");
    state->transactionStarted = true;
    state->transaction =
        IBPP::TransactionFactory(state->database, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrWait);
    WrapClientErrors([this] { state->transaction->Start(); });
}

void DatabaseFirebird::Commit() {
    if (!state->transactionStarted) throw std::logic_error("No pending transaction to commit");
    state->transactionStarted = false;
    WrapClientErrors([this] { state->transaction->Commit(); });
}

void DatabaseFirebird::Rollback() {
    if (!state->transactionStarted) throw std::logic_error("No pending transaction to rollback");
    state->transactionStarted = false;
    WrapClientErrors([this] { state->transaction->Rollback(); });
}

std::string DatabaseFirebird::ConvertToSQLString(const Variant& value) {
    return SQLLiteral(value);
}

void DatabaseFirebird::Execute(const std::string& sql, ParametersPtr parameters) {
    RunStatement(*state, sql, parameters, nullptr);
}

void DatabaseFirebird::Execute(const std::string& sql) {
    Execute(sql, std::make_shared<ParametersImpl>());
}

// Column 1 of the first row, read as a 64-bit integer and cut to its low 32
// bits. A NULL and a query without rows both give 0.
int32_t DatabaseFirebird::ExecuteScalarLong(const std::string& sql, ParametersPtr parameters) {
    int64_t value = 0;
    RunStatement(*state, sql, parameters, [&value](IBPP::IStatement& statement) {
        if (OnFirstRow(statement)) statement.Get(1, value);
    });
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int32_t DatabaseFirebird::ExecuteScalarLong(const std::string& sql) {
    return ExecuteScalarLong(sql, std::make_shared<ParametersImpl>());
}

// Column 1 of the first row as text. A NULL and a query without rows both
// give the empty text.
std::string DatabaseFirebird::ExecuteScalarString(const std::string& sql,
                                                  ParametersPtr parameters) {
    std::string value;
    RunStatement(*state, sql, parameters, [&value](IBPP::IStatement& statement) {
        if (OnFirstRow(statement)) statement.Get(1, value);
    });
    return value;
}

std::string DatabaseFirebird::ExecuteScalarString(const std::string& sql) {
    return ExecuteScalarString(sql, std::make_shared<ParametersImpl>());
}

// The statement is prepared once and run once per name, in the given order.
void DatabaseFirebird::UpdateTableStatistics(const std::vector<std::string>& tableNames) {
    StatementTransaction transaction(*state);
    WrapClientErrors([&] {
        const IBPP::Statement statement =
            IBPP::StatementFactory(state->database, transaction.Handle());
        statement->Prepare(TableStatisticsSql);
        for (const std::string& tableName : tableNames) {
            statement->Set(1, tableName);
            statement->Execute();
        }
    });
    transaction.CommitIfOwn();
}

void DatabaseFirebird::UpdateIndexStatistics() {
    Execute(IndexStatisticsSql);
}

void DatabaseFirebird::Backup(const std::string& backupFile) {
    const IBPP::Service service = IBPP::ServiceFactory(serverName, userName, password);
    service->Connect();
    service->StartBackup(databaseName, backupFile);
    service->Wait();
    service->Disconnect();
}

std::shared_ptr<DatabaseFirebird> CreateFirebirdDatabase(const std::string& server,
                                                         const std::string& database,
                                                         const std::string& user,
                                                         const std::string& password,
                                                         const std::string& charset) {
    return std::make_shared<DatabaseFirebird>(server, database, user, password, charset);
}

}  // namespace QVDB

#include "qvdb/database_firebird.h"

#include <stdexcept>

#include "qvdb/detail/client_errors.h"
#include "qvdb/detail/statement_notification.h"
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

}  // namespace

DatabaseFirebird::DatabaseFirebird(const std::string& server, const std::string& database,
                                   const std::string& user, const std::string& password,
                                   const std::string& charset)
    : serverName(server),
      databaseName(database),
      userName(user),
      password(password),
      database(IBPP::DatabaseFactory(server, database, user, password, "", charset, "")),
      charset(charset) {}

// The members go in reverse order: the transaction handle before the database
// handle, so that the client library can roll back a transaction still
// started while the database is attached. Nothing is committed here.
DatabaseFirebird::~DatabaseFirebird() = default;

void DatabaseFirebird::Connect() {
    WrapClientErrors([this] { database->Connect(); });
}

void DatabaseFirebird::Disconnect() {
    database->Disconnect();
}

bool DatabaseFirebird::IsConnected() {
    return database->Connected();
}

// The mark is set before the transaction starts and cleared before it ends:
// after a failed start the connection still counts as inside a transaction,
// and after a failed commit or rollback it no longer does.
void DatabaseFirebird::BeginTransaction() {
    if (transactionStarted) throw std::logic_error("A transaction is already started");
    transactionStarted = true;
    transaction =
        IBPP::TransactionFactory(database, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrWait);
    transaction->Start();
}

void DatabaseFirebird::Commit() {
    if (!transactionStarted) throw std::logic_error("No pending transaction to commit");
    transactionStarted = false;
    transaction->Commit();
}

void DatabaseFirebird::Rollback() {
    if (!transactionStarted) throw std::logic_error("No pending transaction to rollback");
    transactionStarted = false;
    transaction->Rollback();
}

std::string DatabaseFirebird::ConvertToSQLString(const Variant& value) {
    return SQLLiteral(value);
}

IBPP::Transaction DatabaseFirebird::StatementTransaction() {
    if (transactionStarted) return transaction;
    IBPP::Transaction automatic =
        IBPP::TransactionFactory(database, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrWait);
    automatic->Start();
    return automatic;
}

void DatabaseFirebird::EndStatement(const IBPP::Transaction& statementTransaction) {
    if (statementTransaction != transaction) statementTransaction->Commit();
}

// On a failure the automatic transaction is not committed: its last handle
// goes with the unwinding and the client library rolls it back.
void DatabaseFirebird::RunStatement(const std::string& sql, const ParametersPtr& parameters,
                                    const std::function<void(IBPP::IStatement&)>& readResult) {
    const IBPP::Transaction statementTransaction = StatementTransaction();
    const IBPP::Statement statement = IBPP::StatementFactory(database, statementTransaction);
    WrapClientErrors([&] {
        if (HasValues(parameters)) {
            statement->Prepare(sql);
            BindParameters(statement, *parameters);
            statement->Execute();
        } else {
            statement->Execute(sql);
        }
    });
    if (readResult) readResult(*statement);
    EndStatement(statementTransaction);
    NotifyStatementExecuted(ExecutedBy::Connection, sql);
}

void DatabaseFirebird::Execute(const std::string& sql, ParametersPtr parameters) {
    RunStatement(sql, parameters, nullptr);
}

void DatabaseFirebird::Execute(const std::string& sql) {
    Execute(sql, std::make_shared<ParametersImpl>());
}

// Column 1 of the first row, read as a 64-bit integer and cut to its low 32
// bits. A NULL and a query without rows both give 0.
int32_t DatabaseFirebird::ExecuteScalarLong(const std::string& sql, ParametersPtr parameters) {
    int64_t value = 0;
    RunStatement(sql, parameters, [&value](IBPP::IStatement& statement) {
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
    RunStatement(sql, parameters, [&value](IBPP::IStatement& statement) {
        if (OnFirstRow(statement)) statement.Get(1, value);
    });
    return value;
}

std::string DatabaseFirebird::ExecuteScalarString(const std::string& sql) {
    return ExecuteScalarString(sql, std::make_shared<ParametersImpl>());
}

// The statement is prepared once and run once per name, in the given order.
void DatabaseFirebird::UpdateTableStatistics(const std::vector<std::string>& tableNames) {
    const IBPP::Transaction statementTransaction = StatementTransaction();
    WrapClientErrors([&] {
        const IBPP::Statement statement = IBPP::StatementFactory(database, statementTransaction);
        statement->Prepare(TableStatisticsSql);
        for (const std::string& tableName : tableNames) {
            statement->Set(1, tableName);
            statement->Execute();
        }
    });
    EndStatement(statementTransaction);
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

void DatabaseFirebird::BindParameters(const IBPP::Statement& statement,
                                      const ParametersImpl& parameters) {
    for (std::size_t index = 0; index < parameters.Count(); ++index) {
        const Variant& value = parameters[index];
        const int marker = static_cast<int>(index) + 1;
        switch (value.GetType()) {
            case vtNull:
                statement->SetNull(marker);
                break;
            case vtString:
                statement->Set(marker, value.GetAsString());
                break;
            case vtFloat:
                statement->Set(marker, value.GetAsFloat());
                break;
            case vtDouble:
                statement->Set(marker, value.GetAsDouble());
                break;
            case vtShort:
                statement->Set(marker, value.GetAsShort());
                break;
            case vtLong:
                statement->Set(marker, value.GetAsLong());
                break;
            case vtLargeInt:
                statement->Set(marker, value.GetAsLargeInt());
                break;
            case vtTimestamp: {
                const Timestamp stamp = value.GetAsTimestamp();
                statement->Set(
                    marker, IBPP::Timestamp(stamp.Year(), stamp.Month(), stamp.Day(), stamp.Hours(),
                                            stamp.Minutes(), stamp.Seconds(), stamp.SubSeconds()));
                break;
            }
            case vtBlob:
                // Buffers reach the database only through the write-back
                // statements, which bind them as blobs themselves; here the
                // marker stays unset and the execution reports it.
                break;
        }
    }
}

std::shared_ptr<DatabaseFirebird> CreateFirebirdDatabase(const std::string& server,
                                                         const std::string& database,
                                                         const std::string& user,
                                                         const std::string& password,
                                                         const std::string& charset) {
    return std::make_shared<DatabaseFirebird>(server, database, user, password, charset);
}

}  // namespace QVDB

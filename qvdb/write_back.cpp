// The write-back statements of the statement interface: a row array becomes
// one INSERT, UPDATE or DELETE with literal values; only blobs and texts
// that no literal can hold travel as parameters.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "qvdb/detail/client_errors.h"
#include "qvdb/detail/db_interface_firebird.h"
#include "qvdb/detail/sql_literals.h"
#include "qvdb/detail/statement_notification.h"

namespace QVDB {

namespace {

const char* const NothingToStore = "Called Update() with nothing to store in the database";

}  // namespace

const char* DbInterfaceFirebird::ColumnName(int index) const {
    const char* name = CurrentStatement()->ColumnName(index + 1);
    return name != nullptr ? name : "";
}

// A DATE or TIME column receives the part of a timestamp it can hold: the
// day, or the time of day. A blob, and a text past the engine's limit for a
// literal, are a "?" marker whose value joins the parameters in the order of
// the markers: such a text then arrives byte for byte (the engine converts it
// to the column's type, and refuses it as too long as it would a literal).
// Every other value has the literal of its own.
std::string DbInterfaceFirebird::ColumnLiteral(int index, const Variant& value,
                                               ParameterValues& parameters) {
    switch (value.GetType()) {
        case vtString: {
            std::string text = value.GetAsString();
            if (!ExceedsLiteralLimit(text)) return TextLiteral(text);
            parameters.push_back({std::move(text), true});
            return "?";
        }
        case vtBlob: {
            const unsigned char* data = nullptr;
            uint32_t length = 0;
            value.GetAsBlob(data, length);
            parameters.push_back({std::string(reinterpret_cast<const char*>(data), length), false});
            return "?";
        }
        case vtTimestamp:
            switch (CurrentStatement()->ColumnType(index + 1)) {
                case IBPP::sdDate:
                    return DateLiteral(value.GetAsTimestamp());
                case IBPP::sdTime:
                    return TimeLiteral(value.GetAsTimestamp());
                default:
                    return SQLLiteral(value);
            }
        default:
            return SQLLiteral(value);
    }
}

// The key column is only known after an Open of an editable kind, and only
// while the row has that column.
const Variant& DbInterfaceFirebird::KeyValue(const Variant* row) {
    if (primaryKeyColumn < 1 || primaryKeyColumn > ColumnCount())
        throw std::logic_error("The recordset was not opened for writing");
    return row[primaryKeyColumn - 1];
}

// Every column that is not NULL is inserted, modified or not; the database
// fills in the others with its defaults and triggers.
DbInterfaceFirebird::WriteStatement DbInterfaceFirebird::ComposeInsert(Variant* row) {
    WriteStatement statement;
    std::string names;
    std::string values;
    bool anyColumn = false;
    for (int index = 0; index < ColumnCount(); ++index) {
        if (row[index].IsNull()) continue;
        if (anyColumn) {
            names += ", ";
            values += ", ";
        }
        anyColumn = true;
        names += ColumnName(index);
        values += ColumnLiteral(index, row[index], statement.parameters);
    }
    if (!anyColumn) return statement;
    statement.sql.reserve(tableName.size() + names.size() + values.size() + 24);
    statement.sql.append("INSERT INTO ").append(tableName).append(" (").append(names);
    statement.sql.append(") VALUES (").append(values).append(")");
    return statement;
}

// The modified columns are assigned, the key among them when it was changed;
// the row is found by the key value it had when it was read.
DbInterfaceFirebird::WriteStatement DbInterfaceFirebird::ComposeUpdate(Variant* row) {
    WriteStatement statement;
    std::string assignments;
    bool anyColumn = false;
    for (int index = 0; index < ColumnCount(); ++index) {
        if (!row[index].IsModified()) continue;
        if (anyColumn) assignments += ", ";
        anyColumn = true;
        assignments += ColumnName(index);
        assignments += " = ";
        assignments += ColumnLiteral(index, row[index], statement.parameters);
    }
    Variant readKey(KeyValue(row));
    readKey.RestoreOldValue();
    const std::string where = " WHERE " + primaryKeyName + " = " +
                              ColumnLiteral(primaryKeyColumn - 1, readKey, statement.parameters);
    if (!anyColumn) return WriteStatement();
    statement.sql = "UPDATE " + tableName + " SET " + assignments + where;
    return statement;
}

std::string DbInterfaceFirebird::BuildInsertStatement(Variant* row) {
    return ComposeInsert(row).sql;
}

std::string DbInterfaceFirebird::BuildUpdateStatement(Variant* row) {
    return ComposeUpdate(row).sql;
}

void DbInterfaceFirebird::InsertRow(Variant* row) {
    const WriteStatement statement = ComposeInsert(row);
    if (statement.sql.empty()) throw std::runtime_error(NothingToStore);
    ExecuteWrite(statement.sql, statement.parameters);
    for (int index = 0; index < ColumnCount(); ++index) row[index].ClearModified();
}

// A failed UPDATE gives every column back the value it had before the edit.
void DbInterfaceFirebird::UpdateRow(Variant* row) {
    const WriteStatement statement = ComposeUpdate(row);
    if (statement.sql.empty()) throw std::runtime_error(NothingToStore);
    try {
        ExecuteWrite(statement.sql, statement.parameters);
    } catch (...) {
        for (int index = 0; index < ColumnCount(); ++index) row[index].RestoreOldValue();
        throw;
    }
    for (int index = 0; index < ColumnCount(); ++index) row[index].ClearModified();
}

// The key's current value addresses the row, an edit not yet written included.
void DbInterfaceFirebird::DeleteRow(Variant* row) {
    WriteStatement statement;
    statement.sql = "DELETE FROM " + tableName + " WHERE " + primaryKeyName + " = " +
                    ColumnLiteral(primaryKeyColumn - 1, KeyValue(row), statement.parameters);
    ExecuteWrite(statement.sql, statement.parameters);
}

// The variable takes the value as the column would: a literal in its
// declaration, or the parameter of the block. Told to an observer as a
// statement of the connection, since it writes nothing.
void DbInterfaceFirebird::CheckColumnValue(const std::string& name, const Variant& value) {
    if (tableName.empty()) throw std::logic_error("The recordset was not opened for writing");
    const int index = ColumnIndex(name);
    const std::string type = "TYPE OF COLUMN " + tableName + "." + ColumnName(index);
    ParameterValues parameters;
    const std::string literal = ColumnLiteral(index, value, parameters);
    const std::string sql =
        parameters.empty() ? "EXECUTE BLOCK AS DECLARE V " + type + " = " + literal + "; BEGIN END"
                           : "EXECUTE BLOCK (V " + type + " = ?) AS BEGIN END";
    ExecuteWrite(sql, parameters, ExecutedBy::Connection);
}

// Inside the connection's explicit transaction the write stays there for its
// owner to decide; otherwise it is a transaction of its own, committed at
// once, or rolled back when the statement fails.
void DbInterfaceFirebird::ExecuteWrite(const std::string& sql,
                                       const ParameterValues& parameterValues, ExecutedBy origin) {
    const std::shared_ptr<ConnectionState> state = Connection();
    StatementTransaction writeTransaction(*state);
    const IBPP::Transaction& handle = writeTransaction.Handle();
    WrapClientErrors(
        [&] {
            const IBPP::Statement writer = IBPP::StatementFactory(state->database, handle);
            if (parameterValues.empty()) {
                writer->Execute(sql);
                return;
            }
            writer->Prepare(sql);
            for (std::size_t index = 0; index < parameterValues.size(); ++index)
                BindParameter(*writer, static_cast<int>(index) + 1, parameterValues[index],
                              state->database, handle);
            writer->Execute();
        },
        [&] { writeTransaction.RollBackIfOwn(); });
    writeTransaction.CommitIfOwn();
    NotifyStatementExecuted(origin, sql);
}

// A text goes as text, which the engine converts to the column's type
// (a blob included) as it does a literal; only one too long for a text
// parameter goes through a blob, and no text column can hold it. (The engine
// turns a binary blob into text byte by byte only for ASCII.)
void DbInterfaceFirebird::BindParameter(IBPP::IStatement& statement, int marker,
                                        const ParameterValue& value, const IBPP::Database& database,
                                        const IBPP::Transaction& writeTransaction) {
    if (value.text && value.bytes.size() <= MaxTextParameterBytes)
        statement.Set(marker, value.bytes);
    else
        statement.Set(marker, WriteBlob(database, writeTransaction, value.bytes));
}

IBPP::Blob DbInterfaceFirebird::WriteBlob(const IBPP::Database& database,
                                          const IBPP::Transaction& writeTransaction,
                                          const std::string& bytes) {
    const IBPP::Blob blob = IBPP::BlobFactory(database, writeTransaction);
    blob->Create();
    const auto length = static_cast<uint32_t>(bytes.size());
    for (uint32_t offset = 0; offset < length; offset += BlobPieceSize) {
        const uint32_t piece = std::min(BlobPieceSize, length - offset);
        blob->Write(bytes.data() + offset, static_cast<int>(piece));
    }
    blob->Close();
    return blob;
}

}  // namespace QVDB

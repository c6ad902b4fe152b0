// The write-back statements of the statement interface: a row array becomes
// one INSERT, UPDATE or DELETE with literal values; only blobs and texts
// that no literal can hold travel as parameters.
#include <algorithm>
#include <optional>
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

// A value that travels as a parameter: a blob, or a text past the engine's
// limit for a literal, which then arrives byte for byte (the engine converts
// it to the column's type, and refuses it as too long as it would a
// literal); none for a value written as a literal.
std::optional<DbInterfaceFirebird::ParameterValue> AsParameter(const Variant& value) {
    switch (value.GetType()) {
        case vtBlob: {
            const unsigned char* data = nullptr;
            uint32_t length = 0;
            value.GetAsBlob(data, length);
            return DbInterfaceFirebird::ParameterValue{
                std::string(reinterpret_cast<const char*>(data), length), false};
        }
        case vtString: {
            std::string text = value.GetAsString();
            if (ExceedsLiteralLimit(text))
                return DbInterfaceFirebird::ParameterValue{std::move(text), true};
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

const char* DbInterfaceFirebird::ColumnName(int index) const {
    const char* name = CurrentStatement()->ColumnName(index + 1);
    return name != nullptr ? name : "";
}

// A DATE or TIME column receives the part of a timestamp it can hold: the
// day, or the time of day. A text past the limit of a literal is a parameter
// marker, as a blob is. Every other value has the literal of its own.
std::string DbInterfaceFirebird::ColumnLiteral(int index, const Variant& value) {
    switch (value.GetType()) {
        case vtString: {
            const std::string text = value.GetAsString();
            return ExceedsLiteralLimit(text) ? "?" : TextLiteral(text);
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
std::string DbInterfaceFirebird::BuildInsertStatement(Variant* row) {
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
        values += ColumnLiteral(index, row[index]);
    }
    if (!anyColumn) return std::string();
    std::string statement;
    statement.reserve(tableName.size() + names.size() + values.size() + 24);
    statement.append("INSERT INTO ").append(tableName).append(" (").append(names);
    statement.append(") VALUES (").append(values).append(")");
    return statement;
}

// The modified columns are assigned, the key among them when it was changed;
// the row is found by the key value it had when it was read.
std::string DbInterfaceFirebird::BuildUpdateStatement(Variant* row) {
    std::string assignments;
    bool anyColumn = false;
    for (int index = 0; index < ColumnCount(); ++index) {
        if (!row[index].IsModified()) continue;
        if (anyColumn) assignments += ", ";
        anyColumn = true;
        assignments += ColumnName(index);
        assignments += " = ";
        assignments += ColumnLiteral(index, row[index]);
    }
    Variant readKey(KeyValue(row));
    readKey.RestoreOldValue();
    const std::string where =
        " WHERE " + primaryKeyName + " = " + ColumnLiteral(primaryKeyColumn - 1, readKey);
    if (!anyColumn) return std::string();
    return "UPDATE " + tableName + " SET " + assignments + where;
}

void DbInterfaceFirebird::InsertRow(Variant* row) {
    const std::string sql = BuildInsertStatement(row);
    if (sql.empty()) throw std::runtime_error(NothingToStore);
    ExecuteWrite(sql, CollectBinaryValues(sql, row, false));
    for (int index = 0; index < ColumnCount(); ++index) row[index].ClearModified();
}

// A failed UPDATE gives every column back the value it had before the edit.
void DbInterfaceFirebird::UpdateRow(Variant* row) {
    const std::string sql = BuildUpdateStatement(row);
    if (sql.empty()) throw std::runtime_error(NothingToStore);
    try {
        ExecuteWrite(sql, CollectBinaryValues(sql, row, true));
    } catch (...) {
        for (int index = 0; index < ColumnCount(); ++index) row[index].RestoreOldValue();
        throw;
    }
    for (int index = 0; index < ColumnCount(); ++index) row[index].ClearModified();
}

// The key's current value addresses the row, an edit not yet written included.
void DbInterfaceFirebird::DeleteRow(Variant* row) {
    const std::string sql = "DELETE FROM " + tableName + " WHERE " + primaryKeyName + " = " +
                            ColumnLiteral(primaryKeyColumn - 1, KeyValue(row));
    ExecuteWrite(sql, ParameterValues());
}

// The variable takes the value as the column would: a literal in its
// declaration, or the parameter of the block. Told to an observer as a
// statement of the connection, since it writes nothing.
void DbInterfaceFirebird::CheckColumnValue(const std::string& name, const Variant& value) {
    if (tableName.empty()) throw std::logic_error("The recordset was not opened for writing");
    const int index = ColumnIndex(name);
    const std::string type = "TYPE OF COLUMN " + tableName + "." + ColumnName(index);
    ParameterValues parameterValues;
    if (std::optional<ParameterValue> parameter = AsParameter(value))
        parameterValues.push_back(std::move(*parameter));
    const std::string sql = parameterValues.empty()
                                ? "EXECUTE BLOCK AS DECLARE V " + type + " = " +
                                      ColumnLiteral(index, value) + "; BEGIN END"
                                : "EXECUTE BLOCK (V " + type + " = ?) AS BEGIN END";
    ExecuteWrite(sql, parameterValues, ExecutedBy::Connection);
}

// The bytes of the values whose "?" markers the statement holds, in column
// order: every blob or long text of an INSERT, the modified ones of an
// UPDATE. A statement without a marker has none, which is cheaper to see
// than to read every text of the row again.
DbInterfaceFirebird::ParameterValues DbInterfaceFirebird::CollectBinaryValues(
    const std::string& sql, const Variant* row, bool modifiedOnly) {
    ParameterValues parameterValues;
    if (sql.find('?') == std::string::npos) return parameterValues;
    for (int index = 0; index < ColumnCount(); ++index) {
        const Variant& value = row[index];
        if (modifiedOnly && !value.IsModified()) continue;
        if (std::optional<ParameterValue> parameter = AsParameter(value))
            parameterValues.push_back(std::move(*parameter));
    }
    return parameterValues;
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

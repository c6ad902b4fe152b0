// The write-back statements of the statement interface: a row array becomes
// one INSERT, UPDATE or DELETE with literal values; only blob values travel as
// parameters.
#include <algorithm>
#include <stdexcept>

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
// day, or the time of day. Every other value has the literal of its own.
std::string DbInterfaceFirebird::ColumnLiteral(int index, const Variant& value) {
    if (value.GetType() == vtTimestamp) {
        switch (CurrentStatement()->ColumnType(index + 1)) {
            case IBPP::sdDate:
                return DateLiteral(value.GetAsTimestamp());
            case IBPP::sdTime:
                return TimeLiteral(value.GetAsTimestamp());
            default:
                break;
        }
    }
    return SQLLiteral(value);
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
    ExecuteWrite(sql, CollectBinaryValues(row, false));
    for (int index = 0; index < ColumnCount(); ++index) row[index].ClearModified();
}

// A failed UPDATE gives every column back the value it had before the edit.
void DbInterfaceFirebird::UpdateRow(Variant* row) {
    const std::string sql = BuildUpdateStatement(row);
    if (sql.empty()) throw std::runtime_error(NothingToStore);
    try {
        ExecuteWrite(sql, CollectBinaryValues(row, true));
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
    ExecuteWrite(sql, BlobValues());
}

// The bytes of the blob columns whose "?" markers the statement holds, in
// column order: every blob column of an INSERT, the modified ones of an
// UPDATE.
DbInterfaceFirebird::BlobValues DbInterfaceFirebird::CollectBinaryValues(const Variant* row,
                                                                         bool modifiedOnly) {
    BlobValues blobValues;
    for (int index = 0; index < ColumnCount(); ++index) {
        const Variant& value = row[index];
        if (value.GetType() != vtBlob || (modifiedOnly && !value.IsModified())) continue;
        BlobValue bytes;
        value.GetAsBlob(bytes.first, bytes.second);
        blobValues.push_back(bytes);
    }
    return blobValues;
}

// Inside the connection's explicit transaction the write stays there for its
// owner to decide; otherwise it is a transaction of its own, committed at
// once, or rolled back when the statement fails.
void DbInterfaceFirebird::ExecuteWrite(const std::string& sql, const BlobValues& blobValues) {
    const std::shared_ptr<ConnectionState> state = Connection();
    StatementTransaction writeTransaction(*state);
    const IBPP::Transaction& handle = writeTransaction.Handle();
    WrapClientErrors(
        [&] {
            const IBPP::Statement writer = IBPP::StatementFactory(state->database, handle);
            if (blobValues.empty()) {
                writer->Execute(sql);
                return;
            }
            writer->Prepare(sql);
            for (std::size_t index = 0; index < blobValues.size(); ++index)
                writer->Set(static_cast<int>(index) + 1,
                            WriteBlob(state->database, handle, blobValues[index]));
            writer->Execute();
        },
        [&] { writeTransaction.RollBackIfOwn(); });
    writeTransaction.CommitIfOwn();
    NotifyStatementExecuted(ExecutedBy::WriteBack, sql);
}

IBPP::Blob DbInterfaceFirebird::WriteBlob(const IBPP::Database& database,
                                          const IBPP::Transaction& writeTransaction,
                                          const BlobValue& value) {
    const IBPP::Blob blob = IBPP::BlobFactory(database, writeTransaction);
    blob->Create();
    for (uint32_t offset = 0; offset < value.second; offset += BlobPieceSize) {
        const uint32_t piece = std::min(BlobPieceSize, value.second - offset);
        blob->Write(value.first + offset, static_cast<int>(piece));
    }
    blob->Close();
    return blob;
}

}  // namespace QVDB

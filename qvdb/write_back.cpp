// The write-back statements of the statement interface. A new row is written
// by an INSERT with a "?" marker per column, prepared once for the rows of
// its shape and executed again with the values of each following row bound
// as parameters. An UPDATE or a DELETE is composed with literal values; only
// blobs and texts that no literal can hold travel there as parameters.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "qvdb/detail/client_errors.h"
#include "qvdb/detail/client_timestamp.h"
#include "qvdb/detail/columns_without_default.h"
#include "qvdb/detail/db_interface_firebird.h"
#include "qvdb/detail/sql_literals.h"
#include "qvdb/detail/statement_notification.h"
#include "qvdb/utf8_text.h"

namespace QVDB {

namespace {

const char* const NothingToStore = "Called Update() with nothing to store in the database";

// A text parameter of a column whose character set is neither NONE nor
// OCTETS comes in the attachment's set, UTF8, and the engine gives it at most
// this many characters and bytes, however long the column is.
constexpr std::size_t MaxUtf8ParameterCharacters = 8191;
constexpr std::size_t MaxUtf8ParameterBytes = MaxUtf8ParameterCharacters * 4;
// The longest text of a column of NONE or OCTETS.
constexpr std::size_t MaxTextColumnBytes = 32765;

bool LongerThanUtf8Parameter(const std::string& text) {
    if (text.size() <= MaxUtf8ParameterCharacters) return false;
    return text.size() > MaxUtf8ParameterBytes || Utf8Length(text) > MaxUtf8ParameterCharacters;
}

// The type of a marker that takes a text as a blob: the engine converts the
// blob into the column's type and set as it converts a literal, so that a
// text reaches a column as long as the column holds it, and one that it does
// not is refused as too long.
const char* BlobTypeOf(InsertMarker marker) {
    return marker == InsertMarker::TextBlob ? "BLOB SUB_TYPE TEXT CHARACTER SET UTF8"
                                            : "BLOB SUB_TYPE TEXT CHARACTER SET NONE";
}

std::string MarkerText(InsertMarker marker) {
    if (marker == InsertMarker::Value) return "?";
    return std::string("CAST(? AS ") + BlobTypeOf(marker) + ")";
}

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
            const std::string& text = value.Text();
            if (!ExceedsLiteralLimit(text)) return TextLiteral(text);
            parameters.push_back(value);
            return "?";
        }
        case vtBlob:
            parameters.push_back(value);
            return "?";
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

// What the INSERTs need to know of each column, read once per Open.
void DbInterfaceFirebird::LoadInsertColumns(const ConnectionState& state,
                                            const IBPP::Transaction& writeTransaction) {
    if (!insertColumns.empty() || ColumnCount() == 0) return;
    const std::unordered_set<std::string> withoutDefault =
        ColumnsWithoutDefault(state.database, writeTransaction, tableName);
    const IBPP::IStatement& description = *CurrentStatement();
    for (int index = 0; index < ColumnCount(); ++index) {
        InsertColumn column;
        column.leftOutWhenNull = withoutDefault.count(ColumnName(index)) == 0;
        const IBPP::SDT type = description.ColumnType(index + 1);
        column.floatingPoint = type == IBPP::sdFloat || type == IBPP::sdDouble;
        if (type == IBPP::sdString) {
            const int characterSet = description.ColumnSubtype(index + 1);
            column.text = characterSet == IBPP::csNone || characterSet == IBPP::csOctets
                              ? InsertColumn::Text::Bytes
                              : InsertColumn::Text::AttachmentSet;
        }
        insertColumns.push_back(column);
    }
}

// A NULL is left out where the column's default must apply, and where the
// new row never set the column: the column then stores the NULL that binding
// it would store, and the engine is spared a parameter. A column that the
// writer sets in every row, NULL or not, keeps its marker, so the rows of a
// table share their statement. A text parameter of a column in a character
// set passes through UTF8 and its limit: a text that is not UTF-8, or longer
// than that, goes as a blob. A column of NONE or OCTETS takes a text
// parameter as long as it is.
InsertMarker DbInterfaceFirebird::MarkerFor(int index, const Variant& value) const {
    const InsertColumn& column = insertColumns[static_cast<std::size_t>(index)];
    if (value.IsNull())
        return column.leftOutWhenNull || !value.IsModified() ? InsertMarker::LeftOut
                                                             : InsertMarker::Value;
    if (value.GetType() != vtString || column.text == InsertColumn::Text::None)
        return InsertMarker::Value;
    const std::string& text = value.Text();
    const bool utf8 = IsValidUtf8(text);
    const bool tooLong = column.text == InsertColumn::Text::AttachmentSet
                             ? !utf8 || LongerThanUtf8Parameter(text)
                             : text.size() > MaxTextColumnBytes;
    if (!tooLong) return InsertMarker::Value;
    return utf8 ? InsertMarker::TextBlob : InsertMarker::BytesBlob;
}

bool DbInterfaceFirebird::IsFloatingPoint(int index) const {
    return insertColumns[static_cast<std::size_t>(index)].floatingPoint;
}

// One character per column: the key of the prepared INSERTs.
void DbInterfaceFirebird::ComputeShape(const Variant* row, std::string& shape) {
    const int count = ColumnCount();
    shape.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        shape[static_cast<std::size_t>(index)] = static_cast<char>(MarkerFor(index, row[index]));
}

PreparedInserts::Insert DbInterfaceFirebird::ComposeInsert(const std::string& shape) const {
    PreparedInserts::Insert insert;
    std::string names;
    std::string values;
    for (int index = 0; index < static_cast<int>(shape.size()); ++index) {
        const auto marker = static_cast<InsertMarker>(shape[static_cast<std::size_t>(index)]);
        if (marker == InsertMarker::LeftOut) continue;
        if (!insert.columns.empty()) {
            names += ", ";
            values += ", ";
        }
        names += ColumnName(index);
        values += MarkerText(marker);
        insert.columns.push_back(index);
        insert.markers.push_back(marker);
    }
    insert.sql.append("INSERT INTO ").append(tableName).append(" (").append(names);
    insert.sql.append(") VALUES (").append(values).append(")");
    return insert;
}

bool DbInterfaceFirebird::AllNull(const Variant* row) {
    const int count = ColumnCount();
    for (int index = 0; index < count; ++index)
        if (!row[index].IsNull()) return false;
    return true;
}

std::string DbInterfaceFirebird::BuildInsertStatement(Variant* row) {
    if (AllNull(row)) return std::string();
    const std::shared_ptr<ConnectionState> state = Connection();
    StatementTransaction readTransaction(*state, IBPP::amRead, IBPP::ilReadCommitted);
    LoadInsertColumns(*state, readTransaction.Handle());
    ComputeShape(row, insertShape);
    return ComposeInsert(insertShape).sql;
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

std::string DbInterfaceFirebird::BuildUpdateStatement(Variant* row) {
    return ComposeUpdate(row).sql;
}

// Inside the connection's explicit transaction the statement of the row's
// shape is kept for the next rows of that shape. A statement of an own
// transaction, committed at once, goes with it.
void DbInterfaceFirebird::InsertRow(Variant* row) {
    if (AllNull(row)) throw std::runtime_error(NothingToStore);
    const std::shared_ptr<ConnectionState> state = Connection();
    StatementTransaction writeTransaction(*state);
    const IBPP::Transaction& handle = writeTransaction.Handle();
    PreparedInserts::Insert ownInsert;
    PreparedInserts::Insert* insert = nullptr;
    WrapClientErrors(
        [&] {
            LoadInsertColumns(*state, handle);
            ComputeShape(row, insertShape);
            if (state->transactionStarted) insert = inserts.Find(insertShape, handle);
            if (insert == nullptr) {
                ownInsert = ComposeInsert(insertShape);
                ownInsert.statement = IBPP::StatementFactory(state->database, handle);
                ownInsert.statement->Prepare(ownInsert.sql);
                insert = state->transactionStarted ? &inserts.Add(insertShape, std::move(ownInsert))
                                                   : &ownInsert;
            }
            for (std::size_t marker = 0; marker < insert->columns.size(); ++marker) {
                const int column = insert->columns[marker];
                BindMarker(*insert->statement, static_cast<int>(marker) + 1,
                           insert->markers[marker], IsFloatingPoint(column), row[column],
                           state->database, handle);
            }
            insert->statement->Execute();
        },
        [&] { writeTransaction.RollBackIfOwn(); });
    writeTransaction.CommitIfOwn();
    if (StatementObserved()) {
        insert->bound.clear();
        for (const int column : insert->columns) insert->bound.push_back(&row[column]);
        NotifyStatementExecuted(ExecutedBy::WriteBack, insert->sql, insert->bound);
    }
    const int count = ColumnCount();
    for (int index = 0; index < count; ++index) row[index].ClearModified();
}

// A value bound as the INSERT binds it: an integer as an integer; a real
// number as BindReal says; a timestamp as a timestamp,
// of which a DATE or TIME column keeps its part; a text in UTF8 when it is
// UTF-8, or as bytes of the set NONE, as a literal with the introducer _NONE
// carries them.
void DbInterfaceFirebird::BindMarker(IBPP::IStatement& statement, int marker, InsertMarker kind,
                                     bool floatingPointColumn, const Variant& value,
                                     const IBPP::Database& database,
                                     const IBPP::Transaction& writeTransaction) {
    if (kind == InsertMarker::TextBlob || kind == InsertMarker::BytesBlob) {
        statement.Set(marker, WriteBlob(database, writeTransaction, value.GetAsString()));
        return;
    }
    switch (value.GetType()) {
        case vtNull:
            statement.SetNull(marker);
            return;
        case vtString: {
            const std::string& text = value.Text();
            if (text.size() > MaxTextParameterBytes)
                statement.Set(marker, WriteBlob(database, writeTransaction, text));
            else
                statement.Set(marker, text, IsValidUtf8(text) ? IBPP::csUtf8 : IBPP::csNone);
            return;
        }
        case vtBlob: {
            const unsigned char* data = nullptr;
            uint32_t length = 0;
            value.GetAsBlob(data, length);
            statement.Set(marker,
                          WriteBlob(database, writeTransaction,
                                    std::string(reinterpret_cast<const char*>(data), length)));
            return;
        }
        case vtFloat:
        case vtDouble:
            BindReal(statement, marker, value, floatingPointColumn);
            return;
        case vtShort:
        case vtLong:
        case vtLargeInt:
            statement.Set(marker, value.GetAsLargeInt());
            return;
        case vtTimestamp:
            statement.Set(marker, ToEngineTimestamp(value.GetAsTimestamp()));
            return;
    }
}

// A real number into a column of a floating-point type in its own type, the
// very value that its literal, exact by design, carries; into any other
// column, and where the engine refuses the literal (a double below the
// smallest normal one), as the literal's text, which the engine takes as it
// takes the literal. The engine's own reading of a text is not exact to the
// last bit, so a real goes as text only there.
void DbInterfaceFirebird::BindReal(IBPP::IStatement& statement, int marker, const Variant& value,
                                   bool floatingPointColumn) {
    if (floatingPointColumn && value.GetType() == vtFloat) {
        statement.Set(marker, value.GetAsFloat());
        return;
    }
    const double number = value.GetAsDouble();
    if (floatingPointColumn &&
        (number == 0 || std::fabs(number) >= std::numeric_limits<double>::min())) {
        statement.Set(marker, number);
        return;
    }
    statement.Set(marker, SQLLiteral(value), IBPP::csUtf8);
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

// The variable takes the value as the column takes it from an INSERT: a
// parameter of the column's type, or the blob that the INSERT would send,
// assigned to it. Told to an observer as a statement of the connection,
// since it writes nothing.
void DbInterfaceFirebird::CheckColumnValue(const std::string& name, const Variant& value) {
    if (tableName.empty()) throw std::logic_error("The recordset was not opened for writing");
    const int index = ColumnIndex(name);
    const std::string type = "TYPE OF COLUMN " + tableName + "." + ColumnName(index);
    const std::shared_ptr<ConnectionState> state = Connection();
    StatementTransaction writeTransaction(*state);
    const IBPP::Transaction& handle = writeTransaction.Handle();
    std::string sql;
    WrapClientErrors(
        [&] {
            LoadInsertColumns(*state, handle);
            InsertMarker marker = MarkerFor(index, value);
            if (marker == InsertMarker::LeftOut) marker = InsertMarker::Value;
            sql = marker == InsertMarker::Value
                      ? "EXECUTE BLOCK (V " + type + " = ?) AS BEGIN END"
                      : "EXECUTE BLOCK (P " + std::string(BlobTypeOf(marker)) +
                            " = ?) AS DECLARE V " + type + "; BEGIN V = P; END";
            const IBPP::Statement checker = IBPP::StatementFactory(state->database, handle);
            checker->Prepare(sql);
            BindMarker(*checker, 1, marker, IsFloatingPoint(index), value, state->database, handle);
            checker->Execute();
        },
        [&] { writeTransaction.RollBackIfOwn(); });
    writeTransaction.CommitIfOwn();
    NotifyStatementExecuted(ExecutedBy::Connection, sql, BoundValues{&value});
}

// Inside the connection's explicit transaction the write stays there for its
// owner to decide; otherwise it is a transaction of its own, committed at
// once, or rolled back when the statement fails.
void DbInterfaceFirebird::ExecuteWrite(const std::string& sql,
                                       const ParameterValues& parameterValues) {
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
    if (!StatementObserved()) return;
    BoundValues values;
    for (const Variant& value : parameterValues) values.push_back(&value);
    NotifyStatementExecuted(ExecutedBy::WriteBack, sql, values);
}

// A text goes as text, which the engine converts to the column's type
// (a blob included) as it does a literal; only one too long for a text
// parameter goes through a blob, and no text column can hold it. (The engine
// turns a binary blob into text byte by byte only for ASCII.)
void DbInterfaceFirebird::BindParameter(IBPP::IStatement& statement, int marker,
                                        const Variant& value, const IBPP::Database& database,
                                        const IBPP::Transaction& writeTransaction) {
    std::string bytes;
    if (value.GetType() == vtBlob) {
        const unsigned char* data = nullptr;
        uint32_t length = 0;
        value.GetAsBlob(data, length);
        bytes.assign(reinterpret_cast<const char*>(data), length);
    } else {
        bytes = value.GetAsString();
    }
    if (value.GetType() == vtString && bytes.size() <= MaxTextParameterBytes)
        statement.Set(marker, bytes);
    else
        statement.Set(marker, WriteBlob(database, writeTransaction, bytes));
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

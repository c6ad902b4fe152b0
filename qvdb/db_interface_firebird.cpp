#include "qvdb/detail/db_interface_firebird.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qvdb/detail/client_errors.h"
#include "qvdb/detail/client_timestamp.h"
#include "qvdb/detail/parameter_binding.h"

namespace QVDB {

namespace {

const char* const ConnectionGone = "The connection of this recordset no longer exists";

bool IsEditableKind(RecordsetType kind) {
    return kind == FO_RW || kind == FB_RW;
}

bool SameName(const std::string& wanted, const char* name) {
    return name != nullptr && wanted == name;
}

// Reads the column into a Value and hands it to store; a NULL, which the
// client's Get tells by itself, makes the target NULL.
template <typename Value, typename Store>
void Load(const IBPP::IStatement& statement, int column, Variant& target, Store store) {
    Value value{};
    if (statement.Get(column, value))
        target.SetNull();
    else
        store(std::move(value));
}

// A TIME is a time of day without a date: it is held as that time on day 0 of
// the layer's calendar, 31 December 1899, so that it travels as a timestamp
// and a TIME column written back receives exactly it.
Timestamp TimeOfDay(const IBPP::IStatement& statement, int column) {
    IBPP::Timestamp stamp(1899, 12, 31);
    statement.Get(column, stamp);
    return FromClientTimestamp(stamp);
}

// A column that no Variant type can hold is refused by name: the value
// buffer must never show what another column left in it.
[[noreturn]] void RefuseColumn(const IBPP::IStatement& statement, int column,
                               const char* typeName) {
    const char* name = statement.ColumnAlias(column);
    const std::string columnName = name != nullptr ? name : "";
    throw CDataErrorException(
        IBPP::LogicException("DbInterfaceFirebird::ReadColumn",
                             "Column " + columnName + " is of type " + typeName +
                                 ", which the database layer cannot read"),
        "column name: " + columnName);
}

// Loading a column value is not an edit: no old value is saved while it
// lasts, and the Variant's own setting comes back afterwards.
class OldValueSuspended {
public:
    explicit OldValueSuspended(Variant& target)
        : target(target), keepOldValue(target.GetKeepOldValue()) {
        target.SetKeepOldValue(false);
    }
    ~OldValueSuspended() { target.SetKeepOldValue(keepOldValue); }
    OldValueSuspended(const OldValueSuspended&) = delete;
    OldValueSuspended& operator=(const OldValueSuspended&) = delete;

private:
    Variant& target;
    bool keepOldValue;
};

}  // namespace

DbInterfaceFirebird::DbInterfaceFirebird(std::weak_ptr<ConnectionState> connection)
    : connection(std::move(connection)) {}

// The statement goes before the transaction, neither committed: an own
// transaction still started is rolled back by the client library.
DbInterfaceFirebird::~DbInterfaceFirebird() = default;

void DbInterfaceFirebird::Open(RecordsetType kind, const std::string& sql,
                               const ParametersPtr& parameters, const std::string& tableName,
                               const std::string& primaryKeyName) {
    if (opened) throw std::runtime_error("Recordset already opened");
    if (kind < FO_RO || kind > FB_RW) throw std::invalid_argument("Unhandled recordset type");
    const std::shared_ptr<ConnectionState> state = Connection();
    ReleaseInserts();
    ChooseTransaction(kind, *state);
    statement = IBPP::StatementFactory(state->database, transaction.Handle());
    RunQuery(sql, parameters);
    atEOF = atBOF = !WrapClientErrors([this] { return statement->Fetch(); });
    if (IsEditableKind(kind)) FindKeyColumn(tableName, primaryKeyName);
    opened = true;
}

std::shared_ptr<ConnectionState> DbInterfaceFirebird::Connection() const {
    std::shared_ptr<ConnectionState> state = connection.lock();
    if (!state) throw std::logic_error(ConnectionGone);
    return state;
}

// Without taking a share of the state: this is on the path of every row.
void DbInterfaceFirebird::CheckConnection() const {
    if (connection.expired()) throw std::logic_error(ConnectionGone);
}

// Inside the connection's explicit transaction every kind but the repeatable
// one reads there. Otherwise the interface starts a read-only transaction of
// its own: a snapshot for the repeatable kind, read committed for the others.
void DbInterfaceFirebird::ChooseTransaction(RecordsetType kind, const ConnectionState& state) {
    if (kind == RFO_RO && state.transactionStarted)
        throw std::runtime_error(
            "Unable to open a repeteable forward only recordset inside an expliciti "
            "transaction");
    const IBPP::TIL isolation = kind == RFO_RO ? IBPP::ilConcurrency : IBPP::ilReadCommitted;
    transaction = StatementTransaction(state, IBPP::amRead, isolation);
}

// A null list executes the text directly; any other list, empty or not, goes
// through a prepared statement.
void DbInterfaceFirebird::RunQuery(const std::string& sql, const ParametersPtr& parameters) {
    WrapClientErrors([&] {
        if (!parameters) {
            statement->Execute(sql);
            return;
        }
        statement->Prepare(sql);
        BindParameters(*statement, *parameters);
        statement->Execute();
    });
}

// The key must be a result column by its own name or its alias, compared
// exactly: the write-back statements use the name verbatim. The WHERE clause
// names the table's column, so a column of that own name is taken before one
// that only carries the name as an alias; two candidates of the same kind
// leave the row to address in doubt and are refused.
void DbInterfaceFirebird::FindKeyColumn(const std::string& table, const std::string& key) {
    if (table.empty() || key.empty())
        throw std::invalid_argument(
            "You must supply tableName and primaryKeyName for a read-write recordset");
    std::vector<int> byOwnName;
    std::vector<int> byAlias;
    for (int column = 1; column <= statement->Columns(); ++column) {
        if (SameName(key, statement->ColumnName(column)))
            byOwnName.push_back(column);
        else if (SameName(key, statement->ColumnAlias(column)))
            byAlias.push_back(column);
    }
    const std::vector<int>& candidates = byOwnName.empty() ? byAlias : byOwnName;
    if (candidates.empty())
        throw std::invalid_argument(
            "The resultset does not contain a column named as primaryKeyName");
    if (candidates.size() > 1)
        throw std::invalid_argument(
            "The resultset contains more than one column named as primaryKeyName");
    tableName = table;
    primaryKeyName = key;
    primaryKeyColumn = candidates.front();
}

// The prepared INSERTs and what they knew of the columns belong to one
// opening.
void DbInterfaceFirebird::ReleaseInserts() {
    inserts.Clear();
    insertColumns.clear();
}

// The connection's explicit transaction belongs to the connection: only an
// own transaction is committed here. Neither needs the connection itself, so
// a recordset can be closed after its connection is gone.
void DbInterfaceFirebird::Close() {
    if (!opened) throw std::runtime_error("Recordset already closed");
    statement->Close();
    ReleaseInserts();
    columnTypes.clear();
    transaction.CommitIfOwn();
    opened = false;
}

bool DbInterfaceFirebird::MoveNext() {
    const IBPP::Statement& current = CurrentStatement();
    CheckConnection();
    // The engine reads the pages of the next rows here: a damaged archive
    // fails in this call.
    atEOF = !WrapClientErrors([&current] { return current->Fetch(); });
    return atEOF;
}

Variant& DbInterfaceFirebird::FieldAt(int index) {
    ReadColumn(valueBuffer, index + 1);
    return valueBuffer;
}

void DbInterfaceFirebird::ReadFieldAt(int index, Variant& target) {
    ReadColumn(target, index + 1);
}

int DbInterfaceFirebird::ColumnIndex(const std::string& name) {
    const IBPP::Statement& current = CurrentStatement();
    return WrapColumnLookup([&] { return current->ColumnNum(name); }, name) - 1;
}

// As the column's values arrive: a column of a declared character set in the
// connection's set, so its size in bytes is its length in characters times
// the bytes of the set's longest character.
std::optional<TextCapacity> DbInterfaceFirebird::ColumnTextCapacity(const std::string& name) {
    const int column = ColumnIndex(name) + 1;
    const IBPP::IStatement& current = *statement;
    if (current.ColumnType(column) != IBPP::sdString) return std::nullopt;
    const int characterSet = current.ColumnSubtype(column);
    const auto size = static_cast<std::size_t>(current.ColumnSize(column));
    if (characterSet == IBPP::csNone || characterSet == IBPP::csOctets)
        return TextCapacity{TextCapacity::Unit::Bytes, size};
    return TextCapacity{TextCapacity::Unit::Characters,
                        size / static_cast<std::size_t>(IBPP::CharacterSetBytes(characterSet))};
}

bool DbInterfaceFirebird::IsEOF() {
    return atEOF;
}

bool DbInterfaceFirebird::IsBOF() {
    return atBOF;
}

bool DbInterfaceFirebird::IsOpened() {
    return opened;
}

int DbInterfaceFirebird::ColumnCount() {
    if (!opened) throw std::runtime_error("Recordset not opened");
    return statement->Columns();
}

void DbInterfaceFirebird::ReadRow(Variant* row) {
    const int count = ColumnCount();
    for (int index = 0; index < count; ++index) {
        ReadColumn(row[index], index + 1);
        row[index].ClearModified();
    }
}

// Before any Open there is no statement to fetch from or to look columns up in.
const IBPP::Statement& DbInterfaceFirebird::CurrentStatement() const {
    if (!statement) throw std::runtime_error("Recordset not opened");
    return statement;
}

// Asked of the client once per column and Open: it checks the column's
// number, and refuses an engine type it does not know, at the first read.
IBPP::SDT DbInterfaceFirebird::ColumnTypeOf(const IBPP::IStatement& current, int column) {
    const auto index = static_cast<std::size_t>(column - 1);
    if (column >= 1 && index < columnTypes.size() && columnTypes[index]) return *columnTypes[index];
    const IBPP::SDT type = current.ColumnType(column);
    if (columnTypes.size() <= index) columnTypes.resize(index + 1);
    columnTypes[index] = type;
    return type;
}

void DbInterfaceFirebird::ReadColumn(Variant& target, int column) {
    const IBPP::IStatement& current = *CurrentStatement();
    const IBPP::SDT type = ColumnTypeOf(current, column);
    OldValueSuspended loading(target);
    if (type == IBPP::sdArray) {
        target.SetNull();
        RefuseColumn(current, column, "ARRAY");
    }
    switch (type) {
        case IBPP::sdString:
            Load<std::string>(current, column, target, [&target](std::string text) {
                target.SetString(std::move(text), false);
            });
            break;
        case IBPP::sdSmallint:
            Load<int16_t>(current, column, target,
                          [&target](int16_t value) { target.SetShort(value); });
            break;
        case IBPP::sdInteger:
            Load<int32_t>(current, column, target,
                          [&target](int32_t value) { target.SetLong(value); });
            break;
        case IBPP::sdLargeint:
            Load<int64_t>(current, column, target,
                          [&target](int64_t value) { target.SetLargeInt(value); });
            break;
        case IBPP::sdFloat:
            Load<float>(current, column, target,
                        [&target](float value) { target.SetFloat(value); });
            break;
        case IBPP::sdDouble:
            Load<double>(current, column, target,
                         [&target](double value) { target.SetDouble(value); });
            break;
        case IBPP::sdTimestamp:
        case IBPP::sdDate:  // at midnight
            Load<IBPP::EngineTimestamp>(current, column, target,
                                        [&target](const IBPP::EngineTimestamp& stamp) {
                                            target.SetTimestamp(FromEngineTimestamp(stamp));
                                        });
            break;
        case IBPP::sdTime:
            if (current.IsNull(column))
                target.SetNull();
            else
                target.SetTimestamp(TimeOfDay(current, column));
            break;
        case IBPP::sdBlob:  // read from the engine's pages here, as a fetch reads rows
            if (current.IsNull(column))
                target.SetNull();
            else
                WrapClientErrors([&] { ReadBlob(target, column); });
            break;
        case IBPP::sdArray:  // refused above, NULL or not
            break;
    }
}

// The whole blob lands in one array of its full size, read in pieces that
// never reach past its end.
void DbInterfaceFirebird::ReadBlob(Variant& target, int column) {
    IBPP::Blob blob = IBPP::BlobFactory(Connection()->database, transaction.Handle());
    statement->Get(column, blob);
    blob->Open();
    int totalSize = 0;
    int largestSegment = 0;
    int segments = 0;
    blob->Info(&totalSize, &largestSegment, &segments);
    const uint32_t size = totalSize > 0 ? static_cast<uint32_t>(totalSize) : 0;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]());
    uint32_t offset = 0;
    while (offset < size) {
        const uint32_t wanted = std::min(BlobPieceSize, size - offset);
        const int count = blob->Read(bytes.get() + offset, static_cast<int>(wanted));
        if (count <= 0) break;
        offset += static_cast<uint32_t>(count);
    }
    blob->Close();
    target.SetBlob(bytes.release(), size);
}

}  // namespace QVDB

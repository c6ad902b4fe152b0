#include "import/detail/copia_riga.h"

#include <new>
#include <utility>

#include "import/detail/descrizione_valore.h"
#include "import/detail/rifiuti_destinazione.h"

namespace QVImport {

namespace {

using QVDB::RecordsetBase;
using QVDB::Variant;

const Variant NoSourceValue;  // what a Constant field is given as its source

}  // namespace

std::shared_ptr<RecordsetBase> OpenSource(QVDB::DatabaseBase& source,
                                          const TableDescription& table) {
    const std::shared_ptr<RecordsetBase> reader = source.CreateRecordset(QVDB::FO_RO);
    WithLocation([&] { return TableLocation(Archive::Olmero, table.table); },
                 [&] { reader->Open(table.query, "", ""); });
    return reader;
}

// The destination recordset only adds or edits rows; opening it gives the
// columns.
std::shared_ptr<RecordsetBase> OpenDestination(QVDB::DatabaseBase& destination,
                                               const TableDescription& table) {
    const std::shared_ptr<RecordsetBase> writer = destination.CreateRecordset(QVDB::FO_RW);
    WithLocation([&] { return TableLocation(Archive::Varesko, table.table); },
                 [&] { writer->Open(table.query, table.table, table.key); });
    return writer;
}

RowCopy::RowCopy(const TableDescription& table, RecordsetBase& reader, RecordsetBase& writer,
                 QVDB::DatabaseBase& destination, RowRefusals& refusals)
    : table(table), reader(reader), writer(writer), destination(destination), refusals(refusals) {}

// Only what the rule does with the value counts as a refusal of the value:
// not finding or reading a column is an error of the table or the archive.
bool RowCopy::SetFields(HighestIdentifier& highest) {
    bool allSet = true;
    for (const FieldDescription& field : table.fields) {
        // Field of the source returns its one value buffer: the value is used
        // before the next field is read.
        const Variant& value =
            field.rule == FieldRule::Constant ? NoSourceValue : SourceValue(field);
        Variant& target = DestinationValue(field);
        try {
            ApplyFieldRule(field, value, target, highest, DestinationCapacity(field));
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            RefuseValue(field, value, error);
            allSet = false;
        }
    }
    if (!allSet) writer.CancelUpdate();
    return allSet;
}

// The engine undoes a refused statement by itself and the transaction goes
// on; the writer is left with no pending row, ready for the next.
bool RowCopy::Write(StatementKind statement) {
    try {
        writer.Update();
        return true;
    } catch (const CDataErrorException& error) {
        if (!RefusesOnlyTheRow(error))
            throw ImportError(error, RowLocation(Archive::Varesko, statement));
        RefuseRow(statement, error);
        return false;
    } catch (const std::exception& error) {
        throw ImportError(error, RowLocation(Archive::Varesko, statement));
    }
}

void RowCopy::MoveNext() {
    WithLocation([&] { return TableLocation(Archive::Olmero, table.table); },
                 [&] { reader.MoveNext(); });
}

// A column that cannot be found or read is a fault of the table or of the
// archive, not of the row: the place names no row.
const Variant& RowCopy::SourceValue(const FieldDescription& field) {
    return WithLocation([&] { return ColumnLocation(Archive::Olmero, field.name); },
                        [&]() -> const Variant& { return reader.Field(field.name); });
}

Variant& RowCopy::DestinationValue(const FieldDescription& field) {
    return WithLocation([&] { return ColumnLocation(Archive::Varesko, field.name); },
                        [&]() -> Variant& { return writer.Field(field.name); });
}

// Asked only for a text that is not UTF-8, whose converted form must fit.
TextCapacityLookup RowCopy::DestinationCapacity(const FieldDescription& field) const {
    return [this, &field] { return writer.ColumnTextCapacity(field.name); };
}

void RowCopy::RefuseValue(const FieldDescription& field, const Variant& value,
                          const std::exception& error) {
    // Described before the key is read, which takes the source's value buffer.
    wxString read = DescribeValue(value);
    RowRefusal refusal = Refusal(Archive::Olmero, StatementKind::Unknown, error.what());
    refusal.column = field.name;
    refusal.value = std::move(read);
    refusals.Add(std::move(refusal));
}

// The values written are made again from the source by the rules, which
// took them before: a refused UPDATE has given the writer's row its old
// values back.
void RowCopy::RefuseRow(StatementKind statement, const CDataErrorException& error) {
    RowRefusal refusal = Refusal(Archive::Varesko, statement, error.what());
    const auto valueWritten = [&](const FieldDescription& field) {
        Variant written;
        HighestIdentifier unused;
        ApplyFieldRule(field,
                       field.rule == FieldRule::Constant ? NoSourceValue : reader.Field(field.name),
                       written, unused, DestinationCapacity(field));
        return written;
    };
    if (const FieldDescription* field = RefusedField(error, destination, table, valueWritten)) {
        refusal.column = field->name;
        // A constant was never read: the value written is the one refused.
        refusal.value = DescribeValue(
            field->rule == FieldRule::Constant ? valueWritten(*field) : reader.Field(field->name));
    }
    refusals.Add(std::move(refusal));
}

RowRefusal RowCopy::Refusal(Archive archive, StatementKind statement, const char* reason) {
    RowRefusal refusal;
    refusal.table = table.table;
    refusal.title = table.title;
    refusal.archive = archive;
    refusal.statement = statement;
    refusal.keyColumn = table.key;
    refusal.keyValue = KeyValue();
    refusal.reason = reason;
    return refusal;
}

ErrorLocation RowCopy::ColumnLocation(Archive archive, const std::string& column) const {
    ErrorLocation where = TableLocation(archive, table.table);
    where.column = column;
    return where;
}

ErrorLocation RowCopy::RowLocation(Archive archive, StatementKind statement) {
    ErrorLocation where = TableLocation(archive, table.table, statement);
    where.keyColumn = table.key;
    where.keyValue = KeyValue();
    return where;
}

// The key of the source's current row, described; "?" when it cannot be
// read, as when reading the source is what failed.
wxString RowCopy::KeyValue() {
    try {
        return DescribeValue(reader.Field(table.key));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return "?";
    }
}

}  // namespace QVImport

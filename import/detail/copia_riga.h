// One row of a transfer: the destination's pending row (after AddNew or
// Edit) gets its fields from the source's current row by their rules, and
// is written. A value that a rule refuses, or a row that the destination
// refuses for itself alone, is recorded among the refusals and the row is
// left out; any other error leaves with the place where it happened.
#pragma once

#include <memory>

#include <wx/string.h>

#include "import/detail/descrizione_tabella.h"
#include "import/detail/regole_campo.h"
#include "import/luogo_errore.h"
#include "import/rifiuti_righe.h"
#include "qvdb/database_base.h"
#include "qvdb/errors.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

// The source of a table, read forward only, and the destination's editable
// recordset, both opened on the table's query. A failure names the archive
// and the table.
std::shared_ptr<QVDB::RecordsetBase> OpenSource(QVDB::DatabaseBase& source,
                                                const TableDescription& table);
std::shared_ptr<QVDB::RecordsetBase> OpenDestination(QVDB::DatabaseBase& destination,
                                                     const TableDescription& table);

class RowCopy {
public:
    RowCopy(const TableDescription& table, QVDB::RecordsetBase& reader, QVDB::RecordsetBase& writer,
            QVDB::DatabaseBase& destination, RowRefusals& refusals);

    // Sets the fields in the order of the table's description. A value
    // refused does not stop the others, so that one run tells every refused
    // value of the row; the pending row is then cancelled and the result is
    // false.
    bool SetFields(HighestIdentifier& highest);

    // Writes the pending row by the writer's Update; false when the
    // destination refused it for this row alone.
    bool Write(StatementKind statement);

    // The source's next row; a failure names the archive and the table.
    void MoveNext();

private:
    const QVDB::Variant& SourceValue(const FieldDescription& field);
    QVDB::Variant& DestinationValue(const FieldDescription& field);
    TextCapacityLookup DestinationCapacity(const FieldDescription& field) const;
    void RefuseValue(const FieldDescription& field, const QVDB::Variant& value,
                     const std::exception& error);
    void RefuseRow(StatementKind statement, const CDataErrorException& error);
    RowRefusal Refusal(Archive archive, StatementKind statement, const char* reason);
    ErrorLocation ColumnLocation(Archive archive, const std::string& column) const;
    ErrorLocation RowLocation(Archive archive, StatementKind statement);
    wxString KeyValue();

    const TableDescription& table;
    QVDB::RecordsetBase& reader;
    QVDB::RecordsetBase& writer;
    QVDB::DatabaseBase& destination;
    RowRefusals& refusals;
};

}  // namespace QVImport

#include "import/detail/schema_copia.h"

#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "import/conversione_stringhe.h"
#include "import/detail/copia_riga.h"
#include "import/luogo_errore.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

namespace {

using QVDB::RecordsetBase;

// The rows the destination received.
int64_t CopyRows(QVDB::DatabaseBase& source, QVDB::DatabaseBase& destination,
                 const TableDescription& table, HighestIdentifier& highest, RowRefusals& refusals) {
    const std::shared_ptr<RecordsetBase> reader = OpenSource(source, table);
    const std::shared_ptr<RecordsetBase> writer = OpenDestination(destination, table);
    RowCopy row(table, *reader, *writer, destination, refusals);
    int64_t copied = 0;
    while (!reader->IsEOF()) {
        writer->AddNew();
        if (row.SetFields(highest) && row.Write(StatementKind::Insert)) ++copied;
        row.MoveNext();
    }
    reader->Close();
    writer->Close();
    return copied;
}

// The statement text ends with "RESTART WITH "; the value is the highest
// identifier itself, so the generator's next value is one more.
void RestartGenerator(QVDB::DatabaseBase& destination, const std::string& statement,
                      int32_t highestIdentifier) {
    wxString text = wxString::FromAscii(statement.c_str());
    text << wxString::Format("%d", highestIdentifier);
    destination.Execute(ToNarrowString(text));
}

}  // namespace

void CopyTables(QVDB::DatabaseBase& source, QVDB::DatabaseBase& destination,
                const std::vector<TableDescription>& tables, TransferReport& report) {
    HighestIdentifier highest;
    for (const TableDescription& table : tables) {
        report.Copied(
            table,
            WithLocation(
                [&] { return TableLocation(Archive::Unknown, table.table); },
                [&] { return CopyRows(source, destination, table, highest, report.refusals); }));
        if (table.generatorRestart)
            WithLocation(
                [&] {
                    return TableLocation(Archive::Varesko, table.table,
                                         StatementKind::GeneratorRestart);
                },
                [&] { RestartGenerator(destination, *table.generatorRestart, highest.Value()); });
    }
}

}  // namespace QVImport

#include "import/copy_pattern.h"

#include <memory>

#include <wx/string.h>

#include "import/narrow_string.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

namespace {

using QVDB::RecordsetBase;

void CopyRows(QVDB::DatabaseBase& source, QVDB::DatabaseBase& destination,
              const TableDescription& table, HighestIdentifier& highest) {
    const std::shared_ptr<RecordsetBase> reader = source.CreateRecordset(QVDB::FO_RO);
    const std::shared_ptr<RecordsetBase> writer = destination.CreateRecordset(QVDB::FO_RW);
    reader->Open(table.query, "", "");
    // The destination recordset only adds rows; opening it gives the columns.
    writer->Open(table.query, table.table, table.key);
    while (!reader->IsEOF()) {
        writer->AddNew();
        ApplyFieldRules(table.fields, *reader, *writer, highest);
        writer->Update();
        reader->MoveNext();
    }
    reader->Close();
    writer->Close();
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
                const std::vector<TableDescription>& tables) {
    HighestIdentifier highest;
    for (const TableDescription& table : tables) {
        CopyRows(source, destination, table, highest);
        if (table.generatorRestart)
            RestartGenerator(destination, *table.generatorRestart, highest.Value());
    }
}

}  // namespace QVImport

#include "import/single_row_update.h"

#include <memory>
#include <stdexcept>

#include "qvdb/recordset_base.h"

namespace QVImport {

void UpdateSingleRow(QVDB::DatabaseBase& source, QVDB::DatabaseBase& destination,
                     const TableDescription& table, const std::string& missingRowMessage) {
    const std::shared_ptr<QVDB::RecordsetBase> reader = source.CreateRecordset(QVDB::FO_RO);
    const std::shared_ptr<QVDB::RecordsetBase> writer = destination.CreateRecordset(QVDB::FO_RW);
    reader->Open(table.query, "", "");
    writer->Open(table.query, table.table, table.key);
    if (!reader->IsEOF()) {
        // Editing past the end would write nothing and say nothing.
        if (writer->IsEOF()) throw std::runtime_error(missingRowMessage);
        writer->Edit();
        HighestIdentifier unused;  // the row's key is not among its fields
        ApplyFieldRules(table.fields, *reader, *writer, unused);
        writer->Update();
    }
    reader->Close();
    writer->Close();
}

}  // namespace QVImport

#include "import/detail/aggiornamento_riga_singola.h"

#include <memory>
#include <stdexcept>

#include "import/detail/copia_riga.h"
#include "import/luogo_errore.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

namespace {

// The rows updated: one, or none when the source has no such row or a value
// of it was refused.
int64_t UpdateRow(QVDB::DatabaseBase& source, QVDB::DatabaseBase& destination,
                  const TableDescription& table, const std::string& missingRowMessage,
                  RowRefusals& refusals) {
    const std::shared_ptr<QVDB::RecordsetBase> reader = OpenSource(source, table);
    const std::shared_ptr<QVDB::RecordsetBase> writer = OpenDestination(destination, table);
    bool updated = false;
    if (!reader->IsEOF()) {
        // Editing past the end would write nothing and say nothing.
        if (writer->IsEOF()) throw std::runtime_error(missingRowMessage);
        writer->Edit();
        HighestIdentifier unused;  // the row's key is not among its fields
        RowCopy row(table, *reader, *writer, destination, refusals);
        updated = row.SetFields(unused) && row.Write(StatementKind::Update);
    }
    reader->Close();
    writer->Close();
    return updated ? 1 : 0;
}

}  // namespace

void UpdateSingleRow(QVDB::DatabaseBase& source, QVDB::DatabaseBase& destination,
                     const TableDescription& table, const std::string& missingRowMessage,
                     TransferReport& report) {
    report.Copied(table, WithLocation([&] { return TableLocation(Archive::Varesko, table.table); },
                                      [&] {
                                          return UpdateRow(source, destination, table,
                                                           missingRowMessage, report.refusals);
                                      }));
}

}  // namespace QVImport

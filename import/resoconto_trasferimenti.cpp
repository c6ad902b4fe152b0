#include "import/resoconto_trasferimenti.h"

#include "import/detail/descrizione_tabella.h"

namespace QVImport {

void TransferReport::Copied(const TableDescription& table, int64_t rows) {
    copied.push_back({table.table, table.title, rows});
}

wxString DescribeCopiedRows(const std::vector<CopiedRows>& copied) {
    wxString text;
    for (const CopiedRows& table : copied) {
        if (!text.empty()) text += "\n";
        text << wxString::FromUTF8(table.title) << ": " << table.rows;
    }
    return text;
}

}  // namespace QVImport

/*
 * Lists the copied tables as text, one "title: rows" line each, with no newline at the end.
 */
#include "import/transfer_report.h"

namespace QVImport {

wxString DescribeCopiedRows(const std::vector<CopiedRows>& copied) {
    wxString text;
    for (const CopiedRows& table : copied) {
        if (!text.empty()) text += "\n";
        text << wxString::FromUTF8(table.title) << ": " << table.rows;
    }
    return text;
}

}  // namespace QVImport

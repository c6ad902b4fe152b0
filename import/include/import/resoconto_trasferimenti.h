// What the table transfers tell the run: how many rows each destination
// table received, and what was refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "import/rifiuti_righe.h"

namespace QVImport {

struct TableDescription;

struct CopiedRows {
    std::string table;
    std::string title;  // what a user calls the table's rows (UTF-8)
    int64_t rows;
};

struct TransferReport {
    std::vector<CopiedRows> copied;  // in the order the tables were copied
    RowRefusals refusals;

    void Copied(const TableDescription& table, int64_t rows);
};

// One line a table, by the name a user knows it by: "Clienti e fornitori: 5000".
wxString DescribeCopiedRows(const std::vector<CopiedRows>& copied);

}  // namespace QVImport

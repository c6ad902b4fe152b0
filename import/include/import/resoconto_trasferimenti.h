// What the table transfers tell the run: how many rows each destination
// table received, and what was refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "import/rifiuti_righe.h"

namespace QVImport {

struct DescrizioneTabella;

struct TabellaCopiata {
    std::string tabella;
    std::string titolo;  // what a user calls the table's rows (UTF-8)
    int64_t righe;
};

struct ResocontoTrasferimenti {
    std::vector<TabellaCopiata> copiate;  // in the order the tables were copied
    RifiutiRighe rifiuti;

    void RegistraCopia(const DescrizioneTabella& tabella, int64_t righe);
};

// One line a table, by the name a user knows it by: "Clienti e fornitori: 5000".
wxString DescriviRigheCopiate(const std::vector<TabellaCopiata>& copiate);

}  // namespace QVImport

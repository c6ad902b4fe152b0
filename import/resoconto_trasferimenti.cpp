/*
 * Records how many rows were copied for each table and lists them as text, one line with title and
 * count per table.
 */
#include "import/resoconto_trasferimenti.h"

#include "import/detail/descrizione_tabella.h"
#include "import/numero_italiano.h"

namespace QVImport {

void ResocontoTrasferimenti::RegistraCopia(const DescrizioneTabella& tabella, int64_t righe) {
    copiate.push_back({tabella.tabella, tabella.titolo, righe});
}

wxString DescriviRigheCopiate(const std::vector<TabellaCopiata>& copiate) {
    wxString testo;
    for (const TabellaCopiata& tabella : copiate) {
        // Breaking before later lines leaves no trailing break.
        if (!testo.empty()) testo += "\n";
        testo << wxString::FromUTF8(tabella.titolo) << ": " << NumeroItaliano(tabella.righe);
    }
    return testo;
}

}  // namespace QVImport

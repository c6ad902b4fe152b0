#include "import/detail/rifiuti_destinazione.h"

#include <new>
#include <string>

namespace QVImport {

namespace {

// Whether the destination takes the value into its column, sent as the
// write sends it, without the row's constraints and without writing
// anything. The test itself failing for another reason says nothing about
// the value.
bool ColonnaAccetta(QVDB::RecordsetBase& scrittore, const std::string& colonna,
                    const QVDB::Variant& valore) {
    try {
        scrittore.CheckColumnValue(colonna, valore);
    } catch (const CDataErrorException& errore) {
        return !errore.RefusesValue();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
    }
    return true;
}

}  // namespace

const DescrizioneCampo* CampoRifiutato(const CDataErrorException& errore,
                                       QVDB::RecordsetBase& scrittore,
                                       const DescrizioneTabella& tabella,
                                       const ValoreScritto& valoreScritto) {
    if (!errore.RefusesValue()) return nullptr;
    for (const DescrizioneCampo& campo : tabella.campi) {
        const QVDB::Variant valore = valoreScritto(campo);
        if (valore.IsNull() || valore.GetType() == QVDB::vtBlob) continue;
        if (!ColonnaAccetta(scrittore, campo.nome, valore)) return &campo;
    }
    return nullptr;
}

std::optional<wxUniChar> CarattereRifiutato(QVDB::RecordsetBase& scrittore,
                                            const std::string& colonna,
                                            const QVDB::Variant& scritto) {
    if (scritto.GetType() != QVDB::vtString) return std::nullopt;
    const wxString testo = wxString::FromUTF8(scritto.GetAsString());
    wxString provati;
    for (const wxUniChar carattere : testo) {
        if (carattere.IsAscii() || provati.Find(carattere) != wxNOT_FOUND) continue;
        provati += carattere;
        QVDB::Variant solo;
        solo.SetString(wxString(carattere).utf8_string(), false);
        if (!ColonnaAccetta(scrittore, colonna, solo)) return carattere;
    }
    return std::nullopt;
}

}  // namespace QVImport

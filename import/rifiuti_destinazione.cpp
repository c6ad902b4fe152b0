#include "import/detail/rifiuti_destinazione.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "qvdb/utf8_text.h"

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
    // Character by character in UTF-8: wxString holds UTF-16 on Windows,
    // whose two halves of a character past U+FFFF are no characters.
    const std::string testo = scritto.GetAsString();
    if (!QVDB::IsValidUtf8(testo)) return std::nullopt;
    std::vector<char32_t> provati;
    for (std::size_t inizio = 0; inizio < testo.size();) {
        const QVDB::Utf8Character carattere = QVDB::Utf8CharacterAt(testo, inizio);
        const std::string byte = testo.substr(inizio, carattere.size);
        inizio += carattere.size;
        if (carattere.codePoint < 0x80 ||
            std::find(provati.begin(), provati.end(), carattere.codePoint) != provati.end())
            continue;
        provati.push_back(carattere.codePoint);
        QVDB::Variant solo;
        solo.SetString(byte, false);
        if (!ColonnaAccetta(scrittore, colonna, solo)) return wxUniChar(carattere.codePoint);
    }
    return std::nullopt;
}

}  // namespace QVImport

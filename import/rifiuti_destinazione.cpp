#include "import/detail/rifiuti_destinazione.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "fbclient/engine_codes.h"
#include "qvdb/utf8_text.h"

namespace QVImport {

namespace {

using namespace IBPP::EngineCode;

// A value that its column's type or character set cannot hold. The engine
// reports it first (isc_arith_except) for a literal, and after a general
// code (isc_dsql_error) for a parameter, which it converts before the
// statement runs.
bool RifiutaUnValore(const CDataErrorException& errore) {
    for (const int32_t codice :
         {isc_arith_except, isc_convert_error, isc_transliteration_failed, isc_date_range_exceeded,
          isc_malformed_string, isc_string_truncation, isc_numeric_out_of_range}) {
        if (errore.HasEngineCode(codice)) return true;
    }
    return false;
}

// A constraint of the row, or a trigger that refused it.
bool RifiutaPerUnVincolo(int32_t codice) {
    switch (codice) {
        case isc_not_valid:
        case isc_no_dup:
        case isc_foreign_key:
        case isc_except:
        case isc_check_constraint:
        case isc_unique_key_violation:
        case isc_except2:
            return true;
        default:
            return false;
    }
}

// Whether the destination takes the value into its column, sent as the
// write sends it, without the row's constraints and without writing
// anything. The test itself failing for another reason says nothing about
// the value.
bool ColonnaAccetta(QVDB::RecordsetBase& scrittore, const std::string& colonna,
                    const QVDB::Variant& valore) {
    try {
        scrittore.CheckColumnValue(colonna, valore);
    } catch (const CDataErrorException& errore) {
        return !RifiutaUnValore(errore);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
    }
    return true;
}

}  // namespace

bool RifiutaSoloLaRiga(const CDataErrorException& errore) {
    return RifiutaUnValore(errore) || RifiutaPerUnVincolo(errore.EngineCode());
}

const DescrizioneCampo* CampoRifiutato(const CDataErrorException& errore,
                                       QVDB::RecordsetBase& scrittore,
                                       const DescrizioneTabella& tabella,
                                       const ValoreScritto& valoreScritto) {
    if (!RifiutaUnValore(errore)) return nullptr;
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

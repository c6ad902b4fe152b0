#include "import/detail/descrizione_valore.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "import/detail/windows_1252.h"
#include "qvdb/utf8_text.h"

namespace QVImport {

namespace {

using QVDB::Variant;

// A control character would be invisible, or worse: GTK shows nothing at all
// of a text that holds a zero byte.
bool DiControllo(wxUniChar::value_type codice) {
    return codice < 0x20 || (codice >= 0x7F && codice < 0xA0);
}

wxString CarattereMostrato(wxUniChar carattere) {
    const wxUniChar::value_type codice = carattere.GetValue();
    switch (codice) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\0':
            return "\\0";
        default:
            if (DiControllo(codice))
                return wxString::Format("\\x%02X", static_cast<unsigned>(codice));
            return wxString(carattere);
    }
}

// The text in UTF-8, as the import writes it.
std::string InUtf8(const std::string& byte) {
    return QVDB::IsValidUtf8(byte) ? byte : Windows1252InUtf8(byte);
}

wxString DaUtf8(const std::string& testo) {
    return wxString::FromUTF8(testo.data(), testo.size());
}

// Counted and cut in UTF-8, by whole characters: wxString holds UTF-16 on
// Windows, where a character past U+FFFF (an emoji) is two halves.
wxString DescriviTesto(const std::string& byte) {
    const std::string testo = InUtf8(byte);
    const std::size_t caratteri = QVDB::Utf8Length(testo);
    wxString mostrato = "'" +
                        CaratteriVisibili(DaUtf8(testo.substr(
                            0, QVDB::Utf8PrefixSize(testo, LunghezzaMassimaMostrata)))) +
                        "'";
    if (caratteri > LunghezzaMassimaMostrata)
        mostrato.insert(mostrato.length() - 1, "...") << " (" << caratteri << " caratteri)";
    return mostrato;
}

// The shortest decimal text that reads back as the same number.
template <typename VirgolaMobile>
wxString DescriviVirgolaMobile(VirgolaMobile valore) {
    char memoria[64];
    const auto risultato = std::to_chars(memoria, memoria + sizeof memoria, valore);
    return wxString::FromAscii(memoria, static_cast<std::size_t>(risultato.ptr - memoria));
}

wxString DescriviTimestamp(const QVDB::Timestamp& valore) {
    wxString testo =
        wxString::Format("%04d-%02d-%02d %02d:%02d:%02d", valore.Year(), valore.Month(),
                         valore.Day(), valore.Hours(), valore.Minutes(), valore.Seconds());
    if (valore.SubSeconds() != 0) testo << wxString::Format(".%04d", valore.SubSeconds());
    return testo;
}

wxString DescriviBlob(const Variant& valore) {
    const unsigned char* dati = nullptr;
    uint32_t lunghezza = 0;
    valore.GetAsBlob(dati, lunghezza);
    return wxString::Format("dati binari di %u byte", static_cast<unsigned>(lunghezza));
}

wxString DescriviValoreNoto(const Variant& valore) {
    switch (valore.GetType()) {
        case QVDB::vtNull:
            return "NULL";
        case QVDB::vtString:
            return DescriviTesto(valore.GetAsString());
        case QVDB::vtFloat:
            return DescriviVirgolaMobile(valore.GetAsFloat());
        case QVDB::vtDouble:
            return DescriviVirgolaMobile(valore.GetAsDouble());
        case QVDB::vtShort:
        case QVDB::vtLong:
        case QVDB::vtLargeInt:
            return std::to_string(valore.GetAsLargeInt());
        case QVDB::vtTimestamp:
            return DescriviTimestamp(valore.GetAsTimestamp());
        case QVDB::vtBlob:
            return DescriviBlob(valore);
    }
    return wxString();
}

}  // namespace

// The conversion the import itself makes of a text that is not UTF-8, so
// that the text shown is the one that would have been written.
wxString DecodificaTesto(const std::string& byte) {
    return DaUtf8(InUtf8(byte));
}

wxString CaratteriVisibili(const wxString& testo) {
    wxString mostrato;
    mostrato.reserve(testo.length());
    for (const wxUniChar carattere : testo) mostrato += CarattereMostrato(carattere);
    return mostrato;
}

wxString DescriviValore(const Variant& valore) {
    try {
        return DescriviValoreNoto(valore);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return "?";
    }
}

}  // namespace QVImport

#include "import/detail/descrizione_valore.h"

#include <charconv>
#include <cstdint>
#include <new>
#include <string>

#include <wx/strconv.h>

namespace QVImport {

namespace {

using QVDB::Variant;

wxString CarattereMostrato(wxUniChar carattere) {
    switch (carattere.GetValue()) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return wxString(carattere);
    }
}

wxString DescriviTesto(const std::string& byte) {
    const wxString testo = DecodificaTesto(byte);
    wxString mostrato = "'";
    std::size_t conteggio = 0;
    for (const wxUniChar carattere : testo) {
        if (conteggio++ == LunghezzaMassimaMostrata) break;
        mostrato += CarattereMostrato(carattere);
    }
    mostrato += "'";
    if (testo.length() > LunghezzaMassimaMostrata)
        mostrato.insert(mostrato.length() - 1, "...") << " (" << testo.length() << " caratteri)";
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

wxString DecodificaTesto(const std::string& byte) {
    if (byte.empty()) return wxString();
    wxString testo = wxString::FromUTF8(byte.data(), byte.size());
    if (testo.empty()) testo = wxString(byte.data(), wxCSConv(wxFONTENCODING_CP1252), byte.size());
    if (testo.empty()) testo = wxString(byte.data(), wxConvISO8859_1, byte.size());
    return testo;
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

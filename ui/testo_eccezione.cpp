#include "ui/detail/testo_eccezione.h"

#include <wx/strconv.h>

wxString TestoEccezione(const char* testo) {
    // FromUTF8 gives an empty string for bytes that are not UTF-8.
    const wxString utf8 = wxString::FromUTF8(testo);
    if (!utf8.empty() || *testo == '\0') return utf8;
    wxString convertito(testo, *wxConvCurrent);
    if (convertito.empty()) convertito = wxString(testo, wxConvISO8859_1);
    return convertito;
}

#include "ui/testo_eccezione.h"

#include <wx/strconv.h>

wxString TestoEccezione(const char* testo) {
    wxString convertito(testo, *wxConvCurrent);
    if (convertito.empty() && *testo != '\0') convertito = wxString::FromUTF8(testo);
    if (convertito.empty() && *testo != '\0') convertito = wxString(testo, wxConvISO8859_1);
    return convertito;
}

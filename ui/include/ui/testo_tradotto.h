// Fixed texts of the windows are written in UTF-8 and pass through the
// toolkit's translation lookup. Converting them from UTF-8 explicitly keeps
// the accented letters whatever the process locale.
#pragma once

#include <wx/intl.h>
#include <wx/string.h>

inline wxString TestoTradotto(const char* testoUtf8) {
    return wxGetTranslation(wxString::FromUTF8(testoUtf8));
}

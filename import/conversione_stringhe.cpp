/*
 * Turns wxString text into bytes, in the C library's encoding or in UTF-8, and outside Windows can
 * switch the process's character locale to UTF-8.
 */
#include "import/conversione_stringhe.h"

#include <clocale>

#include <wx/strconv.h>

#ifndef __WXMSW__
#include <langinfo.h>
#include <strings.h>
#endif

namespace QVImport {

namespace {

std::string Converti(const wxString& testo, const wxMBConv& conversione) {
    const wxCharBuffer memoria = testo.mb_str(conversione);
    // A caller cannot tell this failure from an empty text, which also gives an empty string.
    if (memoria.data() == nullptr) return std::string();  // not representable
    return std::string(memoria.data(), memoria.length());
}

}  // namespace

std::string ToNarrowString(const wxString& testo) {
    return Converti(testo, wxConvLibc);
}

std::string PercorsoFileUtf8(const wxString& percorso) {
    return Converti(percorso, wxConvUTF8);
}

void UsaNomiFileUtf8() {
#ifndef __WXMSW__
    const char* codifica = nl_langinfo(CODESET);
    // Either spelling keeps the current locale; otherwise only LC_CTYPE changes, so number and
    // date formats stay.
    if (strcasecmp(codifica, "UTF-8") != 0 && strcasecmp(codifica, "UTF8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

}  // namespace QVImport

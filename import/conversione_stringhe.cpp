#include "import/conversione_stringhe.h"

#include <clocale>

#include <wx/strconv.h>

#ifndef __WXMSW__
#include <langinfo.h>
#include <strings.h>
#endif

namespace QVImport {

namespace {

std::string Convert(const wxString& text, const wxMBConv& conversion) {
    const wxCharBuffer buffer = text.mb_str(conversion);
    if (buffer.data() == nullptr) return std::string();  // not representable
    return std::string(buffer.data(), buffer.length());
}

}  // namespace

std::string ToNarrowString(const wxString& text) {
    return Convert(text, wxConvLibc);
}

std::string ToNarrowFilePath(const wxString& path) {
    return Convert(path, wxConvUTF8);
}

void UseUtf8FileNames() {
#ifndef __WXMSW__
    const char* codeset = nl_langinfo(CODESET);
    if (strcasecmp(codeset, "UTF-8") != 0 && strcasecmp(codeset, "UTF8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

}  // namespace QVImport

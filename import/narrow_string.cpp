/*
 * Both conversions go through Convert and differ only in the converter they pass; a failed one
 * gives an empty string, so callers cannot tell it from an empty input.
 */
#include "import/narrow_string.h"

#include <wx/strconv.h>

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
#ifdef __WXMSW__
    return Convert(path, wxConvLibc);
#else
    return Convert(path, wxConvUTF8);
#endif
}

}  // namespace QVImport

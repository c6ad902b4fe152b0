// Toolkit strings turned into the narrow strings of the database layer.
#pragma once

#include <string>

#include <wx/string.h>

namespace QVImport {

// Through the C library's conversion (the ANSI code page on Windows). For
// statement texts. A text that the conversion cannot represent gives "".
std::string ToNarrowString(const wxString& text);

// A database file path in the encoding of file names: the ANSI code page on
// Windows, UTF-8 elsewhere whatever the locale, so that a folder such as
// "città d'arte" opens also when no locale is set.
std::string ToNarrowFilePath(const wxString& path);

}  // namespace QVImport

// Toolkit strings turned into the narrow strings of the database layer.
#pragma once

#include <string>

#include <wx/string.h>

namespace QVImport {

// Through the C library's conversion (the ANSI code page on Windows). For
// statement texts. A text that the conversion cannot represent gives "".
std::string ToNarrowString(const wxString& testo);

// A database file path in UTF-8 whatever the locale, so that a folder such as
// "città d'arte" opens also when no locale is set. On Windows the client
// interface tells the client library that its paths are UTF-8, so a folder
// with characters outside the ANSI code page opens too.
std::string PercorsoFileUtf8(const wxString& percorso);

// The engine converts database file names between UTF-8 and the character
// type of the process (LC_CTYPE), with a converter fixed when the process
// first attaches a database. Under a character type that is not UTF-8 (the
// C locale of a process started with no locale) it cannot open a path such
// as ".../città d'arte/Olmero.fdb". Call before the first attach: switches
// LC_CTYPE to C.UTF-8 in that case and keeps a UTF-8 one as it is. Nothing
// to do on Windows.
void UsaNomiFileUtf8();

}  // namespace QVImport

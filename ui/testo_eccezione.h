// The text of an exception as the toolkit's wide string.
#pragma once

#include <wx/string.h>

// Converts with the toolkit's current conversion (the C library's, that is
// the locale's charset). Bytes that the locale cannot decode would make that
// conversion give an empty string, so the text is then read as UTF-8, and
// failing that as Latin-1, which decodes any bytes: a non-empty text never
// becomes an empty one.
wxString TestoEccezione(const char* testo);

// The text of an exception as the toolkit's wide string.
#pragma once

#include <wx/string.h>

// Reads the text as UTF-8 when it is valid UTF-8: the database layer and the
// engine write their messages so, and a code page that decodes every byte
// (the ANSI code page on Windows) would show "città" as "cittÃ ". Any other
// text goes through the toolkit's current conversion (the C library's, that
// is the locale's charset or the ANSI code page), and when that cannot decode
// it either, through Latin-1, which decodes any bytes: a non-empty text never
// becomes an empty one.
wxString TestoEccezione(const char* testo);

// Counts as the user reads them, in every window and message of the program.
#pragma once

#include <cstdint>

#include <wx/string.h>

namespace QVImport {

// "1.234.567": digits grouped in threes by a dot, as Italians write numbers,
// whatever the locale.
wxString NumeroItaliano(int64_t numero);

}  // namespace QVImport

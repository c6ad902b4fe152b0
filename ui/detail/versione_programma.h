// The program's version, the one of the CMake project, as the user and
// whoever supports them read it ("1.0.0").
#pragma once

#include <wx/string.h>

wxString VersioneProgramma();

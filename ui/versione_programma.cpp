#include "ui/detail/versione_programma.h"

// QV_VERSIONE_PROGRAMMA comes from the build: project() in CMakeLists.txt.
wxString VersioneProgramma() {
    return wxString::FromAscii(QV_VERSIONE_PROGRAMMA);
}

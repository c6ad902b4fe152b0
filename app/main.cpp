// The program's entry: the toolkit's GUI entry steps, then wxEntry, whose
// result (-1 on every normal end, 255 as an exit status) ends the process.
#include <wx/app.h>
#include <wx/log.h>

#include "app/application.h"

wxIMPLEMENT_APP_NO_MAIN(Importa_da_olmero_a_vareskoApp);

namespace {

// Assertions off, debug and trace messages dropped.
void PreparaToolkit() {
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
}

}  // namespace

#ifdef __WXMSW__

// The toolkit reads the command line from the system.
int WINAPI WinMain(HINSTANCE istanza, HINSTANCE istanzaPrecedente, LPSTR, int comandoMostra) {
    PreparaToolkit();
    return wxEntry(istanza, istanzaPrecedente, nullptr, comandoMostra);
}

#else

int main(int argc, char** argv) {
    PreparaToolkit();
    return wxEntry(argc, argv);
}

#endif

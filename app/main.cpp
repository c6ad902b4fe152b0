// The program's entry: the toolkit's GUI entry steps, then wxEntry, whose
// result (-1 on every normal end, 255 as an exit status) ends the process.
#include <wx/app.h>
#include <wx/log.h>

#include <clocale>

#include "app/application.h"
#include "app/detail/fine_su_segnale.h"

wxIMPLEMENT_APP_NO_MAIN(Importa_da_olmero_a_vareskoApp);

namespace {

// The closing signals first, so that they end the program whatever library
// comes later; then assertions off, debug and trace messages dropped.
// Dates are shown in the user's form (the time category of the environment,
// on Windows the user's regional settings); every other category stays "C",
// so numbers, and the SQL written with them, never change with the user.
void PreparaProgramma() {
    TerminaSuSegnaleDiChiusura();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    std::setlocale(LC_TIME, "");
}

}  // namespace

#ifdef __WXMSW__

// The toolkit reads the command line from the system.
int WINAPI WinMain(HINSTANCE istanza, HINSTANCE istanzaPrecedente, LPSTR, int comandoMostra) {
    PreparaProgramma();
    return wxEntry(istanza, istanzaPrecedente, nullptr, comandoMostra);
}

#else

int main(int argc, char** argv) {
    PreparaProgramma();
    return wxEntry(argc, argv);
}

#endif

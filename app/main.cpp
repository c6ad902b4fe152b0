// The program's entry: the toolkit's GUI entry steps, then wxEntry, whose
// result (-1 on every normal end, 255 as an exit status) ends the process.
#include <wx/app.h>
#include <wx/log.h>

#include "app/application.h"
#include "app/fine_su_segnale.h"

wxIMPLEMENT_APP_NO_MAIN(Importa_da_olmero_a_vareskoApp);

int main(int argc, char** argv) {
    TerminaSuSegnaleDiChiusura();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}

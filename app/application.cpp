#include "app/application.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

#include <exception>

#include "qvdb/errors.h"
#include "ui/dlg_importa_dati_olmero.h"
#include "ui/messaggi.h"
#include "ui/segnala_errore.h"
#include "ui/testo_tradotto.h"

wxIMPLEMENT_CLASS(Importa_da_olmero_a_vareskoApp, wxApp);

// clang-format off
wxBEGIN_EVENT_TABLE(Importa_da_olmero_a_vareskoApp, wxApp)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

const int IdDialogoImportazione = 10000;

bool AvviatoDallaCartellaDiVaresko() {
    const wxFileName eseguibile(wxStandardPaths::Get().GetExecutablePath());
    return wxFileExists(eseguibile.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) +
                        "Varesko.exe");
}

void RegistraGestoriImmagini() {
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
}

}  // namespace

// The whole life of the program runs here, inside the dialog's modal loop:
// returning false tells the toolkit not to start its main loop, so the
// process ends with wxEntry's -1.
bool Importa_da_olmero_a_vareskoApp::OnInit() {
    if (!AvviatoDallaCartellaDiVaresko()) {
        MostraMessaggioErrore(
            "Impossibile effettuare l'importazione: questo programma deve essere eseguito dalla "
            "stessa cartella in cui e' installato Varesko.");
        return false;
    }
    RegistraGestoriImmagini();

    auto* dialogo = new CDlgImportadatiOlmero(
        nullptr, IdDialogoImportazione, TestoTradotto("Importa dati Olmero"), wxDefaultPosition,
        wxSize(400, 300),
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialogo->ShowModal();
    dialogo->Destroy();
    return false;
}

int Importa_da_olmero_a_vareskoApp::OnExit() {
    return wxApp::OnExit();
}

void Importa_da_olmero_a_vareskoApp::HandleEvent(wxEvtHandler* handler, wxEventFunction method,
                                                 wxEvent& event) const {
    try {
        wxApp::HandleEvent(handler, method, event);
    } catch (const CDataErrorException& errore) {
        SegnalaErroreDati(errore);
    } catch (const std::exception& errore) {
        SegnalaEccezioneStd(errore);
    }
}

// Exceptions of other types leave the hook and reach the toolkit's own
// unhandled-exception handling.
bool Importa_da_olmero_a_vareskoApp::OnExceptionInMainLoop() {
    try {
        throw;
    } catch (const std::exception& errore) {
        SegnalaEccezioneStd(errore);
    }
}

#include "ui/segnala_errore.h"

#include <cstdlib>

#include "qvdb/errors.h"
#include "ui/dlg_mostra_errore.h"
#include "ui/testo_eccezione.h"
#include "ui/testo_tradotto.h"

namespace {

const int IdFinestraErrore = 10321;
const int StatoUscitaDopoErrore = 3;

}  // namespace

void SegnalaErroreDati(const CDataErrorException& errore) {
    wxString testo;
    if (errore.GetErrorType() == detConnection) {
        testo = TestoTradotto("Impossibile connettersi al server\n\n");
    }
    MostraFinestraErrore(testo + TestoEccezione(errore.what()));
}

void SegnalaEccezioneStd(const std::exception& errore) {
    MostraFinestraErrore(TestoEccezione(errore.what()));
}

void MostraFinestraErrore(const wxString& testo) {
    // Never destroyed: the process ends while the window still exists.
    auto* finestra = new CDlgMostraErrore(
        nullptr, IdFinestraErrore, TestoTradotto("MostraErrore"), wxDefaultPosition,
        wxSize(400, 300),
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    finestra->m_messaggio = testo;
    finestra->ShowModal();
    std::exit(StatoUscitaDopoErrore);
}

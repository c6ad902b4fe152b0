#include "ui/segnala_errore.h"

#include <cstdlib>
#include <limits>

#include "import/luogo_errore.h"
#include "import/rifiuti_righe.h"
#include "qvdb/errors.h"
#include "ui/detail/dlg_mostra_errore.h"
#include "ui/detail/spiegazione_errore.h"
#include "ui/detail/testo_eccezione.h"
#include "ui/detail/versione_programma.h"
#include "ui/testo_tradotto.h"

namespace {

const int IdFinestraErrore = 10321;
const int StatoUscitaDopoErrore = 3;
// Refusals written out in the window: enough to work on, few enough for the
// text to stay quick to show and scroll. "Copia" copies them all.
const std::size_t RifiutiMostrati = 300;

// Above the error's own text, once a paragraph has told the user what to do.
const char* const IntestazioneDettagliTecnici = "Dettagli tecnici, per l'assistenza";

wxString DescrizioneErroreDati(const CDataErrorException& errore) {
    wxString testo;
    if (errore.GetErrorType() == detConnection) {
        testo = TestoTradotto("Impossibile connettersi al server\n\n");
    }
    return testo + TestoEccezione(errore.what());
}

wxString DescrizioneTecnica(const std::exception& errore);

// The error the place was added to, described as itself, naming the
// archive's file by the user's path.
wxString DescrizioneCausa(const QVImport::CImportazioneException& errore) {
    try {
        errore.rethrow_nested();
    } catch (const std::exception& causa) {
        return errore.ConPercorsoDellUtente(DescrizioneTecnica(causa));
    } catch (...) {
    }
    return errore.ConPercorsoDellUtente(TestoEccezione(errore.what()));
}

// The error's own text for whoever supports the user, with the place where
// it happened.
wxString DescrizioneTecnica(const std::exception& errore) {
    if (const auto* importazione = dynamic_cast<const QVImport::CImportazioneException*>(&errore)) {
        const wxString luogo = QVImport::DescriviLuogo(importazione->Luogo());
        const wxString causa = DescrizioneCausa(*importazione);
        return luogo.empty() ? causa : causa + "\n\n" + luogo;
    }
    if (const auto* dati = dynamic_cast<const CDataErrorException*>(&errore))
        return DescrizioneErroreDati(*dati);
    return TestoEccezione(errore.what());
}

}  // namespace

wxString DescrizioneErrore(const std::exception& errore) {
    const wxString spiegazione = SpiegazioneErrore(errore);
    const wxString tecnica = DescrizioneTecnica(errore);
    if (spiegazione.empty()) return tecnica;
    return spiegazione + "\n\n" + IntestazioneDettagliTecnici + "\n" +
           wxString::FromUTF8("Versione del programma: ") + VersioneProgramma() + "\n\n" + tecnica;
}

void SegnalaErroreDati(const CDataErrorException& errore) {
    MostraFinestraErrore(DescrizioneErrore(errore));
}

void SegnalaEccezioneStd(const std::exception& errore) {
    if (const auto* rifiuti = dynamic_cast<const QVImport::CRifiutiRigheException*>(&errore)) {
        MostraFinestraErrore(
            QVImport::DescriviRifiuti(rifiuti->Rifiuti(), RifiutiMostrati),
            QVImport::DescriviRifiuti(rifiuti->Rifiuti(), std::numeric_limits<std::size_t>::max()));
    }
    MostraFinestraErrore(DescrizioneErrore(errore));
}

void MostraFinestraErrore(const wxString& testo, const wxString& testoCompleto) {
    // Never destroyed: the process ends while the window still exists.
    auto* finestra = new CDlgMostraErrore(
        nullptr, IdFinestraErrore, TestoTradotto("MostraErrore"), wxDefaultPosition,
        wxSize(400, 300),
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    finestra->ImpostaMessaggio(testo, testoCompleto);
    finestra->ShowModal();
    std::exit(StatoUscitaDopoErrore);
}

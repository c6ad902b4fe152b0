#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/datetime.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <set>

#ifdef __WXMSW__
#include <future>
#include <thread>

#include <wx/msw/wrapwin.h>
#endif

#include "tests/ui/controlli.h"
#include "tests/ui/finestre_attese.h"
#include "ui/detail/dlg_mostra_errore.h"
#include "ui/messaggi.h"

namespace {

// The error window as the reporters create it, initialised as its modal
// display initialises it.
class FinestraErrore : public testing::Test {
protected:
    void Mostra(const wxString& messaggio, const wxString& messaggioCompleto = wxString()) {
        finestra = std::make_unique<CDlgMostraErrore>(
            nullptr, 10321, "MostraErrore", wxDefaultPosition, wxSize(400, 300),
            wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        finestra->ImpostaMessaggio(messaggio, messaggioCompleto);
        finestra->InitDialog();
    }

    // The window's controls, found as its code names them.
    wxTextCtrl& Testo() { return PerNome<wxTextCtrl>(*finestra, "text"); }
    wxButton& Copia() { return PerId<wxButton>(*finestra, wxID_COPY); }
    wxButton& Chiudi() { return PerId<wxButton>(*finestra, wxID_CLOSE); }

    void Premi(wxButton& pulsante) {
        wxCommandEvent click(wxEVT_BUTTON, pulsante.GetId());
        click.SetEventObject(&pulsante);
        pulsante.GetEventHandler()->ProcessEvent(click);
    }

    std::unique_ptr<CDlgMostraErrore> finestra;
};

wxString TestoAppunti() {
    wxTextDataObject dato;
    if (wxTheClipboard->Open()) {
        wxTheClipboard->GetData(dato);
        wxTheClipboard->Close();
    }
    return dato.GetText();
}

// The "date time" texts that a copy made between the two moments can carry,
// date and time of one reading of the clock.
std::set<wxString> MomentiPossibili(const wxDateTime& inizio, const wxDateTime& fine) {
    std::set<wxString> momenti;
    for (wxDateTime t = inizio; t <= fine; t += wxTimeSpan::Second())
        momenti.insert(t.Format("%x %X"));
    momenti.insert(fine.Format("%x %X"));
    return momenti;
}

TEST_F(FinestraErrore, ShowsTheDescriptionUnderTheApplicationTitle) {
    Mostra("Unhandled recordset type\nseconda riga");
    EXPECT_EQ(finestra->GetTitle(), TitoloApplicazione);
    EXPECT_EQ(Testo().GetValue(), "Unhandled recordset type\nseconda riga");
    EXPECT_FALSE(Testo().IsEditable());
    EXPECT_EQ(Copia().GetLabel(), "Copia");
    EXPECT_EQ(Chiudi().GetLabel(), "Chiudi");
    EXPECT_TRUE(PerNome<wxStaticBitmap>(*finestra, "staticBitmap").GetBitmap().IsOk());
    bool spiegazioneTrovata = false;
    for (wxWindow* figlio : finestra->GetChildren()) {
        if (auto* testo = dynamic_cast<wxStaticText*>(figlio)) {
            EXPECT_EQ(testo->GetLabel(),
                      wxString::FromUTF8("Si è verificato un errore inaspettato. Per questo "
                                         "motivo questo l'esecuzione del programma verrà "
                                         "interrotta.\nEcco una descrizione dell'errore:"));
            spiegazioneTrovata = true;
        }
    }
    EXPECT_TRUE(spiegazioneTrovata);
}

// The description keeps off the edges of the box it is shown in: the same
// margin on every side, in the box's colour.
TEST_F(FinestraErrore, TheDescriptionKeepsAMarginInsideItsBox) {
    Mostra("descrizione");
    finestra->SetSize(wxSize(600, 400));
    finestra->Layout();
    wxTextCtrl& testo = Testo();
    wxWindow& riquadro = *testo.GetParent();
    ASSERT_NE(&riquadro, static_cast<wxWindow*>(finestra.get()));
    riquadro.Layout();
    const wxPoint margine = testo.GetPosition();
    const wxSize restante = riquadro.GetClientSize() - testo.GetSize();
    EXPECT_GT(margine.x, 0);
    EXPECT_EQ(margine.y, margine.x);
    EXPECT_EQ(restante, wxSize(2 * margine.x, 2 * margine.y));
    EXPECT_EQ(riquadro.GetBackgroundColour(), testo.GetBackgroundColour());
}

TEST_F(FinestraErrore, CopiaPutsAHeaderLineAndTheCurrentDescriptionOnTheClipboard) {
    const struct {
        const char* mostrata;
        const char* completa;  // what "Copia" copies, when not the text shown
        const char* copiata;
    } casi[] = {
        {"prima descrizione", "", "prima descrizione"},
        {"riga 1\nriga 2\n", "", "riga 1\nriga 2\n"},
        {"", "", ""},
        // A window that shows only the first part of a long description
        // copies the whole.
        {"primi rifiuti", "primi rifiuti\naltri rifiuti", "primi rifiuti\naltri rifiuti"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.mostrata);
        const wxString descrizione = caso.copiata;
        Mostra(caso.mostrata, caso.completa);
        const wxDateTime inizio = wxDateTime::Now();
        {
            FinestreAttese finestre;
            finestre.Aggiungi(InfoAtteso("Il messaggio di errore e' stato copiato negli Appunti"));
            Premi(Copia());
            finestre.CheckUnmetExpectations();
        }
        const wxDateTime fine = wxDateTime::Now();

        const wxString copiato = TestoAppunti();
        const wxString intestazione = TitoloApplicazione + " - MESSAGGIO DI ERRORE - ";
        ASSERT_TRUE(copiato.StartsWith(intestazione)) << copiato;
        const wxString momento = copiato.Mid(intestazione.length()).BeforeFirst('\n');
        EXPECT_EQ(MomentiPossibili(inizio, fine).count(momento), 1u) << momento;
        EXPECT_EQ(copiato.AfterFirst('\n'), descrizione);
        EXPECT_EQ(copiato, intestazione + momento + "\n" + descrizione);
    }
}

#ifdef __WXMSW__
// Holds the clipboard open from another thread, as another program would:
// Windows lets only the thread that opened the clipboard use it.
class AppuntiOccupati {
public:
    AppuntiOccupati() {
        std::promise<bool> aperti;
        std::future<bool> esito = aperti.get_future();
        filo = std::thread([this, &aperti] {
            aperti.set_value(OpenClipboard(nullptr) != 0);
            fine.get_future().wait();
            CloseClipboard();
        });
        occupati = esito.get();
    }
    ~AppuntiOccupati() {
        fine.set_value();
        filo.join();
    }
    AppuntiOccupati(const AppuntiOccupati&) = delete;
    AppuntiOccupati& operator=(const AppuntiOccupati&) = delete;

    bool occupati = false;

private:
    std::promise<void> fine;
    std::thread filo;
};
#else
// Holds the clipboard open, which GTK refuses to open a second time; that also
// trips the toolkit's own assertion, which is off meanwhile.
class AppuntiOccupati {
public:
    AppuntiOccupati() : occupati(wxTheClipboard->Open()), gestore(wxSetAssertHandler(nullptr)) {}
    ~AppuntiOccupati() {
        wxSetAssertHandler(gestore);
        wxTheClipboard->Close();
    }
    AppuntiOccupati(const AppuntiOccupati&) = delete;
    AppuntiOccupati& operator=(const AppuntiOccupati&) = delete;

    const bool occupati;

private:
    wxAssertHandler_t gestore;
};
#endif

TEST_F(FinestraErrore, ABusyClipboardIsReportedAndTheWindowStays) {
    Mostra("descrizione");
    {
        AppuntiOccupati appunti;
        ASSERT_TRUE(appunti.occupati);
        FinestreAttese finestre;
        finestre.Aggiungi(ErroreAtteso("Impossibile copiare il messaggio di errore negli Appunti"));
        Premi(Copia());
        finestre.CheckUnmetExpectations();
    }
    EXPECT_EQ(finestra->GetReturnCode(), 0);
    EXPECT_EQ(Testo().GetValue(), "descrizione");
}

// Both end the window's real modal loop.
TEST_F(FinestraErrore, ChiudiEndsWithOkAndTheCloseBoxWithCancel) {
    struct Caso {
        const char* descrizione;
        std::function<void(CDlgMostraErrore&)> chiudi;
        int codice;
    };
    const Caso casi[] = {
        {"Chiudi", [this](CDlgMostraErrore&) { Premi(Chiudi()); }, wxID_OK},
        {"close box", [](CDlgMostraErrore& f) { f.Close(); }, wxID_CANCEL},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        Mostra("descrizione");
        finestra->CallAfter([&] { caso.chiudi(*finestra); });
        EXPECT_EQ(finestra->ShowModal(), caso.codice);
    }
}

}  // namespace

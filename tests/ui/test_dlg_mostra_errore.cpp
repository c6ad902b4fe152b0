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

#include "ui/messaggi.h"
#include "tests/ui/finestre_attese.h"
#include "ui/detail/dlg_mostra_errore.h"

namespace {

// The error window as the reporters create it, initialised as its modal
// display initialises it.
class FinestraErrore : public testing::Test {
protected:
    void Mostra(const wxString& messaggio) {
        finestra = std::make_unique<CDlgMostraErrore>(
            nullptr, 10321, "MostraErrore", wxDefaultPosition, wxSize(400, 300),
            wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        finestra->m_messaggio = messaggio;
        finestra->InitDialog();
    }

    void Premi(wxButton* pulsante) {
        wxCommandEvent click(wxEVT_BUTTON, pulsante->GetId());
        click.SetEventObject(pulsante);
        pulsante->GetEventHandler()->ProcessEvent(click);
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

// The "date time" texts that a copy made between the two moments can carry;
// date and time are read separately, so any pairing of the two can occur.
std::set<wxString> MomentiPossibili(const wxDateTime& inizio, const wxDateTime& fine) {
    std::set<wxString> date, ore, momenti;
    for (wxDateTime t = inizio; t <= fine; t += wxTimeSpan::Second()) {
        date.insert(t.Format("%x"));
        ore.insert(t.Format("%X"));
    }
    date.insert(fine.Format("%x"));
    ore.insert(fine.Format("%X"));
    for (const wxString& data : date) {
        for (const wxString& ora : ore) momenti.insert(data + " " + ora);
    }
    return momenti;
}

TEST_F(FinestraErrore, ShowsTheDescriptionUnderTheApplicationTitle) {
    Mostra("Unhandled recordset type\nseconda riga");
    EXPECT_EQ(finestra->GetTitle(), TitoloApplicazione);
    EXPECT_EQ(finestra->m_txtErrore->GetValue(), "Unhandled recordset type\nseconda riga");
    EXPECT_FALSE(finestra->m_txtErrore->IsEditable());
    EXPECT_EQ(finestra->m_btnCopia->GetLabel(), "Copia");
    EXPECT_EQ(finestra->m_btnChiudi->GetLabel(), "Chiudi");
    EXPECT_TRUE(finestra->m_bmpErrore->GetBitmap().IsOk());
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

TEST_F(FinestraErrore, CopiaPutsAHeaderLineAndTheCurrentDescriptionOnTheClipboard) {
    Mostra("prima descrizione");
    const struct {
        const char* mostrata;
        const char* completa;  // m_messaggioCompleto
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
        finestra->m_txtErrore->SetValue(caso.mostrata);
        finestra->m_messaggioCompleto = caso.completa;
        const wxDateTime inizio = wxDateTime::Now();
        {
            FinestreAttese finestre;
            finestre.Aggiungi(InfoAtteso("Il messaggio di errore e' stato copiato negli Appunti"));
            Premi(finestra->m_btnCopia);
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
        Premi(finestra->m_btnCopia);
        finestre.CheckUnmetExpectations();
    }
    EXPECT_EQ(finestra->GetReturnCode(), 0);
    EXPECT_EQ(finestra->m_txtErrore->GetValue(), "descrizione");
}

// Both end the window's real modal loop.
TEST_F(FinestraErrore, ChiudiEndsWithOkAndTheCloseBoxWithCancel) {
    struct Caso {
        const char* descrizione;
        std::function<void(CDlgMostraErrore&)> chiudi;
        int codice;
    };
    const Caso casi[] = {
        {"Chiudi", [this](CDlgMostraErrore& f) { Premi(f.m_btnChiudi); }, wxID_OK},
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

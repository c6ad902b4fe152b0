#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/ui/ambiente.h"
#include "tests/ui/controlli.h"
#include "tests/ui/finestre_attese.h"
#include "ui/dlg_importa_dati_olmero.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>

#include "tests/ui/registro_di_prova.h"
#else
#include <dlfcn.h>
#include <wx/gauge.h>

#include <functional>

#include "import/esecuzione_importazione.h"
#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/expected_destination.h"
#include "tests/support/database_template.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"
#endif

namespace {

const int IdSfogliaOlmero = 10002;
const int IdSfogliaVaresko = 10003;
const int IdProcedi = 10004;

// The dialog's controls: the two folder fields, Olmero's above Varesko's, and
// "Procedi".
wxTextCtrl& CampoOlmero(wxWindow& dialogo) {
    return PerNome<wxTextCtrl>(dialogo, "text", 0);
}
wxTextCtrl& CampoVaresko(wxWindow& dialogo) {
    return PerNome<wxTextCtrl>(dialogo, "text", 1);
}
wxButton& Procedi(wxWindow& dialogo) {
    return PerId<wxButton>(dialogo, IdProcedi);
}

// A dialog created as the application creates it, with settings of the test
// alone: HOME pointing at a folder of the test, or on Windows the products'
// registry keys made by the test and removed after it.
class DialogoImportazione : public testing::Test {
protected:
    void SetUp() override { CreaDialogo(); }
    void TearDown() override { delete dialogo; }

    void CreaDialogo() {
        delete dialogo;
        dialogo = new CDlgImportadatiOlmero(
            nullptr, 10000, "Importa dati Olmero", wxDefaultPosition, wxSize(400, 300),
            wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    }

    void Premi(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialogo->FindWindow(id));
        dialogo->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    }

    // The folder that the product's per-user settings propose.
    void ProponiCartella(const char* prodotto, const wxString& cartella) {
#ifdef __WXMSW__
        registro.Scrivi(wxRegKey::HKCU, prodotto, cartella);
#else
        ScriviFile(casa.File(std::string(".") + prodotto),
                   "[Personalizzazione/Generale]\nPath archivi=" + cartella.ToStdString() + "\n");
#endif
    }

#ifdef __WXMSW__
    RegistroDiProva registro;
#else
    testsupport::ScratchFolder casa;
    VariabileAmbiente home{"HOME", casa.Path()};
#endif
    CDlgImportadatiOlmero* dialogo = nullptr;
};

std::vector<wxString> TestiStatici(wxWindow* finestra) {
    std::vector<wxString> testi;
    for (wxWindow* figlio : finestra->GetChildren()) {
        if (auto* testo = dynamic_cast<wxStaticText*>(figlio)) testi.push_back(testo->GetLabel());
    }
    return testi;
}

TEST_F(DialogoImportazione, ShowsTheTextsWithTheirAccentedLetters) {
    const std::vector<wxString> attesi = {
        wxString::FromUTF8(
            "Questo programma trasferirà il contenuto degli archivi da Olmero a Varesko."),
        "Verranno trasferiti: Clienti, Fornitori e Magazzino.",
        wxString::FromUTF8("Questa è la cartella in cui risultano installati gli archivi di "
                           "Olmero:\nè possibile modificarla ma solitamente questo non è "
                           "necessario."),
        wxString::FromUTF8("Questa è la cartella in cui risultano installati gli archivi di "
                           "Varesko:\nè possibile modificarla ma solitamente questo non è "
                           "necessario."),
    };
    EXPECT_EQ(TestiStatici(dialogo), attesi);
    EXPECT_EQ(Procedi(*dialogo).GetLabel(), "Procedi");
    EXPECT_EQ(Procedi(*dialogo).GetName(), "button");
}

TEST_F(DialogoImportazione, BrowseButtonsAreSquareAndProcediHasTheFocus) {
    for (int id : {IdSfogliaOlmero, IdSfogliaVaresko}) {
        const wxSize dimensione = dialogo->FindWindow(id)->GetSize();
        EXPECT_GT(dimensione.y, 0);
        EXPECT_EQ(dimensione.x, dimensione.y) << "button " << id;
    }
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(&Procedi(*dialogo)));
}

TEST_F(DialogoImportazione, ProposesTheFoldersOfEachProductsSettings) {
    EXPECT_EQ(CampoOlmero(*dialogo).GetValue(), "");
    EXPECT_EQ(CampoVaresko(*dialogo).GetValue(), "");

    ProponiCartella("Olmero", "/dati/olmero");
    ProponiCartella("Varesko", "/dati/varesko");
    CreaDialogo();
    EXPECT_EQ(CampoOlmero(*dialogo).GetValue(), "/dati/olmero");
    EXPECT_EQ(CampoVaresko(*dialogo).GetValue(), "/dati/varesko");
}

#ifdef __WXGTK__
// The native GTK picker keeps its folder in its own widget, and takes it
// there once the toolkit has run the query it starts. GTK is loaded with the
// toolkit; its headers are not needed for this one call.
wxString CartellaIniziale(wxDirDialog* scelta) {
    using CartellaCorrente = char* (*)(void*);
    using Libera = void (*)(void*);
    const auto cartellaCorrente = reinterpret_cast<CartellaCorrente>(
        dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_folder"));
    const auto libera = reinterpret_cast<Libera>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!cartellaCorrente || !libera) return "(GTK not found)";
    char* cartella = nullptr;
    for (int attesa = 0; attesa < 5000 && !cartella; ++attesa) {
        wxTheApp->Yield(true);
        cartella = cartellaCorrente(scelta->GetHandle());
        if (!cartella) wxMilliSleep(1);
    }
    const wxString testo = wxString::FromUTF8(cartella ? cartella : "");
    libera(cartella);
    return testo;
}
#else
wxString CartellaIniziale(wxDirDialog* scelta) {
    return scelta->GetPath();
}
#endif

// A folder picker that checks how it was opened and answers as the user
// would: on confirmation it holds the chosen folder.
class SceltaCartellaAttesa : public wxExpectModalBase<wxDirDialog, SceltaCartellaAttesa> {
public:
    SceltaCartellaAttesa(const wxString& messaggio, const wxString& iniziale, int risposta,
                         const wxString& scelta)
        : messaggio(messaggio), iniziale(iniziale), risposta(risposta), scelta(scelta) {}

protected:
    int OnInvoked(wxDirDialog* dialogo) const override {
        EXPECT_EQ(dialogo->GetMessage(), messaggio);
        EXPECT_TRUE(dialogo->HasFlag(wxDD_DIR_MUST_EXIST));
        EXPECT_EQ(CartellaIniziale(dialogo), iniziale);
        // What the toolkit stores when the user confirms a folder.
        if (risposta == wxID_OK) dialogo->wxDirDialogBase::SetPath(scelta);
        return risposta;
    }

private:
    wxString messaggio, iniziale;
    int risposta;
    wxString scelta;
};

TEST_F(DialogoImportazione, FolderPickersFillTheirFieldOnlyWhenConfirmed) {
    struct Caso {
        int idPulsante;
        wxTextCtrl& (*campo)(wxWindow&);
        const char* messaggio;
        int risposta;
    };
    const Caso casi[] = {
        {IdSfogliaOlmero, CampoOlmero, "Cartella di installazione degli archivi di Olmero",
         wxID_OK},
        {IdSfogliaOlmero, CampoOlmero, "Cartella di installazione degli archivi di Olmero",
         wxID_CANCEL},
        {IdSfogliaVaresko, CampoVaresko, "Cartella di installazione degli archivi di Varesko",
         wxID_OK},
        {IdSfogliaVaresko, CampoVaresko, "Cartella di installazione degli archivi di Varesko",
         wxID_CANCEL},
    };
    testsupport::ScratchFolder cartelle;
    const wxString scritta = cartelle.File("scritta a mano");
    const wxString scelta = cartelle.File("scelta");
    std::filesystem::create_directory(scritta.ToStdString());
    std::filesystem::create_directory(scelta.ToStdString());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.messaggio + std::string(caso.risposta == wxID_OK ? " OK" : " cancel"));
        wxTextCtrl& campo = caso.campo(*dialogo);
        campo.SetValue(scritta);
        {
            FinestreAttese finestre;
            finestre.Aggiungi(SceltaCartellaAttesa(caso.messaggio, scritta, caso.risposta, scelta));
            Premi(caso.idPulsante);
            finestre.CheckUnmetExpectations();
        }
        EXPECT_EQ(campo.GetValue(), caso.risposta == wxID_OK ? scelta : scritta);
    }
}

TEST_F(DialogoImportazione, ProcediChecksBothFoldersInOrder) {
    testsupport::ScratchFolder radice;
    const auto cartella = [&](const std::string& nome) {
        std::filesystem::create_directories(radice.File(nome));
        return radice.File(nome);
    };
#ifdef __WXMSW__
    // The Windows build has no engine: files of the archives' names, and no
    // case that gets past both checks to the import run.
    const auto archivio = [](const std::string& percorso) { ScriviFile(percorso, ""); };
#else
    // When both checks pass the import run starts: archives that hold a
    // customer make it stop at once with its refusal, which shows that it ran.
    testsupport::DatabaseTemplate archivioConUnCliente(
        "CREATE TABLE CLI_FOR (ID_CLI_FOR INTEGER); INSERT INTO CLI_FOR VALUES (1);");
    const auto archivio = [&](const std::string& percorso) {
        archivioConUnCliente.CopyTo(percorso);
    };
#endif
    archivio(cartella("olmero") + "/Olmero.fdb");
    archivio(cartella("varesko") + "/Varesko.fdb");
    cartella("vuota");
    cartella("nomi di cartella/Olmero.fdb");
    cartella("nomi di cartella/Varesko.fdb");
    const std::string olmero = radice.File("olmero");
    const std::string varesko = radice.File("varesko");
    const std::string vuota = radice.File("vuota");
    const std::string nomiDiCartella = radice.File("nomi di cartella");

    const char* const olmeroVuoto =
        "E' necessario specificare la cartella contenente gli archivi di Olmero";
    const char* const olmeroAssente = "Archivi di Olmero non trovati nella cartella specificata";
    const char* const vareskoVuoto =
        "E' necessario specificare la cartella contenente gli archivi di Varesko";
    const char* const vareskoAssente = "Archivi di Varesko non trovati nella cartella specificata";
    // A network folder, by its address or through a drive letter mapped to
    // the network: Firebird opens no archive there; elsewhere it is a folder
    // like any other, not found.
#ifdef __WXMSW__
    const std::string olmeroInRete =
        "La cartella degli archivi di Olmero è una cartella di rete: Firebird non apre archivi "
        "che si trovano su un altro computer, né con l'indirizzo di rete (\\\\server\\...) né "
        "attraverso una lettera di unità collegata alla rete. Eseguire questo programma sul "
        "computer che contiene gli archivi, oppure copiare gli archivi su un disco di questo "
        "computer, e ripetere.";
    // The same folder through drive N:, which tools/wine.sh's installation
    // maps to C: and Windows reports as a network drive.
    ASSERT_EQ(GetDriveTypeW(L"N:\\"), static_cast<UINT>(DRIVE_REMOTE));
    const auto suUnitaDiRete = [](std::string cartella) { return cartella.replace(0, 2, "N:"); };
    ASSERT_EQ(olmero.substr(0, 2), "C:");
    const std::string vareskoInRete =
        std::string(olmeroInRete).replace(olmeroInRete.find("Olmero"), 6, "Varesko");
#else
    const std::string olmeroInRete = olmeroAssente;
    const std::string vareskoInRete = vareskoAssente;
#endif
    [[maybe_unused]] const char* const importazioneRifiutata =
        "Impossibile procedere con l'importazione: gli archivi di Varesko non sono vuoti.";
    struct Caso {
        std::string olmero;
        std::string varesko;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"", "", olmeroVuoto},
        {"", varesko, olmeroVuoto},
        {vuota, "", olmeroAssente},
        {nomiDiCartella, varesko, olmeroAssente},
        {" ", varesko, olmeroAssente},
        {olmero, "", vareskoVuoto},
        {olmero + "/", "", vareskoVuoto},
        {olmero, vuota, vareskoAssente},
        {olmero, nomiDiCartella, vareskoAssente},
        {"olmero", "vuota", vareskoAssente},  // relative to the working directory
        {"\\\\server\\archivi\\Olmero", varesko, olmeroInRete.c_str()},
        {"//server/archivi/Olmero", varesko, olmeroInRete.c_str()},
        {olmero, "\\\\server\\archivi\\Varesko", vareskoInRete.c_str()},
#ifdef __WXMSW__
        {suUnitaDiRete(olmero), varesko, olmeroInRete.c_str()},
        {olmero, suUnitaDiRete(varesko), vareskoInRete.c_str()},
#endif
#ifndef __WXMSW__
        // Windows drops the blanks that end a folder name, and finds the file.
        {olmero + " ", varesko, olmeroAssente},
        {olmero, varesko + " ", vareskoAssente},
        {olmero, varesko, importazioneRifiutata},
        {olmero + "/", varesko + "/", importazioneRifiutata},
        {"olmero", "varesko", importazioneRifiutata},
#endif
    };
    CartellaDiLavoro lavoro(radice.Path());
    for (const Caso& caso : casi) {
        SCOPED_TRACE("[" + caso.olmero + "] [" + caso.varesko + "]");
        CampoOlmero(*dialogo).SetValue(caso.olmero);
        CampoVaresko(*dialogo).SetValue(caso.varesko);
        {
            FinestreAttese finestre;
            finestre.Aggiungi(ErroreAtteso(wxString::FromUTF8(caso.messaggio)));
            Premi(IdProcedi);
            finestre.CheckUnmetExpectations();
        }
        EXPECT_EQ(CampoOlmero(*dialogo).GetValue(), caso.olmero);
        EXPECT_EQ(CampoVaresko(*dialogo).GetValue(), caso.varesko);
    }
}

#ifndef __WXMSW__
// What the progress window shows at one moment, and the dialog under it.
struct Vista {
    wxString titolo, fase, righe, trascorso, rimanente, pulsante;
    bool annullaAttivo = false;
    int barra = 0;
    bool dialogoAttivo = false;
};

wxDialog* FinestraAvanzamento() {
    for (wxWindow* finestra : wxTopLevelWindows) {
        auto* dialogo = dynamic_cast<wxDialog*>(finestra);
        if (dialogo && dialogo->IsShown() && dialogo->GetTitle() == "Importazione in corso")
            return dialogo;
    }
    return nullptr;
}

// Looks at the progress window each time the run lets the toolkit handle
// what waits: the toolkit's idle time comes once in each of those moments.
// The user's actions are done in order, each at the first moment that calls
// for it.
class OsservaAvanzamento {
public:
    struct Azione {
        std::function<bool(const Vista&)> quando;
        std::function<void(wxDialog& finestra)> fai;
    };

    OsservaAvanzamento(wxWindow& dialogo, std::vector<Azione> azioni = {})
        : dialogo(dialogo), azioni(std::move(azioni)) {
        wxTheApp->Bind(wxEVT_IDLE, &OsservaAvanzamento::OnIdle, this);
    }
    ~OsservaAvanzamento() { wxTheApp->Unbind(wxEVT_IDLE, &OsservaAvanzamento::OnIdle, this); }

    std::vector<Vista> viste;
    std::size_t azioniFatte = 0;
    std::size_t visteAllUltimaAzione = 0;  // the moments seen when the last action was done

private:
    void OnIdle(wxIdleEvent& evento) {
        evento.Skip();
        wxDialog* finestra = FinestraAvanzamento();
        if (!finestra) return;
        Vista vista;
        vista.titolo = finestra->GetTitle();
        vista.fase = PerNome<wxStaticText>(*finestra, "fase").GetLabel();
        vista.righe = PerNome<wxStaticText>(*finestra, "righe").GetLabel();
        vista.trascorso = PerNome<wxStaticText>(*finestra, "trascorso").GetLabel();
        vista.rimanente = PerNome<wxStaticText>(*finestra, "rimanente").GetLabel();
        vista.pulsante = PerId<wxButton>(*finestra, wxID_CANCEL).GetLabel();
        vista.annullaAttivo = PerId<wxButton>(*finestra, wxID_CANCEL).IsEnabled();
        vista.barra = PerNome<wxGauge>(*finestra, "avanzamento").GetValue();
        vista.dialogoAttivo = dialogo.IsEnabled();
        viste.push_back(vista);
        if (azioniFatte < azioni.size() && azioni[azioniFatte].quando(vista)) {
            azioni[azioniFatte++].fai(*finestra);
            visteAllUltimaAzione = viste.size();
        }
    }

    wxWindow& dialogo;
    std::vector<Azione> azioni;
};

bool CopiaIniziata(const Vista& vista) {
    return vista.fase.StartsWith("Copia:") && vista.barra > 0;
}

bool Sempre(const Vista&) {
    return true;
}

void Tasto(wxDialog& finestra, int codice) {
    wxKeyEvent tasto(wxEVT_CHAR_HOOK);
    tasto.m_keyCode = codice;
    tasto.SetEventObject(&finestra);
    finestra.GetEventHandler()->ProcessEvent(tasto);
}

void ClicAnnulla(wxDialog& finestra) {
    wxButton& annulla = PerId<wxButton>(finestra, wxID_CANCEL);
    wxCommandEvent clic(wxEVT_BUTTON, wxID_CANCEL);
    clic.SetEventObject(&annulla);
    annulla.GetEventHandler()->ProcessEvent(clic);
}

// The distinct steps shown, in their order.
std::vector<wxString> Fasi(const std::vector<Vista>& viste) {
    std::vector<wxString> fasi;
    for (const Vista& vista : viste)
        if (fasi.empty() || fasi.back() != vista.fase) fasi.push_back(vista.fase);
    return fasi;
}

struct ModoDiFermare {
    const char* nome;
    std::vector<OsservaAvanzamento::Azione> azioni;
};

// Runs stopped in the middle, once copying has begun, by each way a user
// has: neither archive changes, the dialog answers again, and its next
// "Procedi" imports, with the progress window telling each step.
TEST_F(DialogoImportazione, AProgressWindowTellsTheRunAndStopsItWithNeitherArchiveChanged) {
    const importtest::ArchivePair archivi("");
    campione::RiempiOlmero(archivi.OlmeroPath(), campione::Quantita::Piccola(),
                           testsupport::TestUser, testsupport::TestPassword);
    const importtest::ArchiveContent sorgente = importtest::ReadArchive(archivi.OlmeroPath());
    const importtest::ArchiveContent prima = importtest::ReadArchive(archivi.VareskoPath());
    CampoOlmero(*dialogo).SetValue(archivi.OlmeroFolder());
    CampoVaresko(*dialogo).SetValue(archivi.VareskoFolder());
    dialogo->Show();  // only a shown window is disabled under the progress window

    const ModoDiFermare modi[] = {
        // Return and space do nothing; the next moment, Esc stops.
        {"Esc",
         {{CopiaIniziata,
           [](wxDialog& finestra) {
               for (int codice : {WXK_RETURN, WXK_NUMPAD_ENTER, WXK_SPACE}) Tasto(finestra, codice);
           }},
          {Sempre, [](wxDialog& finestra) { Tasto(finestra, WXK_ESCAPE); }}}},
        {"close box", {{CopiaIniziata, [](wxDialog& finestra) { finestra.Close(); }}}},
        {"Annulla", {{CopiaIniziata, ClicAnnulla}}},
    };
    for (const ModoDiFermare& modo : modi) {
        SCOPED_TRACE(modo.nome);
        OsservaAvanzamento osserva(*dialogo, modo.azioni);
        {
            FinestreAttese finestre;
            finestre.Aggiungi(InfoAtteso(QVImport::MessaggioImportazioneInterrotta));
            Premi(IdProcedi);
            finestre.CheckUnmetExpectations();
        }
        // The run stopped at the stop, before it told anything more.
        EXPECT_EQ(modo.azioni.size(), osserva.azioniFatte);
        EXPECT_EQ(osserva.visteAllUltimaAzione, osserva.viste.size());
        EXPECT_EQ(nullptr, FinestraAvanzamento());
        EXPECT_TRUE(dialogo->IsEnabled());
        EXPECT_EQ("",
                  importtest::Differences(prima, importtest::ReadArchive(archivi.VareskoPath())));
        EXPECT_EQ("",
                  importtest::Differences(sorgente, importtest::ReadArchive(archivi.OlmeroPath())));
    }

    std::vector<QVImport::TabellaCopiata> copiate;
    std::vector<wxString> fasiAttese = {"Apertura degli archivi",
                                        "Svuotamento delle tabelle di Varesko",
                                        "Conteggio delle righe da copiare"};
    for (const importtest::CopiedTable& tabella : importtest::ExpectedCopiedRows(sorgente)) {
        copiate.push_back({tabella.table, tabella.title, tabella.rows});
        fasiAttese.push_back("Copia: " + wxString::FromUTF8(tabella.title));
    }
    fasiAttese.push_back(wxString::FromUTF8(
        "Conferma delle modifiche: l'importazione non può più essere annullata"));
    OsservaAvanzamento osserva(*dialogo);
    {
        FinestreAttese finestre;
        finestre.Aggiungi(InfoAtteso(QVImport::MessaggioImportazioneCompletata(copiate)));
        Premi(IdProcedi);
        finestre.CheckUnmetExpectations();
    }
    EXPECT_EQ(fasiAttese, Fasi(osserva.viste));
    for (const Vista& vista : osserva.viste) {
        SCOPED_TRACE(vista.fase + " " + vista.righe);
        EXPECT_EQ("Importazione in corso", vista.titolo);
        EXPECT_EQ("Annulla", vista.pulsante);
        EXPECT_FALSE(vista.dialogoAttivo);
        EXPECT_TRUE(vista.trascorso.StartsWith("Tempo trascorso: 0:")) << vista.trascorso;
        const bool conferma = vista.fase.StartsWith("Conferma");
        EXPECT_EQ(!conferma, vista.annullaAttivo);
        EXPECT_EQ(conferma, vista.rimanente.empty()) << vista.rimanente;
        EXPECT_EQ(vista.fase.StartsWith("Copia:"), vista.righe.StartsWith("Righe copiate: "));
    }
    // The last moment of each table shows all its rows.
    for (std::size_t indice = 0; indice + 1 < osserva.viste.size(); ++indice) {
        const Vista& vista = osserva.viste[indice];
        if (!vista.fase.StartsWith("Copia:") || osserva.viste[indice + 1].fase == vista.fase)
            continue;
        const wxString totale = vista.righe.AfterLast(' ');
        EXPECT_EQ("Righe copiate: " + totale + " di " + totale, vista.righe) << vista.fase;
    }
    EXPECT_EQ(1000, osserva.viste.back().barra);
    EXPECT_EQ("", importtest::Differences(importtest::ExpectedDestination(sorgente, prima),
                                          importtest::ReadArchive(archivi.VareskoPath())));
}
#endif

}  // namespace

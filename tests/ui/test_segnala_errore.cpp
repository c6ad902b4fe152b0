// An exception that leaves an event handler ends the program through the
// error window. Each case runs in a child process, which must end with
// exit status 3 after showing the expected description.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "fbclient/ibpp.h"
#include "import/detail/descrizione_valore.h"
#include "import/luogo_errore.h"
#include "import/rifiuti_righe.h"
#include "qvdb/errors.h"
#include "tests/ui/controlli.h"
#include "tests/ui/finestre_attese.h"
#include "ui/detail/dlg_mostra_errore.h"
#include "ui/detail/versione_programma.h"
#include "ui/messaggi.h"

namespace {

// An event handler of an event table, like the program's own.
class GestoreCheLancia : public wxEvtHandler {
public:
    explicit GestoreCheLancia(std::function<void()> lancia) : lancia(std::move(lancia)) {}
    void OnPulsante(wxCommandEvent&) { lancia(); }

private:
    std::function<void()> lancia;
    wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(GestoreCheLancia, wxEvtHandler)
    EVT_BUTTON(wxID_ANY, GestoreCheLancia::OnPulsante)
wxEND_EVENT_TABLE();
// clang-format on

// Answers the error window with the given code once its initialisation has
// shown the description. A child whose window shows anything else ends with
// another status and says why.
class FinestraErroreAttesa : public wxExpectModalBase<CDlgMostraErrore, FinestraErroreAttesa> {
public:
    FinestraErroreAttesa(const wxString& descrizione, int risposta,
                         const wxString& completa = wxString())
        : descrizione(descrizione), risposta(risposta), completa(completa) {}

protected:
    int OnInvoked(CDlgMostraErrore* finestra) const override {
        finestra->InitDialog();
        const wxString mostrato = PerNome<wxTextCtrl>(*finestra, "text").GetValue();
        const wxString copiato = completa.empty() ? descrizione : completa;
        if (mostrato != descrizione || finestra->DescrizioneDaCopiare() != copiato ||
            finestra->GetTitle() != TitoloApplicazione || finestra->GetId() != 10321) {
            std::fprintf(stderr, "error window: id %d, title [%s], text [%s]\n", finestra->GetId(),
                         finestra->GetTitle().utf8_str().data(), mostrato.utf8_str().data());
            std::_Exit(4);
        }
        return risposta;
    }

private:
    wxString descrizione;
    int risposta;
    wxString completa;  // what "Copia" copies, when not the text shown
};

CDataErrorException ErroreDati(int32_t codiceMotore) {
    return CDataErrorException(
        IBPP::SQLException("Statement::Execute", "engine message", codiceMotore, -902));
}

struct Caso {
    const char* descrizione;
    std::function<void()> lancia;
    const char* mostratoUtf8;             // nullptr: the exception's own text
    int risposta;                         // Chiudi (wxID_OK) or the close box (wxID_CANCEL)
    const char* paragrafoUtf8 = nullptr;  // the paragraph above the technical details
};

// Connections the engine refuses: the archive is not reachable.
std::string Irraggiungibile(const std::string& archivio) {
    return archivio +
           " non è raggiungibile: Firebird non ha trovato un motore che lo apra. Se la cartella "
           "degli archivi è in rete, anche attraverso una lettera di unità collegata alla rete, "
           "Firebird non la apre: eseguire questo programma sul computer che contiene gli "
           "archivi, oppure copiare gli archivi su un disco di questo computer. Altrimenti su "
           "questo computer non è in funzione il motore di Firebird che apre gli archivi: "
           "verificare che Varesko apra i propri archivi e ripetere l'importazione.";
}
const std::string ArchivioIrraggiungibile = Irraggiungibile("L'archivio");
const std::string VareskoIrraggiungibile = Irraggiungibile("L'archivio di Varesko");

const char* const TestoErroreDati = "engine message\n\nORIGIN: Statement::Execute";

// An error of the import run with its place, raised as the run raises it.
template <typename Errore>
void LanciaNelLuogo(const Errore& errore, const QVImport::LuogoErrore& luogo) {
    try {
        throw errore;
    } catch (const std::exception& causa) {
        throw QVImport::CImportazioneException(causa, luogo);
    }
}

QVImport::LuogoErrore Riga() {
    QVImport::LuogoErrore luogo = QVImport::LuogoTabella(QVImport::Archivio::Olmero, "TAB_IVA",
                                                         QVImport::TipoIstruzione::Sconosciuta);
    luogo.colonna = "ESCLUSO_RIT_ACCONTO";
    luogo.colonnaChiave = "ID_TAB_IVA";
    luogo.valoreChiave = wxString::FromUTF8("'citt\xC3\xA0'");
    return luogo;
}

const Caso Casi[] = {
    {"connection failure", [] { throw ErroreDati(335544721); },
     "Impossibile connettersi al server\n\nengine message\n\nORIGIN: Statement::Execute", wxID_OK,
     ArchivioIrraggiungibile.c_str()},
    {"other data error", [] { throw ErroreDati(335544665); }, TestoErroreDati, wxID_CANCEL},
    {"client library exception",
     [] { throw IBPP::LogicException("Statement::Prepare", "no database"); }, nullptr, wxID_OK},
    {"value conversion",
     [] {
         throw std::runtime_error("Variant::GetAsBool() called with a wrong internal string value");
     },
     "Variant::GetAsBool() called with a wrong internal string value", wxID_CANCEL},
    {"text in another charset", [] { throw std::runtime_error("citt\xE0"); }, "citt\xC3\xA0",
     wxID_OK},
    // Errors of the import run: their own description, then the place.
    {"connection failure of the run",
     [] {
         LanciaNelLuogo(ErroreDati(335544721),
                        QVImport::LuogoTabella(QVImport::Archivio::Varesko, ""));
     },
     "Impossibile connettersi al server\n\nengine message\n\nORIGIN: Statement::Execute\n\n"
     "Archivio: Varesko",
     wxID_OK, VareskoIrraggiungibile.c_str()},
    {"value refused in a row",
     [] { LanciaNelLuogo(std::runtime_error("Variant::GetAsBool() failed"), Riga()); },
     "Variant::GetAsBool() failed\n\nArchivio: Olmero\nTabella: TAB_IVA\n"
     "Riga: ID_TAB_IVA = 'citt\xC3\xA0'\nColonna: ESCLUSO_RIT_ACCONTO",
     wxID_CANCEL},
};

wxString Atteso(const Caso& caso) {
    if (caso.paragrafoUtf8)
        return wxString::FromUTF8(caso.paragrafoUtf8) +
               "\n\nDettagli tecnici, per l'assistenza\nVersione del programma: " +
               VersioneProgramma() + "\n\n" + wxString::FromUTF8(caso.mostratoUtf8);
    if (caso.mostratoUtf8) return wxString::FromUTF8(caso.mostratoUtf8);
    try {
        caso.lancia();
    } catch (const std::exception& errore) {
        return wxString::FromUTF8(errore.what());
    }
    return wxString();
}

TEST(SegnalaErrore, AnExceptionFromAHandlerShowsTheErrorWindowAndExitsWith3) {
    for (const Caso& caso : Casi) {
        SCOPED_TRACE(caso.descrizione);
        EXPECT_EXIT(
            {
                GestoreCheLancia gestore(caso.lancia);
                FinestreAttese finestre;
                finestre.Aggiungi(FinestraErroreAttesa(Atteso(caso), caso.risposta));
                wxCommandEvent click(wxEVT_BUTTON, 1);
                gestore.ProcessEvent(click);
            },
            testing::ExitedWithCode(3), "");
    }
}

// The refusals of an import run: the window lists the first few hundred,
// "Copia" copies them all.
TEST(SegnalaErrore, TheRefusalsOfARunAreListedTheFirstHundredsShownAndAllCopied) {
    QVImport::RifiutiRighe rifiuti;
    for (int riga = 1; riga <= 301; ++riga) {
        QVImport::RifiutoRiga rifiuto;
        rifiuto.tabella = "CLI_FOR";
        rifiuto.titolo = "Clienti e fornitori";
        rifiuto.colonnaChiave = "ID_CLI_FOR";
        rifiuto.valoreChiave = wxString::Format("%d", riga);
        rifiuto.colonna = "ANNULLATO";
        rifiuto.valore = "NULL";
        rifiuto.motivo = "Variant::GetAsBool() called with a wrong internal string value";
        rifiuti.Aggiungi(rifiuto);
    }
    const wxString mostrati = QVImport::DescriviRifiuti(rifiuti, 300);
    const wxString tutti = QVImport::DescriviRifiuti(rifiuti, 301);
    ASSERT_NE(mostrati, tutti);
    EXPECT_EXIT(
        {
            GestoreCheLancia gestore([&] { throw QVImport::CRifiutiRigheException(rifiuti); });
            FinestreAttese finestre;
            finestre.Aggiungi(FinestraErroreAttesa(mostrati, wxID_OK, tutti));
            wxCommandEvent click(wxEVT_BUTTON, 1);
            gestore.ProcessEvent(click);
        },
        testing::ExitedWithCode(3), "");
}

// GTK shows nothing of a text that holds a zero byte: a value read with one,
// in a refusal or as the key of a row where an error happened, is shown with
// its control characters escaped.
TEST(SegnalaErrore, AValueHoldingAZeroByteIsShownEscapedInANonEmptyWindow) {
    QVDB::Variant conZero;
    conZero.SetString(std::string("A\0\x1B"
                                  "B",
                                  4),
                      false);
    QVImport::RifiutoRiga rifiuto;
    rifiuto.tabella = "MAGAZZINO";
    rifiuto.titolo = "Articoli";
    rifiuto.colonnaChiave = "CODICE";
    rifiuto.valoreChiave = QVImport::DescriviValore(conZero);
    rifiuto.colonna = "DESCRIZIONE";
    rifiuto.valore = QVImport::DescriviValore(conZero);
    rifiuto.motivo = "string right truncation";
    QVImport::RifiutiRighe rifiuti;
    rifiuti.Aggiungi(rifiuto);
    const wxString elenco = QVImport::DescriviRifiuti(rifiuti, 1);
    ASSERT_NE(wxString::npos, elenco.find("CODICE = 'A\\0\\x1BB'")) << elenco;

    QVImport::LuogoErrore luogo = QVImport::LuogoTabella(QVImport::Archivio::Varesko, "MAGAZZINO");
    luogo.colonnaChiave = "CODICE";
    luogo.valoreChiave = QVImport::DescriviValore(conZero);
    // Made in a handler, as the run makes it: the error is the nested one.
    const QVImport::CImportazioneException errore = [&] {
        try {
            throw std::runtime_error("I/O error");
        } catch (const std::exception& causa) {
            return QVImport::CImportazioneException(causa, luogo);
        }
    }();
    const struct {
        std::function<void()> lancia;
        wxString mostrato;
    } casi[] = {
        {[&] { throw QVImport::CRifiutiRigheException(rifiuti); }, elenco},
        {[&] { throw errore; },
         "I/O error\n\nArchivio: Varesko\nTabella: MAGAZZINO\nRiga: CODICE = 'A\\0\\x1BB'"},
    };
    for (const auto& caso : casi) {
        EXPECT_EXIT(
            {
                GestoreCheLancia gestore(caso.lancia);
                FinestreAttese finestre;
                finestre.Aggiungi(FinestraErroreAttesa(caso.mostrato, wxID_OK));
                wxCommandEvent click(wxEVT_BUTTON, 1);
                gestore.ProcessEvent(click);
            },
            testing::ExitedWithCode(3), "");
    }
}

// An exception that escapes the event processing without passing the
// handler guard (a handler bound to a function) reaches the loop's guard.
TEST(SegnalaErrore, AnExceptionEscapingTheEventProcessingIsReportedToo) {
    EXPECT_EXIT(
        {
            wxEvtHandler gestore;
            gestore.Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
                throw std::logic_error("A transaction is already started");
            });
            FinestreAttese finestre;
            finestre.Aggiungi(FinestraErroreAttesa("A transaction is already started", wxID_OK));
            wxCommandEvent click(wxEVT_BUTTON, 1);
            gestore.SafelyProcessEvent(click);
        },
        testing::ExitedWithCode(3), "");
}

TEST(SegnalaErrore, ExceptionsOfOtherTypesPassBothGuards) {
    FinestreAttese finestre;  // no window expected
    GestoreCheLancia gestore([] { throw 42; });
    wxCommandEvent click(wxEVT_BUTTON, 1);
    EXPECT_THROW(gestore.ProcessEvent(click), int);
    try {
        throw 42;
    } catch (...) {
        EXPECT_THROW(wxTheApp->OnExceptionInMainLoop(), int);
    }
    finestre.CheckUnmetExpectations();
}

}  // namespace

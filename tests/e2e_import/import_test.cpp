// The import as a user runs it: "Procedi" in the dialog of the real program,
// then what the user sees and what the archives hold afterwards. Every
// connection of this process to an archive is closed before the program
// starts (one process at a time holds a database file) and opened again
// once it no longer holds the files.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support/ambiente_italiano.h"
#include "tests/e2e_support/finestra_errore.h"
#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/programma_installato.h"
#include "tests/e2e_support/utente.h"
#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/archive_variants.h"
#include "tests/import/expected_destination.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace {

using importtest::ArchiveContent;
using importtest::ArchivePair;
using importtest::Differences;
using importtest::ExpectedDestination;
using importtest::ReadArchive;
using importtest::ReplacedOnce;
using importtest::Schemas;
using importtest::SourceFile;

// The program on a pair of archives, with the user in front of it.
struct Sessione {
    explicit Sessione(const ArchivePair& archivi,
                      const std::map<std::string, std::string>& ambiente = {})
        : programma(
              Installazione().Avvia(archivi.OlmeroFolder(), archivi.VareskoFolder(), ambiente)),
          utente(finestre, *programma) {}

    FinestreX finestre;
    std::unique_ptr<Programma> programma;
    Utente utente;
};

struct Sorgente {
    const char* nome;
    std::function<void(const std::string& percorsoOlmero)> riempi;  // on the Olmero schema
};

class ImportazioneCompleta : public testing::TestWithParam<Sorgente> {};

// On an Italian desktop, whose numbers have a decimal comma: every value
// still arrives as it was.
TEST_P(ImportazioneCompleta, EndsWithTheSuccessMessageAndTheDestinationAsTheRulesMakeIt) {
    const ArchivePair archivi("");
    GetParam().riempi(archivi.OlmeroPath());
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi, AmbienteItaliano());

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
    EXPECT_EQ(importtest::ExpectedSuccessMessage(sorgente),
              sessione.utente.LeggiMessaggio(esito.id));
    ASSERT_TRUE(sessione.utente.Conferma(esito.id));

    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    EXPECT_EQ(
        "", Differences(ExpectedDestination(sorgente, prima), ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

INSTANTIATE_TEST_SUITE_P(
    Sorgenti, ImportazioneCompleta,
    testing::Values(Sorgente{"Casi",
                             [](const std::string& percorso) {
                                 testsupport::RunIsql(percorso,
                                                      SourceFile("tests/import/olmero_casi.sql"));
                             }},
                    Sorgente{"ArchivioCampione",
                             [](const std::string& percorso) {
                                 campione::RiempiOlmero(percorso, campione::Quantita::Piccola(),
                                                        testsupport::TestUser,
                                                        testsupport::TestPassword);
                             }}),
    [](const testing::TestParamInfo<Sorgente>& info) { return std::string(info.param.nome); });

struct DestinazioneNonVuota {
    const char* nome;
    const char* riga;
};

class Rifiuto : public testing::TestWithParam<DestinazioneNonVuota> {};

// On a refusal the program disconnects both archives before its message, so
// the test may open them while the message and then the dialog wait.
TEST_P(Rifiuto, LeavesTheDestinationAloneAndASecondProcediAfterEmptyingItImports) {
    const ArchivePair archivi(SourceFile("tests/import/olmero_casi.sql"),
                              SourceFile("tools/schema/varesko_seed.sql") + GetParam().riga);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra rifiuto = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, rifiuto.tipo) << sessione.utente.Racconta(rifiuto);
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    ASSERT_TRUE(sessione.utente.Conferma(rifiuto.id));
    ASSERT_TRUE(sessione.utente.Dialogo()) << "the dialog closed after the refusal";
    EXPECT_FALSE(sessione.programma->Uscita());

    testsupport::RunIsql(archivi.VareskoPath(), "DELETE FROM CLI_FOR; DELETE FROM MAGAZZINO;");
    const ArchiveContent svuotata = ReadArchive(archivi.VareskoPath());
    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
    ASSERT_TRUE(sessione.utente.Conferma(esito.id));

    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    EXPECT_EQ("", Differences(ExpectedDestination(sorgente, svuotata),
                              ReadArchive(archivi.VareskoPath())));
}

INSTANTIATE_TEST_SUITE_P(
    Destinazioni, Rifiuto,
    testing::Values(
        DestinazioneNonVuota{"UnCliente", "INSERT INTO CLI_FOR (ID_CLI_FOR) VALUES (1);"},
        DestinazioneNonVuota{"UnArticolo", "INSERT INTO MAGAZZINO (CODICE) VALUES ('A1');"}),
    [](const testing::TestParamInfo<DestinazioneNonVuota>& info) {
        return std::string(info.param.nome);
    });

// The "date time" texts of a copy made between the two moments, as an
// Italian desktop writes them: day/month/year, then the 24-hour time.
std::set<std::string> MomentiItaliani(std::time_t inizio, std::time_t fine) {
    std::set<std::string> momenti;
    for (std::time_t t = inizio; t <= fine; ++t) {
        char testo[32];
        std::strftime(testo, sizeof testo, "%d/%m/%Y %H:%M:%S", std::localtime(&t));
        momenti.insert(testo);
    }
    return momenti;
}

// Values refused in three tables, by two rules and by the destination: one
// error window tells them all, and neither archive keeps anything of the
// run, generators included. The copied header is dated as the user's
// desktop, Italian here, writes dates.
TEST(Rifiuti, ValuesRefusedInThreeTablesAreAllToldInOneErrorWindowAndNothingIsKept) {
    Schemas schemi;
    schemi.olmero =
        ReplacedOnce(schemi.olmero, "\n  CITTA VARCHAR(60),", "\n  CITTA VARCHAR(100),");
    schemi.olmero = ReplacedOnce(
        schemi.olmero, "CREATE TABLE STAMPA_PERSONALIZZATA2 (\n  ID INTEGER NOT NULL PRIMARY KEY,",
        "CREATE TABLE STAMPA_PERSONALIZZATA2 (\n  ID INTEGER,");
    const ArchivePair archivi(
        SourceFile("tests/import/olmero_casi.sql") +
            "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, ESCLUSO_RIT_ACCONTO) "
            "VALUES (23, 'IVA 4%', 4, NULL);\n"
            "UPDATE CLI_FOR SET CITTA = '" +
            std::string(75, 'c') +
            "' WHERE ID_CLI_FOR = 12;\n"
            "INSERT INTO STAMPA_PERSONALIZZATA2 (ID, TIPO_DOCUMENTO) VALUES (NULL, 1);\n",
        SourceFile("tools/schema/varesko_seed.sql"), "archivi", schemi);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    // The clean-up empties these tables first: after the failure they are full.
    for (const char* tabella : {"TAB_IVA", "TAB_COND_PAG", "TAB_PRODUTTORI", "TAB_VETTORI",
                                "STAMPA_PERSONALIZZATA", "STAMPA_PERSONALIZZATA2"})
        ASSERT_FALSE(prima.tables.at(tabella).rows.empty()) << tabella;
    Sessione sessione(archivi, AmbienteItaliano());

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Errore, esito.tipo) << sessione.utente.Racconta(esito);
    FinestraErrore errore(sessione.finestre, *sessione.programma, esito.id);
    const std::time_t inizio = std::time(nullptr);
    const auto copiato = errore.Copia();
    const std::time_t fine = std::time(nullptr);
    ASSERT_TRUE(copiato) << "nothing on the clipboard after Copia";
    const std::string intestazione = std::string(TitoloApplicazione) + " - MESSAGGIO DI ERRORE - ";
    ASSERT_EQ(0u, IntestazioneCopiata(*copiato).rfind(intestazione, 0)) << *copiato;
    EXPECT_EQ(1u, MomentiItaliani(inizio, fine)
                      .count(IntestazioneCopiata(*copiato).substr(intestazione.size())))
        << *copiato;
    const std::string descrizione = DescrizioneCopiata(*copiato);
    for (const char* parte : {
             "Rifiuti per tabella (in tutto 3):",
             "\nTAB_IVA (Aliquote IVA)\n"
             "- Riga ID_TAB_IVA = 23, colonna ESCLUSO_RIT_ACCONTO, valore letto in Olmero: NULL\n"
             "  Il campo Sì/No è vuoto: Varesko accetta solo T (sì) o F (no).\n"
             "  Rifiutato dalla regola di importazione: Variant::GetAsBool() called with a wrong "
             "internal string value",
             "\nCLI_FOR (Clienti e fornitori)\n"
             "- Riga ID_CLI_FOR = 12, colonna CITTA, valore letto in Olmero: 'cccccccccc",
             "...' (75 caratteri)\n"
             "  Il testo è lungo 75 caratteri, ma la colonna di Varesko ne accetta al massimo 60.\n"
             "  Rifiutato da Varesko (INSERT): ",
             "string right truncation",
             "\nSTAMPA_PERSONALIZZATA2 (Stampe personalizzate: inizio e fine delle righe)\n"
             "- Riga ID = NULL, colonna ID, valore letto in Olmero: NULL\n"
             "  Il codice identificativo è vuoto: Varesko richiede un numero intero.\n"
             "  Rifiutato dalla regola di importazione: Attempt to convert a null variant to "
             "another type",
         })
        EXPECT_NE(std::string::npos, descrizione.find(parte)) << parte << "\n---\n" << descrizione;
    ASSERT_TRUE(errore.Chiudi());

    EXPECT_EQ(UscitaDopoErrore, sessione.programma->AttendiUscita());
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

// Archives shaped as real installations shape them (archive_variants.h): the
// import ends with its message and every chosen value arrived as the same
// value; or the error window says why, the program ends with status 3 and
// both archives are as they were.
class VariantiDiArchivio : public testing::TestWithParam<importtest::ArchiveVariant> {};

TEST_P(VariantiDiArchivio, CarryEveryValueOrShowTheErrorLeavingBothArchivesAsTheyWere) {
    const importtest::ArchiveVariant& variante = GetParam();
    const ArchivePair archivi(variante.olmeroRows, SourceFile("tools/schema/varesko_seed.sql"),
                              "archivi", variante.schemas);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    if (variante.error.empty()) {
        ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
        ASSERT_TRUE(sessione.utente.Conferma(esito.id));
        EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
        EXPECT_EQ("", importtest::MissedValues(archivi.VareskoPath(), variante.expected));
    } else {
        ASSERT_EQ(TipoFinestra::Errore, esito.tipo) << sessione.utente.Racconta(esito);
        FinestraErrore errore(sessione.finestre, *sessione.programma, esito.id);
        const auto copiato = errore.Copia();
        ASSERT_TRUE(copiato) << "nothing on the clipboard after Copia";
        EXPECT_NE(std::string::npos, DescrizioneCopiata(*copiato).find(variante.error)) << *copiato;
        ASSERT_TRUE(errore.Chiudi());
        EXPECT_EQ(UscitaDopoErrore, sessione.programma->AttendiUscita());
        EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    }
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

INSTANTIATE_TEST_SUITE_P(Archivi, VariantiDiArchivio,
                         testing::ValuesIn(importtest::ArchiveVariants()),
                         [](const testing::TestParamInfo<importtest::ArchiveVariant>& info) {
                             return info.param.name;
                         });

}  // namespace

namespace {

const char* const TitoloAvanzamento = "Importazione in corso";

// A source large enough for a run of some seconds, which the user watches
// and then stops with Esc; then a second run, stopped by the progress
// window's close box. The close box and a key of the dialog under the
// progress window, and Return and space typed to the progress window, do
// nothing meanwhile. The program disconnects both archives before
// its message, so the test reads them while the dialog waits.
TEST(Avanzamento, IsRedrawnWhileTheRunWorksAndEscOrItsCloseBoxStopsItWithNothingWritten) {
    const ArchivePair archivi("");
    campione::RiempiOlmero(archivi.OlmeroPath(), campione::Quantita::Scala(60),
                           testsupport::TestUser, testsupport::TestPassword);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);
    const pid_t pid = sessione.programma->Pid();

    const auto attendiAvanzamento = [&] {
        std::optional<Window> avanzamento;
        AttendiFinche(
            [&] {
                return (avanzamento = sessione.finestre.Cerca(pid, TitoloAvanzamento)) ||
                       sessione.programma->Uscita();
            },
            AttesaFinestra);
        return avanzamento;
    };
    // The message that tells the stop, read while both archives are closed.
    const auto controllaInterruzione = [&] {
        const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
        ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
        EXPECT_FALSE(sessione.finestre.Cerca(pid, TitoloAvanzamento));
        EXPECT_EQ(
            "L'importazione è stata interrotta: gli archivi di Olmero e di Varesko non sono "
            "stati modificati.",
            sessione.utente.LeggiMessaggio(esito.id));
        EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
        EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
        ASSERT_TRUE(sessione.utente.Conferma(esito.id));
        EXPECT_TRUE(sessione.utente.Dialogo()) << "the dialog closed after the stop";
        EXPECT_FALSE(sessione.programma->Uscita());
    };

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const std::optional<Window> avanzamento = attendiAvanzamento();
    ASSERT_TRUE(avanzamento) << "no progress window";
    // Three different pictures one after the other: the time and the bar move.
    std::string immagine = sessione.finestre.Immagine(*avanzamento);
    for (int ridisegno = 0; ridisegno < 2; ++ridisegno) {
        ASSERT_TRUE(AttendiFinche(
            [&] {
                const std::string nuova = sessione.finestre.Immagine(*avanzamento);
                if (nuova.empty() || nuova == immagine) return false;
                immagine = nuova;
                return true;
            },
            AttesaFinestra))
            << "the progress window was not redrawn";
    }

    // Neither the dialog under it nor a stray key in it does anything.
    const std::optional<Window> dialogo = sessione.utente.Dialogo();
    ASSERT_TRUE(dialogo);
    sessione.finestre.Chiudi(*dialogo);
    ASSERT_TRUE(sessione.finestre.Premi(*dialogo, {"space"}));
    ASSERT_TRUE(sessione.finestre.Premi(*avanzamento, {"Return", "space", "KP_Enter"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(std::vector<Window>{*avanzamento}, sessione.finestre.Elenco(pid, TitoloAvanzamento))
        << "the run ended on Return or space";
    EXPECT_EQ(std::vector<Window>{*dialogo}, sessione.finestre.Elenco(pid, TitoloDialogo));
    EXPECT_FALSE(sessione.finestre.Cerca(pid, TitoloApplicazione));

    ASSERT_TRUE(sessione.finestre.Premi(*avanzamento, {"Escape"}));
    controllaInterruzione();

    // "Procedi" has the focus again, and starts a run that the close box of
    // its progress window stops.
    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const std::optional<Window> ancora = attendiAvanzamento();
    ASSERT_TRUE(ancora) << "no progress window for the second run";
    sessione.finestre.Chiudi(*ancora);
    controllaInterruzione();

    sessione.finestre.Chiudi(*dialogo);
    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
}

}  // namespace

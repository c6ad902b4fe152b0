// The Windows program as a user runs it on a Varesko installation with the
// embedded engine: the real program under wine, in Varesko's folder beside
// the client library and engine, its folders in the registry, driven through
// its windows on the test's X display as the Linux program's end-to-end
// tests drive it, with their cases and helpers; the archives, made and read
// by this machine's engine, compared by their rows before and after. A
// Windows engine and this machine's do not see each other's hold on a file:
// every file is read here only while no Windows program has it open.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support/ambiente_italiano.h"
#include "tests/e2e_support/finestra_errore.h"
#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/installazione_windows.h"
#include "tests/e2e_support/utente.h"
#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/expected_destination.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace {

using importtest::ArchiveContent;
using importtest::ArchivePair;
using importtest::Differences;
using importtest::ExpectedDestination;
using importtest::ExpectedSuccessMessage;
using importtest::ReadArchive;
using importtest::SourceFile;

const char* const TitoloAvanzamento = "Importazione in corso";

// The program on a pair of archives, with the user in front of it.
struct Sessione {
    explicit Sessione(const ArchivePair& archivi,
                      const std::map<std::string, std::string>& ambiente = {},
                      InstallazioneWindows& installazione = InstallazioneConMotore())
        : installazione(installazione),
          programma(installazione.Avvia(archivi.OlmeroFolder(), archivi.VareskoFolder(), ambiente)),
          utente(finestre, *programma) {}

    // The message box that answers "Procedi": its text, once answered with
    // OK; nullopt (and a test failure) when another window came.
    std::optional<std::string> LeggiEConferma() {
        const Finestra esito = utente.AttendiFinestra(AttesaImportazione);
        EXPECT_EQ(TipoFinestra::Messaggio, esito.tipo) << utente.Racconta(esito);
        if (esito.tipo != TipoFinestra::Messaggio) return std::nullopt;
        std::optional<std::string> testo = installazione.TestoMessaggio();
        EXPECT_TRUE(testo) << "the message box could not be read";
        EXPECT_TRUE(utente.Conferma(esito.id));
        return testo;
    }

    // The error window that answers "Procedi": the description that "Copia"
    // puts on the clipboard, then "Chiudi", which ends the program.
    std::optional<std::string> CopiaEChiudiErrore() {
        const Finestra esito = utente.AttendiFinestra(AttesaImportazione);
        EXPECT_EQ(TipoFinestra::Errore, esito.tipo) << utente.Racconta(esito);
        if (esito.tipo != TipoFinestra::Errore) return std::nullopt;
        FinestraErrore errore(finestre, *programma, esito.id);
        const std::optional<std::string> copiato = errore.Copia();
        EXPECT_TRUE(copiato) << "nothing on the clipboard after Copia";
        EXPECT_TRUE(errore.Chiudi());
        EXPECT_EQ(UscitaDopoErrore, programma->AttendiUscita());
        return copiato;
    }

    InstallazioneWindows& installazione;
    FinestreX finestre;
    std::unique_ptr<Programma> programma;
    Utente utente;
};

std::string Casi() {
    return SourceFile("tests/import/olmero_casi.sql");
}

struct Sorgente {
    const char* nome;
    void (*riempi)(const std::string& percorsoOlmero);  // on the Olmero schema
    const char* cartella;
};

class ImportazioneCompleta : public testing::TestWithParam<Sorgente> {};

// On an Italian desktop, whose numbers have a decimal comma: every value
// still arrives as it was, and the message counts each table's rows.
TEST_P(ImportazioneCompleta, EndsWithTheSuccessMessageAndTheDestinationAsTheRulesMakeIt) {
    const ArchivePair archivi("", SourceFile("tools/schema/varesko_seed.sql"), GetParam().cartella);
    GetParam().riempi(archivi.OlmeroPath());
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi, AmbienteItaliano());

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    EXPECT_EQ(ExpectedSuccessMessage(sorgente), sessione.LeggiEConferma());

    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    EXPECT_EQ(
        "", Differences(ExpectedDestination(sorgente, prima), ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

INSTANTIATE_TEST_SUITE_P(
    Sorgenti, ImportazioneCompleta,
    testing::Values(
        Sorgente{"Casi",
                 [](const std::string& percorso) { testsupport::RunIsql(percorso, Casi()); },
                 "archivi"},
        Sorgente{"ArchivioCampione",
                 [](const std::string& percorso) {
                     campione::RiempiOlmero(percorso, campione::Quantita::Piccola(),
                                            testsupport::TestUser, testsupport::TestPassword);
                 },
                 "archivi"},
        // Both folders under one with an accented letter and an
        // apostrophe, which the registry holds as UTF-16.
        Sorgente{"CartelleConAccentoEApostrofo",
                 [](const std::string& percorso) { testsupport::RunIsql(percorso, Casi()); },
                 "città d'arte"}),
    [](const testing::TestParamInfo<Sorgente>& info) { return std::string(info.param.nome); });

// A Varesko that holds a customer is refused with the archives left alone;
// the program disconnects both before its message, so the test may read
// and empty the destination while the dialog waits, and a second
// "Procedi" then imports.
TEST(Rifiuto, ANonEmptyVareskoIsLeftAloneAndASecondProcediAfterEmptyingItImports) {
    const ArchivePair archivi(Casi(), SourceFile("tools/schema/varesko_seed.sql") +
                                          "INSERT INTO CLI_FOR (ID_CLI_FOR) VALUES (1);");
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra rifiuto = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, rifiuto.tipo) << sessione.utente.Racconta(rifiuto);
    EXPECT_EQ("Impossibile procedere con l'importazione: gli archivi di Varesko non sono vuoti.",
              sessione.installazione.TestoMessaggio());
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    ASSERT_TRUE(sessione.utente.Conferma(rifiuto.id));
    ASSERT_TRUE(sessione.utente.Dialogo()) << "the dialog closed after the refusal";
    EXPECT_FALSE(sessione.programma->Uscita());

    testsupport::RunIsql(archivi.VareskoPath(), "DELETE FROM CLI_FOR;");
    const ArchiveContent svuotata = ReadArchive(archivi.VareskoPath());
    ASSERT_TRUE(sessione.utente.PremiProcedi());
    EXPECT_EQ(ExpectedSuccessMessage(sorgente), sessione.LeggiEConferma());

    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    EXPECT_EQ("", Differences(ExpectedDestination(sorgente, svuotata),
                              ReadArchive(archivi.VareskoPath())));
}

// Values refused in three tables, by two rules and by the destination: one
// error window lists them all, "Copia" puts the list on the clipboard under
// a header dated as the Italian desktop writes dates, and neither archive
// keeps anything of the run.
TEST(Rifiuti, ValuesRefusedInThreeTablesAreAllToldInOneErrorWindowAndNothingIsKept) {
    importtest::Schemas schemi;
    schemi.olmero = importtest::ReplacedOnce(schemi.olmero, "\n  CITTA VARCHAR(60),",
                                             "\n  CITTA VARCHAR(100),");
    schemi.olmero = importtest::ReplacedOnce(
        schemi.olmero, "CREATE TABLE STAMPA_PERSONALIZZATA2 (\n  ID INTEGER NOT NULL PRIMARY KEY,",
        "CREATE TABLE STAMPA_PERSONALIZZATA2 (\n  ID INTEGER,");
    const ArchivePair archivi(
        Casi() +
            "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, ESCLUSO_RIT_ACCONTO) "
            "VALUES (23, 'IVA 4%', 4, NULL);\n"
            "UPDATE CLI_FOR SET CITTA = '" +
            std::string(75, 'c') +
            "' WHERE ID_CLI_FOR = 12;\n"
            "INSERT INTO STAMPA_PERSONALIZZATA2 (ID, TIPO_DOCUMENTO) VALUES (NULL, 1);\n",
        SourceFile("tools/schema/varesko_seed.sql"), "archivi", schemi);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi, AmbienteItaliano());

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const std::time_t inizio = std::time(nullptr);
    const std::optional<std::string> copiato = sessione.CopiaEChiudiErrore();
    const std::time_t fine = std::time(nullptr);
    ASSERT_TRUE(copiato);
    const std::string intestazione = std::string(TitoloApplicazione) + " - MESSAGGIO DI ERRORE - ";
    ASSERT_EQ(0u, IntestazioneCopiata(*copiato).rfind(intestazione, 0)) << *copiato;
    EXPECT_EQ(1u, MomentiItaliani(inizio, fine)
                      .count(IntestazioneCopiata(*copiato).substr(intestazione.size())))
        << *copiato;
    const std::string descrizione = DescrizioneCopiata(*copiato);
    for (const char* parte : {
             "Valori rifiutati: 3. Per tabella, colonna e motivo:\n"
             "- TAB_IVA (Aliquote IVA), colonna ESCLUSO_RIT_ACCONTO, campo Sì/No diverso da T e "
             "F: 1\n"
             "    Riga ID_TAB_IVA = 23: DESCRIZIONE 'IVA 4%', ALIQUOTA 4\n",
             "Rifiuti per tabella (in tutto 3):",
             "\nTAB_IVA (Aliquote IVA)\n"
             "- Riga ID_TAB_IVA = 23: DESCRIZIONE 'IVA 4%', ALIQUOTA 4, colonna "
             "ESCLUSO_RIT_ACCONTO, valore letto in Olmero: NULL\n"
             "  La colonna ESCLUSO_RIT_ACCONTO è vuota in Olmero, ma è un campo Sì/No: Varesko "
             "accetta solo T (sì) o F (no). Va corretta in Olmero.\n",
             "\nCLI_FOR (Clienti e fornitori)\n"
             "- Riga ID_CLI_FOR = 12: RAGIONE_SOCIALE1 'Fratelli D'Angelo S.p.A.', NOME_ABITUALE "
             "'D'Angelo', CLI_O_FOR 'F', colonna CITTA, valore letto in Olmero: 'cccccccccc",
             "  Il testo della colonna CITTA è lungo 75 caratteri in Olmero, ma Varesko ne accetta "
             "al massimo 60. Va accorciato in Olmero.\n"
             "  Rifiutato da Varesko (INSERT): ",
             "string right truncation",
             "\nSTAMPA_PERSONALIZZATA2 (Stampe personalizzate: inizio e fine delle righe)\n"
             "- Riga n. 3 nell'ordine di lettura, senza ID: TIPO_DOCUMENTO 1, colonna ID, valore "
             "letto in Olmero: NULL\n",
         })
        EXPECT_NE(std::string::npos, descrizione.find(parte)) << parte << "\n---\n" << descrizione;

    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

// Another Windows program of Varesko's folder holding an archive open, until
// the test ends: a Windows engine's hold, which only Windows programs see.
class AltroProgramma {
public:
    explicit AltroProgramma(const std::string& archivio)
        : programma(InstallazioneConMotore().AvviaAiutante(
              "tieni_aperto.exe", {PercorsoWindows(archivio), PercorsoWindows(Segnale())})) {
        AttendiFinche([&] { return std::filesystem::exists(Segnale()) || programma->Uscita(); },
                      AttesaFinestra);
    }
    bool HaAperto() { return std::filesystem::exists(Segnale()) && !programma->Uscita(); }

private:
    std::string Segnale() const { return cartella.File("aperto"); }

    testsupport::ScratchFolder cartella;
    std::unique_ptr<Programma> programma;
};

struct ArchivioAperto {
    const char* prodotto;
    bool olmero;
};

class TenutoAperto : public testing::TestWithParam<ArchivioAperto> {};

TEST_P(TenutoAperto, TellsWhichArchiveIsInUseAndChangesNeither) {
    const ArchivePair archivi(Casi());
    const ArchiveContent olmero = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent varesko = ReadArchive(archivi.VareskoPath());
    auto altro = std::make_unique<AltroProgramma>(GetParam().olmero ? archivi.OlmeroPath()
                                                                    : archivi.VareskoPath());
    ASSERT_TRUE(altro->HaAperto());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const std::optional<std::string> copiato = sessione.CopiaEChiudiErrore();
    ASSERT_TRUE(copiato);
    const std::string prodotto = GetParam().prodotto;
    const std::string descrizione = DescrizioneCopiata(*copiato);
    EXPECT_EQ(0u, descrizione.rfind("L'archivio di " + prodotto +
                                        " è aperto in un altro programma: chiudere " + prodotto,
                                    0))
        << descrizione;
    EXPECT_NE(std::string::npos, descrizione.find("Archivio: " + prodotto)) << descrizione;
    altro.reset();

    EXPECT_EQ("", Differences(olmero, ReadArchive(archivi.OlmeroPath())));
    EXPECT_EQ("", Differences(varesko, ReadArchive(archivi.VareskoPath())));
}

INSTANTIATE_TEST_SUITE_P(Archivi, TenutoAperto,
                         testing::Values(ArchivioAperto{"Olmero", true},
                                         ArchivioAperto{"Varesko", false}),
                         [](const testing::TestParamInfo<ArchivioAperto>& info) {
                             return std::string(info.param.prodotto);
                         });

// A source large enough for a run of some seconds: Esc in the progress
// window stops it with both archives unchanged, and a second "Procedi"
// then completes.
TEST(Avanzamento, EscStopsTheRunWithNothingWrittenAndASecondProcediCompletes) {
    const ArchivePair archivi("");
    campione::Quantita quantita = campione::Quantita::Piccola();
    quantita.movimenti = 40000;
    campione::RiempiOlmero(archivi.OlmeroPath(), quantita, testsupport::TestUser,
                           testsupport::TestPassword);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);
    const pid_t pid = sessione.programma->Pid();

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    std::optional<Window> avanzamento;
    AttendiFinche(
        [&] {
            return (avanzamento = sessione.finestre.Cerca(pid, TitoloAvanzamento)) ||
                   sessione.programma->Uscita();
        },
        AttesaFinestra);
    ASSERT_TRUE(avanzamento) << "no progress window";
    ASSERT_TRUE(sessione.finestre.Premi(*avanzamento, {"Escape"}));
    EXPECT_EQ(
        "L'importazione è stata interrotta: gli archivi di Olmero e di Varesko non sono stati "
        "modificati.",
        sessione.LeggiEConferma());
    EXPECT_FALSE(sessione.finestre.Cerca(pid, TitoloAvanzamento));
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
    ASSERT_TRUE(sessione.utente.Dialogo()) << "the dialog closed after the stop";

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    EXPECT_EQ(ExpectedSuccessMessage(sorgente), sessione.LeggiEConferma());
    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    EXPECT_EQ(
        "", Differences(ExpectedDestination(sorgente, prima), ReadArchive(archivi.VareskoPath())));
}

// No client library beside the program nor anywhere Windows would look: the
// program starts as usual, and "Procedi" shows the error window whose
// paragraph says what to do, followed by the places tried.
TEST(SenzaLibreriaClient, ProcediTellsWhereTheLibraryWasLookedFor) {
    const ArchivePair archivi(Casi());
    InstallazioneWindows senzaMotore(MotoreAccanto::No);
    Sessione sessione(archivi, {}, senzaMotore);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const std::optional<std::string> copiato = sessione.CopiaEChiudiErrore();
    ASSERT_TRUE(copiato);
    const std::string descrizione = DescrizioneCopiata(*copiato);
    EXPECT_EQ(0u, descrizione.rfind("Non è stato possibile caricare la libreria di Firebird", 0))
        << descrizione;
    const std::string accanto = PercorsoWindows(senzaMotore.CartellaVaresko()) + "\\fbclient.dll: ";
    EXPECT_NE(std::string::npos, descrizione.find("fbclient.dll could not be loaded (" + accanto))
        << descrizione;
    EXPECT_NE(std::string::npos, descrizione.find("\\system32\\fbclient.dll: ")) << descrizione;
}

}  // namespace

// Wine hands TZ to the Windows C library, which reads a zone's name as UTC:
// the tests start the Windows programs without it (tools/wine.sh), and read
// this machine's local time without it as well.
int main(int argc, char** argv) {
    unsetenv("TZ");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

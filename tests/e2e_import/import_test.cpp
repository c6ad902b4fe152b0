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
    // Members are initialised in declaration order, whatever the order written here: the window
    // connection, then the started program, then the user, who holds on to both. The test must
    // have closed its own connections to the archives before this runs, because the program starts
    // here. An empty ambiente passes no extra variables.
    explicit Sessione(const ArchivePair& archivi,
                      const std::map<std::string, std::string>& ambiente = {})
        : programma(
              Installazione().Avvia(archivi.OlmeroFolder(), archivi.VareskoFolder(), ambiente)),
          utente(finestre, *programma) {}

    // Keep these three in this order. utente is built from finestre and *programma, so moving it
    // up would hand it members not yet constructed; destruction runs the other way, so utente goes
    // first and the windows last.
    FinestreX finestre;
    std::unique_ptr<Programma> programma;
    Utente utente;
};

// One way to fill an empty Olmero archive. The name becomes the suffix of the test's name, so it
// must be unique in the list and made of letters, digits and underscores, as GoogleTest requires.
struct Sorgente {
    const char* nome;
    std::function<void(const std::string& percorsoOlmero)> riempi;  // on the Olmero schema
};

// Holds no state: each case builds its own archive pair and its own program, so the cases do not
// depend on one another's order.
class ImportazioneCompleta : public testing::TestWithParam<Sorgente> {};

// On an Italian desktop, whose numbers have a decimal comma: every value
// still arrives as it was.
TEST_P(ImportazioneCompleta, EndsWithTheSuccessMessageAndTheDestinationAsTheRulesMakeIt) {
    // The pair starts with no Olmero rows of its own; the parameter's function adds them next,
    // through the path of the database file.
    const ArchivePair archivi("");
    GetParam().riempi(archivi.OlmeroPath());
    // Both archives are read before the program starts. The destination's earlier content matters
    // as much as the source, since the expected result is worked out from the two together.
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi, AmbienteItaliano());

    // Fatal on failure: with the button not pressed, the wait below would run its whole time for a
    // window that cannot come.
    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    // Must be fatal too, because the next steps use esito.id as a message window. When another
    // kind of window appears, Racconta puts its story in the failure text.
    ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
    // The expected text is computed from the source's content, so the same line serves the
    // handwritten cases and the generated sample.
    EXPECT_EQ(importtest::ExpectedSuccessMessage(sorgente),
              sessione.utente.LeggiMessaggio(esito.id));
    // The program waits on its message, so the confirmation has to come before the wait for its
    // exit.
    ASSERT_TRUE(sessione.utente.Conferma(esito.id));

    // Comes before the two reads below: the program has to be gone before this process opens the
    // database files again.
    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    // Differences returns a text that is empty when the two contents agree. Comparing it with ""
    // makes a failure print what differs instead of a bare false.
    EXPECT_EQ(
        "", Differences(ExpectedDestination(sorgente, prima), ReadArchive(archivi.VareskoPath())));
    // The import must leave its source as it found it, so the snapshot taken before the run is
    // compared with a fresh read.
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

// The two sources complement each other: a script of chosen cases, and an archive produced by the
// sample generator in its small size. The last argument turns nome into the test name in place of
// a running number.
INSTANTIATE_TEST_SUITE_P(
    Sorgenti, ImportazioneCompleta,
    testing::Values(Sorgente{"Casi",
                             [](const std::string& percorso) {
                                 testsupport::RunIsql(percorso,
                                                      SourceFile("tests/import/olmero_casi.sql"));
                             }},
                    Sorgente{"ArchivioCampione",
                             [](const std::string& percorso) {
                                 // Same generator as the progress test below, which asks for a
                                 // much larger quantity to get a run that lasts long enough to be
                                 // stopped.
                                 campione::RiempiOlmero(percorso, campione::Quantita::Piccola(),
                                                        testsupport::TestUser,
                                                        testsupport::TestPassword);
                             }}),
    [](const testing::TestParamInfo<Sorgente>& info) { return std::string(info.param.nome); });

// One reason for the import to refuse: riga is a whole SQL statement, semicolon included, because
// it is appended to the seed script as it stands.
struct DestinazioneNonVuota {
    const char* nome;
    const char* riga;
};

// Stateless as well; the parameter alone decides which table of the destination already holds a
// row.
class Rifiuto : public testing::TestWithParam<DestinazioneNonVuota> {};

// On a refusal the program disconnects both archives before its message, so
// the test may open them while the message and then the dialog wait.
TEST_P(Rifiuto, LeavesTheDestinationAloneAndASecondProcediAfterEmptyingItImports) {
    // The destination is the ordinary seed plus the one row of the parameter, so that row is what
    // separates a refused run from an accepted one.
    const ArchivePair archivi(SourceFile("tests/import/olmero_casi.sql"),
                              SourceFile("tools/schema/varesko_seed.sql") + GetParam().riga);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra rifiuto = sessione.utente.AttendiFinestra(AttesaImportazione);
    // A refusal arrives in a plain message window, not in the error window that refused values get
    // in the tests below.
    ASSERT_EQ(TipoFinestra::Messaggio, rifiuto.tipo) << sessione.utente.Racconta(rifiuto);
    // Read while the message is still open, before the user answers it, so nothing the program
    // does after the confirmation can hide a write.
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    ASSERT_TRUE(sessione.utente.Conferma(rifiuto.id));
    // The refusal must bring the user back to the same dialog with the program still running,
    // since the second press below goes to this very process.
    ASSERT_TRUE(sessione.utente.Dialogo()) << "the dialog closed after the refusal";
    EXPECT_FALSE(sessione.programma->Uscita());

    // Both tables are emptied whichever one the parameter filled, so one script serves both cases;
    // on the table that has no rows the DELETE does nothing.
    testsupport::RunIsql(archivi.VareskoPath(), "DELETE FROM CLI_FOR; DELETE FROM MAGAZZINO;");
    // A new snapshot is needed: prima still holds the extra row, and an expectation built on it
    // would ask for a customer or an article that has just been deleted.
    const ArchiveContent svuotata = ReadArchive(archivi.VareskoPath());
    // Pressed again in the same process, which shows that the refused run left the program able to
    // open the archives once more.
    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
    ASSERT_TRUE(sessione.utente.Conferma(esito.id));

    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    // The expectation starts from svuotata, the state the second run actually found.
    EXPECT_EQ("", Differences(ExpectedDestination(sorgente, svuotata),
                              ReadArchive(archivi.VareskoPath())));
}

// One case for each of the two tables that the test empties later. A further case on another table
// would need that table added to the DELETE script too.
INSTANTIATE_TEST_SUITE_P(
    Destinazioni, Rifiuto,
    testing::Values(
        DestinazioneNonVuota{"UnCliente", "INSERT INTO CLI_FOR (ID_CLI_FOR) VALUES (1);"},
        DestinazioneNonVuota{"UnArticolo", "INSERT INTO MAGAZZINO (CODICE) VALUES ('A1');"}),
    [](const testing::TestParamInfo<DestinazioneNonVuota>& info) {
        return std::string(info.param.nome);
    });

// Values refused in several tables, by the rules and by every kind of rule
// of the destination: one error window tells them all, a summary first by
// table, column and reason with the rows named as their user finds them,
// each sentence with its column, what Varesko accepts (a range, a rule as
// Varesko declares it, a trigger's own message) and where the fix belongs;
// and neither archive keeps anything of the run, generators included. The
// copied header is dated as the user's desktop, Italian here, writes dates.
TEST(Rifiuti, ValuesRefusedInSeveralTablesAreAllToldInOneErrorWindowAndNothingIsKept) {
    // Rows that Varesko refuses must first be accepted by Olmero. The source schema is therefore
    // loosened, so that it can store the bad values, and the destination schema tightened, so that
    // it has rules to break. The edits replace exact pieces of schema text, blanks and line starts
    // included, so a change in the layout of those schemas has to be repeated here.
    Schemas schemi;
    schemi.olmero =
        ReplacedOnce(schemi.olmero, "\n  CITTA VARCHAR(60),", "\n  CITTA VARCHAR(100),");
    // Without its primary key the source table accepts a NULL ID, which the row with no identifier
    // inserted below needs.
    schemi.olmero = ReplacedOnce(
        schemi.olmero, "CREATE TABLE STAMPA_PERSONALIZZATA2 (\n  ID INTEGER NOT NULL PRIMARY KEY,",
        "CREATE TABLE STAMPA_PERSONALIZZATA2 (\n  ID INTEGER,");
    // As INTEGER the source column can hold 70000, beyond the 32767 at which the destination's
    // SMALLINT ends.
    schemi.olmero = ReplacedOnce(schemi.olmero, "\n  REPARTO SMALLINT,", "\n  REPARTO INTEGER,");
    // With GIORNI_1 required in the destination, a payment condition that leaves it NULL is valid
    // in the source and refused on arrival.
    schemi.varesko = ReplacedOnce(schemi.varesko, "  GIORNI_1 SMALLINT, FINE_MESE_1",
                                  "  GIORNI_1 SMALLINT NOT NULL, FINE_MESE_1");
    // One rule of each remaining kind: foreign key, unique, check, and a trigger that raises an
    // exception with its own text. SET TERM changes the terminator to ^ so that the semicolons
    // inside the trigger's body do not end the statement early.
    schemi.varesko +=
        "ALTER TABLE MAG_BARCODE ADD CONSTRAINT FK_BARCODE_ARTICOLO FOREIGN KEY (CODICE) "
        "REFERENCES MAGAZZINO (CODICE);\n"
        "ALTER TABLE MAG_BARCODE ADD CONSTRAINT UQ_BARCODE UNIQUE (BARCODE);\n"
        "ALTER TABLE STAMPA_PERSONALIZZATA2 ADD CONSTRAINT CK_FINE_RIGHE "
        "CHECK (FINE_RIGHE >= 0);\n"
        "CREATE EXCEPTION E_PRODUTTORE 'Produttore non ammesso';\n"
        "SET TERM ^;\n"
        "CREATE TRIGGER TR_PRODUTTORI FOR TAB_PRODUTTORI BEFORE INSERT AS BEGIN "
        "IF (NEW.DESCRIZIONE = 'Vietato') THEN EXCEPTION E_PRODUTTORE "
        "'Il produttore Vietato e'' fuori catalogo'; END^\n"
        "SET TERM ;^\n";
    // Eight rows are spoiled here, yet nine refusals are expected. Article L'OR-02 is refused for
    // REPARTO 70000, so barcode 2, an untouched row that refers to it, finds no article in the
    // destination and breaks the foreign key. Barcode 300 has a valid article, CAF-001, and fails
    // for its repeated code instead. The city is 75 letters long, over the 60 that Varesko accepts
    // and within the 100 given to the source above.
    const ArchivePair archivi(
        SourceFile("tests/import/olmero_casi.sql") +
            "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, ESCLUSO_RIT_ACCONTO) "
            "VALUES (23, 'IVA 4%', 4, NULL);\n"
            "INSERT INTO TAB_COND_PAG (ID_COND_PAG, DESCRIZIONE, GIORNI_1, FINE_MESE_1, "
            "FINE_MESE_2, FINE_MESE_3, FINE_MESE_4, RICEVUTA_BANCARIA) "
            "VALUES (9, 'Da concordare', NULL, 'F', 'F', 'F', 'F', 'F');\n"
            "INSERT INTO TAB_PRODUTTORI VALUES (8, 'Vietato');\n"
            "UPDATE CLI_FOR SET CITTA = '" +
            std::string(75, 'c') +
            "' WHERE ID_CLI_FOR = 12;\n"
            "UPDATE MAGAZZINO SET REPARTO = 70000 WHERE CODICE = 'L''OR-02';\n"
            "INSERT INTO MAG_BARCODE VALUES (300, 'CAF-001', '8001234567890');\n"
            "INSERT INTO STAMPA_PERSONALIZZATA2 (ID, TIPO_DOCUMENTO) VALUES (NULL, 1);\n"
            "INSERT INTO STAMPA_PERSONALIZZATA2 (ID, TIPO_DOCUMENTO, FINE_RIGHE) "
            "VALUES (57, 2, -1);\n",
        SourceFile("tools/schema/varesko_seed.sql"), "archivi", schemi);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    // Taken before the start, as the state to which the failed run must bring the destination
    // back.
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    // The clean-up empties these tables first: after the failure they are full.
    for (const char* tabella : {"TAB_IVA", "TAB_COND_PAG", "TAB_PRODUTTORI", "TAB_VETTORI",
                                "STAMPA_PERSONALIZZATA", "STAMPA_PERSONALIZZATA2"})
        ASSERT_FALSE(prima.tables.at(tabella).rows.empty()) << tabella;
    // The Italian environment matters here for the date in the copied header and is the same one
    // the complete import runs with.
    Sessione sessione(archivi, AmbienteItaliano());

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Errore, esito.tipo) << sessione.utente.Racconta(esito);
    // Wraps the window already found, so that its text can be taken through the Copia button and
    // the clipboard, as a user would send it on.
    FinestraErrore errore(sessione.finestre, *sessione.programma, esito.id);
    // The clock is read on both sides of the copy because the header carries a time: if the second
    // changes while Copia works, the moment written still falls between inizio and fine.
    const std::time_t inizio = std::time(nullptr);
    const auto copiato = errore.Copia();
    const std::time_t fine = std::time(nullptr);
    // Checked before the first dereference: copiato is empty when the clipboard gave nothing.
    ASSERT_TRUE(copiato) << "nothing on the clipboard after Copia";
    const std::string intestazione = std::string(TitoloApplicazione) + " - MESSAGGIO DI ERRORE - ";
    // rfind with position 0 can match only at the very start, so this is a test for a prefix. It
    // must hold before the next check, which cuts the prefix off by its length.
    ASSERT_EQ(0u, IntestazioneCopiata(*copiato).rfind(intestazione, 0)) << *copiato;
    // What follows the prefix must be, in full, one of the moments accepted for the interval,
    // written the Italian way.
    EXPECT_EQ(1u, MomentiItaliani(inizio, fine)
                      .count(IntestazioneCopiata(*copiato).substr(intestazione.size())))
        << *copiato;
    const std::string descrizione = DescrizioneCopiata(*copiato);
    // The summary is what comes before the detailed list. Should the heading be absent, find gives
    // npos and substr keeps the whole text; the first part searched for in the loop below then
    // reports the missing heading.
    const std::string sommario = descrizione.substr(0, descrizione.find("Rifiuti per tabella"));
    // Searched for as one unbroken text, so the order of the tables, the count beside each reason
    // and the row named under it are all fixed: an extra line or two swapped entries would fail.
    // The nine entries of count 1 add up to the total in the first line. Apostrophes inside values
    // appear as they are, not doubled as in SQL, hence 'L'OR-02'.
    EXPECT_NE(std::string::npos,
              sommario.find(
                  "Valori rifiutati: 9. Per tabella, colonna e motivo:\n"
                  "- TAB_IVA (Aliquote IVA), colonna ESCLUSO_RIT_ACCONTO, campo Sì/No diverso "
                  "da T e F: 1\n"
                  "    Riga ID_TAB_IVA = 23: DESCRIZIONE 'IVA 4%', ALIQUOTA 4\n"
                  "- TAB_COND_PAG (Condizioni di pagamento), colonna GIORNI_1, valore richiesto: "
                  "1\n"
                  "    Riga ID_COND_PAG = 9: DESCRIZIONE 'Da concordare'\n"
                  "- TAB_PRODUTTORI (Produttori), trigger TR_PRODUTTORI: 1\n"
                  "    Riga ID_RECORD = 8: DESCRIZIONE 'Vietato'\n"
                  "- CLI_FOR (Clienti e fornitori), colonna CITTA, testo troppo lungo: 1\n"
                  "    Riga ID_CLI_FOR = 12: RAGIONE_SOCIALE1 'Fratelli D'Angelo S.p.A.', "
                  "NOME_ABITUALE 'D'Angelo', CLI_O_FOR 'F'\n"
                  "- MAGAZZINO (Articoli di magazzino), colonna REPARTO, numero fuori "
                  "dall'intervallo: 1\n"
                  "    Riga CODICE = 'L'OR-02': DESCRIZIONE 'Tazzine L'Oréal'\n"
                  "- MAG_BARCODE (Codici a barre degli articoli), colonna CODICE, riferimento a "
                  "una riga che non c'è: 1\n"
                  "    Riga ID_BARCODE = 2: CODICE 'L'OR-02'\n"
                  "- MAG_BARCODE (Codici a barre degli articoli), colonna BARCODE, codice già "
                  "presente: 1\n"
                  "    Riga ID_BARCODE = 300: CODICE 'CAF-001', BARCODE '8001234567890'\n"
                  "- STAMPA_PERSONALIZZATA2 (Stampe personalizzate: inizio e fine delle righe), "
                  "colonna ID, codice identificativo non intero: 1\n"
                  "    Riga n. 3 nell'ordine di lettura, senza ID: TIPO_DOCUMENTO 1\n"
                  "- STAMPA_PERSONALIZZATA2 (Stampe personalizzate: inizio e fine delle righe), "
                  "regola CK_FINE_RIGHE: 1\n"
                  "    Riga ID = 57: TIPO_DOCUMENTO 2\n"))
        << descrizione;
    // Unlike the summary, these parts are looked for one by one, so their order and the text
    // between them stay free. That is why the refusal of CITTA is split: the long value is shown
    // shortened with its length, 75, and between "(INSERT): " and "string right truncation" the
    // database's own wording is left open.
    for (const char* parte : {
             "Rifiuti per tabella (in tutto 9):",
             "\nTAB_IVA (Aliquote IVA)\n"
             "- Riga ID_TAB_IVA = 23: DESCRIZIONE 'IVA 4%', ALIQUOTA 4, colonna "
             "ESCLUSO_RIT_ACCONTO, valore letto in Olmero: NULL\n"
             "  La colonna ESCLUSO_RIT_ACCONTO è vuota in Olmero, ma è un campo Sì/No: Varesko "
             "accetta solo T (sì) o F (no). Va corretta in Olmero.\n"
             "  Rifiutato dalla regola di importazione: Variant::GetAsBool() called with a wrong "
             "internal string value",
             "  La colonna GIORNI_1 è vuota in Olmero, ma Varesko richiede un valore in questa "
             "colonna. Va riempita in Olmero.\n",
             "  Un trigger (TR_PRODUTTORI) della tabella TAB_PRODUTTORI di Varesko ha rifiutato "
             "la riga con il messaggio «Il produttore Vietato e' fuori catalogo». Il messaggio "
             "dice cosa correggere in Olmero; se la riga è giusta, va rivisto il trigger in "
             "Varesko.\n",
             "\nCLI_FOR (Clienti e fornitori)\n"
             "- Riga ID_CLI_FOR = 12: RAGIONE_SOCIALE1 'Fratelli D'Angelo S.p.A.', NOME_ABITUALE "
             "'D'Angelo', CLI_O_FOR 'F', colonna CITTA, valore letto in Olmero: 'cccccccccc",
             "...' (75 caratteri)\n"
             "  Il testo della colonna CITTA è lungo 75 caratteri in Olmero, ma Varesko ne "
             "accetta al massimo 60. Va accorciato in Olmero.\n"
             "  Rifiutato da Varesko (INSERT): ",
             "string right truncation",
             "  Il numero 70000 della colonna REPARTO è fuori dall'intervallo che Varesko accetta "
             "in questa colonna (da -32.768 a 32.767). Va corretto in Olmero.\n",
             "  La colonna CODICE vale 'L'OR-02' in Olmero e fa riferimento alla riga con "
             "CODICE = 'L'OR-02' della tabella MAGAZZINO, che in Varesko non c'è (vincolo "
             "FK_BARCODE_ARTICOLO). Va corretto il riferimento in Olmero, oppure va prima "
             "copiata la riga a cui punta.\n",
             "  Varesko ha già nella tabella MAG_BARCODE una riga con BARCODE = "
             "'8001234567890' (vincolo UQ_BARCODE): il valore deve essere diverso in ogni riga. "
             "Va corretto in Olmero.\n",
             "\nSTAMPA_PERSONALIZZATA2 (Stampe personalizzate: inizio e fine delle righe)\n"
             "- Riga n. 3 nell'ordine di lettura, senza ID: TIPO_DOCUMENTO 1, colonna ID, valore "
             "letto in Olmero: NULL\n"
             "  La colonna ID è vuota in Olmero, ma è il codice identificativo della riga: "
             "Varesko richiede un numero intero. Va corretta in Olmero.\n"
             "  Rifiutato dalla regola di importazione: Attempt to convert a null variant to "
             "another type",
             "  La riga non rispetta la regola CHECK (FINE_RIGHE >= 0) (vincolo CK_FINE_RIGHE) "
             "che Varesko pone alla tabella STAMPA_PERSONALIZZATA2. In Olmero: FINE_RIGHE = -1. "
             "Va corretto il valore in Olmero; se il valore è giusto, va rivista la regola in "
             "Varesko.\n",
         })
        EXPECT_NE(std::string::npos, descrizione.find(parte)) << parte << "\n---\n" << descrizione;
    // Closing the error window is what lets the program end, so it comes before the wait for the
    // exit status.
    ASSERT_TRUE(errore.Chiudi());

    // A different status from the normal one, so that whoever started the program can tell a
    // failed import without reading the window.
    EXPECT_EQ(UscitaDopoErrore, sessione.programma->AttendiUscita());
    // Rows copied before the failure and tables emptied by the clean-up must both be undone: the
    // tables checked above as not empty have to hold their old rows again.
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

// Archives shaped as real installations shape them (archive_variants.h): the
// import ends with its message and every chosen value arrived as the same
// value; or the error window says why, the program ends with status 3 and
// both archives are as they were.
class VariantiDiArchivio : public testing::TestWithParam<importtest::ArchiveVariant> {};

// The variant itself says which ending is right: an empty error means the import must succeed, any
// other text must appear in the error window.
TEST_P(VariantiDiArchivio, CarryEveryValueOrShowTheErrorLeavingBothArchivesAsTheyWere) {
    const importtest::ArchiveVariant& variante = GetParam();
    // Rows and schemas both come from the variant, as a variant may differ in the shape of its
    // tables and not just in their content; the destination's seed is the usual one.
    const ArchivePair archivi(variante.olmeroRows, SourceFile("tools/schema/varesko_seed.sql"),
                              "archivi", variante.schemas);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    // Each branch ends with the program's exit, so that the final check of the source, common to
    // both, can open the files.
    if (variante.error.empty()) {
        ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
        ASSERT_TRUE(sessione.utente.Conferma(esito.id));
        EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
        // Checks the values the variant lists rather than the entire destination, and gives back
        // an empty text when none is missing.
        EXPECT_EQ("", importtest::MissedValues(archivi.VareskoPath(), variante.expected));
    } else {
        ASSERT_EQ(TipoFinestra::Errore, esito.tipo) << sessione.utente.Racconta(esito);
        FinestraErrore errore(sessione.finestre, *sessione.programma, esito.id);
        const auto copiato = errore.Copia();
        ASSERT_TRUE(copiato) << "nothing on the clipboard after Copia";
        // A search within the description, not an equality: the variant needs to give just the
        // telling part of the error.
        EXPECT_NE(std::string::npos, DescrizioneCopiata(*copiato).find(variante.error)) << *copiato;
        ASSERT_TRUE(errore.Chiudi());
        EXPECT_EQ(UscitaDopoErrore, sessione.programma->AttendiUscita());
        EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    }
    // Holds for success and failure alike, hence outside the branches.
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

// The variants come from a function, so a new one added there runs here with no change to this
// file. Its name ends up in the test's name and must follow the same rules as above.
INSTANTIATE_TEST_SUITE_P(Archivi, VariantiDiArchivio,
                         testing::ValuesIn(importtest::ArchiveVariants()),
                         [](const testing::TestParamInfo<importtest::ArchiveVariant>& info) {
                             return info.param.name;
                         });

}  // namespace

namespace {

// The window is found by this title, so it must stay equal to the one the program gives its
// progress window.
const char* const TitoloAvanzamento = "Importazione in corso";

// A source large enough for a run of some seconds, which the user watches
// and then stops with Esc; then a second run, stopped by the progress
// window's close box. The close box and a key of the dialog under the
// progress window, and Return and space typed to the progress window, do
// nothing meanwhile. The program disconnects both archives before
// its message, so the test reads them while the dialog waits.
TEST(Avanzamento, IsRedrawnWhileTheRunWorksAndEscOrItsCloseBoxStopsItWithNothingWritten) {
    const ArchivePair archivi("");
    // The quantity decides how long the run lasts. It has to outlive two redraws, the stray keys
    // and the half-second pause below; a smaller source could finish before Esc is sent.
    campione::RiempiOlmero(archivi.OlmeroPath(), campione::Quantita::Scala(60),
                           testsupport::TestUser, testsupport::TestPassword);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);
    // Window searches are limited to this process, so a window with the same title from another
    // program is not taken for ours.
    const pid_t pid = sessione.programma->Pid();

    // Waits for the progress window and returns it, or nothing when the time runs out or the
    // program ends first. The caller checks the result, so the outcome of the wait itself is not
    // needed.
    const auto attendiAvanzamento = [&] {
        std::optional<Window> avanzamento;
        AttendiFinche(
            [&] {
                // The assignment inside the condition keeps the window just found for the return
                // below. Watching for the exit as well avoids sitting through the whole wait after
                // the program has ended.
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
        // The progress window must already be gone when the message appears, not linger behind it.
        EXPECT_FALSE(sessione.finestre.Cerca(pid, TitoloAvanzamento));
        EXPECT_EQ(
            "L'importazione è stata interrotta: gli archivi di Olmero e di Varesko non sono "
            "stati modificati.",
            sessione.utente.LeggiMessaggio(esito.id));
        // These reads come before the confirmation, while the program waits on its message and has
        // both archives disconnected.
        EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
        EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
        ASSERT_TRUE(sessione.utente.Conferma(esito.id));
        // The user is back at the dialog, which the second run and the final close both rely on.
        EXPECT_TRUE(sessione.utente.Dialogo()) << "the dialog closed after the stop";
        EXPECT_FALSE(sessione.programma->Uscita());
    };

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const std::optional<Window> avanzamento = attendiAvanzamento();
    ASSERT_TRUE(avanzamento) << "no progress window";
    // Three different pictures one after the other: the time and the bar move.
    std::string immagine = sessione.finestre.Immagine(*avanzamento);
    // Two passes, each comparing with the picture accepted by the one before: with the first
    // picture taken above, that makes three in a row.
    for (int ridisegno = 0; ridisegno < 2; ++ridisegno) {
        ASSERT_TRUE(AttendiFinche(
            [&] {
                const std::string nuova = sessione.finestre.Immagine(*avanzamento);
                // An empty picture means that none could be taken, so it does not count as a
                // change and the wait goes on.
                if (nuova.empty() || nuova == immagine) return false;
                immagine = nuova;
                return true;
            },
            AttesaFinestra))
            << "the progress window was not redrawn";
    }

    // Neither the dialog under it nor a stray key in it does anything.
    const std::optional<Window> dialogo = sessione.utente.Dialogo();
    // The dialog's window is kept for the rest of the test: it receives the stray events here and
    // the real close at the end.
    ASSERT_TRUE(dialogo);
    // While a run is on, this request must have no effect; the same call on the idle dialog at the
    // end of the test closes the program.
    sessione.finestre.Chiudi(*dialogo);
    // Space would press "Procedi" if the dialog still took input, and a second run would start
    // under the first.
    ASSERT_TRUE(sessione.finestre.Premi(*dialogo, {"space"}));
    ASSERT_TRUE(sessione.finestre.Premi(*avanzamento, {"Return", "space", "KP_Enter"}));
    // The absence of a reaction cannot be waited for, so the program gets half a second to handle
    // the events. Checking at once could pass before it had even seen them.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Compares the full list with the one window known from before: it fails if the run has ended,
    // if a second progress window has opened, or if a new one has taken the old one's place.
    ASSERT_EQ(std::vector<Window>{*avanzamento}, sessione.finestre.Elenco(pid, TitoloAvanzamento))
        << "the run ended on Return or space";
    EXPECT_EQ(std::vector<Window>{*dialogo}, sessione.finestre.Elenco(pid, TitoloDialogo));
    // No message has opened either, so the run is still under way when Esc is sent.
    EXPECT_FALSE(sessione.finestre.Cerca(pid, TitoloApplicazione));

    ASSERT_TRUE(sessione.finestre.Premi(*avanzamento, {"Escape"}));
    controllaInterruzione();

    // "Procedi" has the focus again, and starts a run that the close box of
    // its progress window stops.
    ASSERT_TRUE(sessione.utente.PremiProcedi());
    // Looked up afresh, because the first run's window has closed and its identifier is no longer
    // of use.
    const std::optional<Window> ancora = attendiAvanzamento();
    ASSERT_TRUE(ancora) << "no progress window for the second run";
    sessione.finestre.Chiudi(*ancora);
    controllaInterruzione();

    // With no run in progress the close box does its ordinary work, and leaving after two stopped
    // runs counts as a normal exit, not as an error.
    sessione.finestre.Chiudi(*dialogo);
    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    // A last comparison after the exit, to catch anything written to the destination between the
    // second message and the program's end.
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
}

}  // namespace

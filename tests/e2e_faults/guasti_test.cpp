// Nothing lost, a clear error: the real program on archives that are
// damaged, busy, oddly placed or full of values that a rule or the
// destination refuses. Whatever happens, the user is told by a message the
// program shows (a message box, or the error window with a readable
// description, after which the program ends with status 3), and both
// archives are afterwards what they were before: the rows of every table,
// and the source's bytes except what the engine itself rewrites at each
// open (pagine_archivio.h). The same holds for a run that a kill or a signal
// ends, and keys typed while the run keeps the window from responding answer
// nothing.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <wx/string.h>

#include "tests/e2e_faults/pagine_archivio.h"
#include "tests/e2e_faults/righe_esatte.h"
#include "tests/e2e_support/finestra_errore.h"
#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/programma_installato.h"
#include "tests/e2e_support/utente.h"
#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/conferma_lenta.h"
#include "tests/import/expected_destination.h"
#include "tests/support/database_template.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace {

using importtest::ArchiveContent;
using importtest::ArchivePair;
using importtest::Differences;
using importtest::ExpectedDestination;
using importtest::ReadArchive;
using importtest::Schemas;
using importtest::SourceFile;

enum class Archivio { Olmero, Varesko };
enum class Danno { Nessuno, Vuoto, Troncato, NonUnDatabase, PagineAzzerate };
enum class Atteso { Importazione, FinestraErrore };

using Sostituzione = importtest::Replacement;

struct Caso {
    std::string nome;
    std::string righeOlmero;   // after the Olmero schema
    std::string righeVaresko;  // after the schema and the rows of a new Varesko
    std::vector<Sostituzione> varianteOlmero;
    std::vector<Sostituzione> varianteVaresko;
    std::string cartella = "archivi";
    Archivio archivio = Archivio::Olmero;  // the one damaged or held open
    Danno danno = Danno::Nessuno;
    bool tenutoAperto = false;
    std::map<std::string, std::string> ambiente;  // of the program
    Atteso atteso = Atteso::FinestraErrore;
    std::string messaggio;  // a part of the error window's description
    std::string luogo;      // and the place it names
};

const std::string BooleanoNonValido =
    "Variant::GetAsBool() called with a wrong internal string value";
const std::string TipoIncompatibile =
    "Attempt to read an incompatible data type from a Variant variable";
const std::string IdentificatoreNull = "Attempt to convert a null variant to another type";
const std::string TroppoLungo = "string right truncation";
const std::string VincoloCheck = "Operation violates CHECK constraint";

std::string Casi() {
    return SourceFile("tests/import/olmero_casi.sql");
}

const char* const IvaValida =
    "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, ESCLUSO_RIT_ACCONTO) "
    "VALUES (22, 'IVA 22%', 22, 'F');\n";
const char* const CondizioneValida =
    "INSERT INTO TAB_COND_PAG (ID_COND_PAG, DESCRIZIONE, FINE_MESE_1, FINE_MESE_2, FINE_MESE_3, "
    "FINE_MESE_4, RICEVUTA_BANCARIA) VALUES (1, 'Rimessa diretta', 'F', 'F', 'F', 'F', 'F');\n";

// The paragraphs that open the error window's description (every other test
// of the user's words relies on the first one's exact wording).
std::string ParagrafoInUso(const std::string& prodotto) {
    return "L'archivio di " + prodotto + " è aperto in un altro programma: chiudere " + prodotto +
           " (e ogni altro programma che lo usa) e ripetere l'importazione.\n\n";
}

std::string ParagrafoDanneggiato(const std::string& prodotto) {
    return "L'archivio di " + prodotto +
           " è danneggiato: l'importazione si è fermata e non ha scritto nulla. Prima di "
           "ripetere l'importazione l'archivio va riparato o ripristinato da una copia di "
           "sicurezza.\n\n";
}

// A file that is no archive, or an empty one, whatever its folder: the
// user is told to check the folder and the file.
std::string ParagrafoNonUnArchivio(const std::string& prodotto) {
    return "Il file dell'archivio di " + prodotto +
           " non è un archivio di Firebird, o ne è solo una parte: controllare che la cartella "
           "indicata sia quella degli archivi di " +
           prodotto +
           " e che il file sia l'archivio stesso (non una copia incompleta o un altro file con lo "
           "stesso nome), poi ripetere l'importazione. Se il file è proprio l'archivio, va "
           "ripristinato da una copia di sicurezza.\n\n";
}

std::string ParagrafoVuoto(const std::string& prodotto) {
    return "Il file dell'archivio di " + prodotto +
           " è vuoto (0 byte): non contiene alcun archivio. Controllare la cartella indicata e "
           "ripristinare il file da una copia di sicurezza prima di ripetere "
           "l'importazione.\n\n";
}

std::string ParagrafoDelDanno(const std::string& prodotto, Danno danno) {
    switch (danno) {
        case Danno::Vuoto:
            return ParagrafoVuoto(prodotto);
        case Danno::NonUnDatabase:
            return ParagrafoNonUnArchivio(prodotto);
        default:
            return ParagrafoDanneggiato(prodotto);
    }
}

// A case on a sound pair of archives, one of which is then damaged or held
// open by another process: the description opens with the paragraph that
// tells the user what to do.
Caso SuUnArchivio(const std::string& nome, Archivio archivio, Danno danno, bool tenutoAperto) {
    Caso caso;
    caso.nome = nome;
    caso.righeOlmero = Casi();
    caso.archivio = archivio;
    caso.danno = danno;
    caso.tenutoAperto = tenutoAperto;
    const std::string prodotto = archivio == Archivio::Olmero ? "Olmero" : "Varesko";
    caso.luogo = "Archivio: " + prodotto;
    caso.messaggio = tenutoAperto ? ParagrafoInUso(prodotto) : ParagrafoDelDanno(prodotto, danno);
    return caso;
}

Caso Danneggiato(const std::string& nome, Archivio archivio, Danno danno) {
    return SuUnArchivio(nome, archivio, danno, false);
}

Caso TenutoAperto(const std::string& nome, Archivio archivio) {
    return SuUnArchivio(nome, archivio, Danno::Nessuno, true);
}

// Pages of Olmero's largest table zeroed: the run stops where it reads them.
Caso PagineAzzerate() {
    Caso caso = Danneggiato("OlmeroConPagineAzzerate", Archivio::Olmero, Danno::PagineAzzerate);
    caso.righeOlmero = "";
    caso.luogo = "Archivio: Olmero\nTabella: GIORNALE_MAGAZZINO";
    return caso;
}

Caso Importato(const std::string& nome, const std::string& righeOlmero,
               const std::string& righeVaresko = "", std::vector<Sostituzione> varianteOlmero = {},
               std::vector<Sostituzione> varianteVaresko = {}) {
    Caso caso;
    caso.nome = nome;
    caso.righeOlmero = righeOlmero;
    caso.righeVaresko = righeVaresko;
    caso.varianteOlmero = std::move(varianteOlmero);
    caso.varianteVaresko = std::move(varianteVaresko);
    caso.atteso = Atteso::Importazione;
    return caso;
}

Caso InCartella(const std::string& nome, const std::string& cartella,
                const std::map<std::string, std::string>& ambiente) {
    Caso caso = Importato(nome, Casi());
    caso.cartella = cartella;
    caso.ambiente = ambiente;
    return caso;
}

// A value or a row refused: told in the list of refusals, under its table,
// by its row and column (luogo).
Caso Rifiutato(const std::string& nome, const std::string& righeOlmero,
               const std::string& messaggio, const std::string& luogo,
               std::vector<Sostituzione> varianteOlmero = {},
               std::vector<Sostituzione> varianteVaresko = {}) {
    Caso caso;
    caso.nome = nome;
    caso.righeOlmero = righeOlmero;
    caso.varianteOlmero = std::move(varianteOlmero);
    caso.varianteVaresko = std::move(varianteVaresko);
    caso.messaggio = messaggio;
    caso.luogo = luogo;
    return caso;
}

// Notes of items longer than the engine takes as a literal, 16,383
// characters: they travel as parameters.
std::string ArticoloConNota(const std::string& nota) {
    return Casi() + "INSERT INTO MAGAZZINO (CODICE, NOTE, NOTE_2_DESCR) VALUES ('LUNGA', '" + nota +
           "', 'F');";
}

// 17,010 characters in 17,955 bytes.
std::string NotaLunga() {
    std::string nota;
    for (int pezzo = 0; pezzo < 945; ++pezzo) nota += "Nota lunga, caff\xC3\xA8 ";
    return nota;
}

std::vector<Sostituzione> NoteFino(const std::string& caratteri) {
    return {{"  NOTE VARCHAR(2000),\n  NOTE_2_DESCR",
             "  NOTE VARCHAR(" + caratteri + "),\n  NOTE_2_DESCR"}};
}

std::vector<Caso> TuttiICasi() {
    return {
        // Archive files that are no whole database.
        Danneggiato("OlmeroVuoto", Archivio::Olmero, Danno::Vuoto),
        Danneggiato("OlmeroTroncato", Archivio::Olmero, Danno::Troncato),
        Danneggiato("OlmeroNonUnDatabase", Archivio::Olmero, Danno::NonUnDatabase),
        Danneggiato("VareskoVuoto", Archivio::Varesko, Danno::Vuoto),
        Danneggiato("VareskoTroncato", Archivio::Varesko, Danno::Troncato),
        Danneggiato("VareskoNonUnDatabase", Archivio::Varesko, Danno::NonUnDatabase),
        PagineAzzerate(),
        // Archives that another program has open.
        TenutoAperto("VareskoApertoDaUnAltroProgramma", Archivio::Varesko),
        TenutoAperto("OlmeroApertoDaUnAltroProgramma", Archivio::Olmero),
        // Folders whose names hold blanks, accented letters and apostrophes.
        InCartella("CartelleConSpaziAccentiApostrofiSenzaLocale", "Dati dell'anno è già qui",
                   {{"LC_ALL", "C"}, {"LANG", "C"}}),
        InCartella("CartelleConSpaziAccentiApostrofiInUtf8", "Archivi d'Olmero – città",
                   {{"LC_ALL", "C.UTF-8"}}),
        // Values that a rule refuses, in the first transfers.
        Rifiutato("BooleanoNullInTabIva",
                  std::string(IvaValida) +
                      "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, "
                      "ESCLUSO_RIT_ACCONTO) VALUES (23, 'IVA 4%', 4, NULL);",
                  BooleanoNonValido,
                  "\nTAB_IVA (Aliquote IVA)\n- Riga ID_TAB_IVA = 23: DESCRIZIONE 'IVA 4%', "
                  "ALIQUOTA 4, colonna ESCLUSO_RIT_ACCONTO, valore letto in Olmero: NULL\n  La "
                  "colonna ESCLUSO_RIT_ACCONTO è vuota in Olmero, ma è un campo Sì/No: Varesko "
                  "accetta solo T (sì) o F (no). Va corretta in Olmero.\n  Rifiutato dalla regola "
                  "di importazione"),
        Rifiutato("BooleanoXInTabCondPag",
                  std::string(IvaValida) +
                      "INSERT INTO TAB_COND_PAG (ID_COND_PAG, DESCRIZIONE, FINE_MESE_1, "
                      "FINE_MESE_2, FINE_MESE_3, FINE_MESE_4, RICEVUTA_BANCARIA) VALUES (1, "
                      "'Rimessa diretta', 'X', 'F', 'F', 'F', 'F');",
                  BooleanoNonValido,
                  "- Riga ID_COND_PAG = 1: DESCRIZIONE 'Rimessa diretta', colonna FINE_MESE_1, "
                  "valore letto in Olmero: 'X '"),
        Rifiutato("NumeroInUnTestoDiTabIva",
                  "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, ESCLUSO_RIT_ACCONTO) "
                  "VALUES (22, 22, 22, 'F');",
                  TipoIncompatibile,
                  "- Riga ID_TAB_IVA = 22: DESCRIZIONE 22, ALIQUOTA 22, colonna DESCRIZIONE, "
                  "valore letto in Olmero: 22",
                  {{"DESCRIZIONE VARCHAR(60),\n  ALIQUOTA", "DESCRIZIONE INTEGER,\n  ALIQUOTA"}}),
        Rifiutato("IdentificatoreNullInTabCondPag",
                  std::string(IvaValida) + CondizioneValida +
                      "INSERT INTO TAB_COND_PAG (ID_COND_PAG, DESCRIZIONE, FINE_MESE_1, "
                      "FINE_MESE_2, FINE_MESE_3, FINE_MESE_4, RICEVUTA_BANCARIA) VALUES (NULL, "
                      "'Senza codice', 'F', 'F', 'F', 'F', 'F');",
                  IdentificatoreNull,
                  "- Riga n. 2 nell'ordine di lettura, senza ID_COND_PAG: DESCRIZIONE 'Senza "
                  "codice', colonna ID_COND_PAG",
                  {{"ID_COND_PAG INTEGER NOT NULL PRIMARY KEY", "ID_COND_PAG INTEGER"}}),
        Rifiutato(
            "TestoTroppoLungoPerTabIva",
            std::string(IvaValida) +
                "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, "
                "ESCLUSO_RIT_ACCONTO) VALUES (23, '" +
                std::string(61, 'd') + "', 4, 'F');",
            TroppoLungo,
            "- Riga ID_TAB_IVA = 23: DESCRIZIONE '" + std::string(60, 'd') +
                "...' (61 caratteri), ALIQUOTA 4, colonna DESCRIZIONE, valore letto in Olmero: "
                "'dddddddddd",
            {{"DESCRIZIONE VARCHAR(60),\n  ALIQUOTA", "DESCRIZIONE VARCHAR(200),\n  ALIQUOTA"}}),
        Rifiutato(
            "VincoloDiTabIva",
            std::string(IvaValida) +
                "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, "
                "ESCLUSO_RIT_ACCONTO) VALUES (23, 'Aliquota negativa', -1, 'F');",
            VincoloCheck,
            "- Riga ID_TAB_IVA = 23: DESCRIZIONE 'Aliquota negativa', ALIQUOTA -1\n  La riga "
            "non rispetta la regola CHECK (ALIQUOTA >= 0) (vincolo INTEG_",
            {},
            {{"ALIQUOTA DOUBLE PRECISION,", "ALIQUOTA DOUBLE PRECISION CHECK (ALIQUOTA >= 0),"}}),
        // The same in the last transfers.
        Rifiutato("BooleanoNullInStampaPersonalizzata",
                  Casi() + "INSERT INTO STAMPA_PERSONALIZZATA (ID, IN_USO, IN_USO2, NUMERICO) "
                           "VALUES (41, 'T', 'F', NULL);",
                  BooleanoNonValido,
                  "- Riga ID = 41, colonna NUMERICO, valore letto in Olmero: NULL"),
        Rifiutato("BooleanoXInStampaPersonalizzata",
                  Casi() + "INSERT INTO STAMPA_PERSONALIZZATA (ID, IN_USO, IN_USO2, NUMERICO) "
                           "VALUES (41, 'T', 'F', 'X');",
                  BooleanoNonValido,
                  "- Riga ID = 41, colonna NUMERICO, valore letto in Olmero: 'X'"),
        Rifiutato(
            "NumeroInUnTestoDiQver00", Casi(), TipoIncompatibile,
            "\nQVER00 (Dati della ditta (stampe e banca))\n- Riga ID = 1, colonna RIBA_COD_FISC",
            {{"RIBA_COD_FISC VARCHAR(20),", "RIBA_COD_FISC INTEGER,"}}),
        Rifiutato(
            "IdentificatoreNullInStampaPersonalizzata2",
            Casi() + "INSERT INTO STAMPA_PERSONALIZZATA2 (ID, TIPO_DOCUMENTO) VALUES (NULL, 1);",
            IdentificatoreNull,
            "- Riga n. 3 nell'ordine di lettura, senza ID: TIPO_DOCUMENTO 1, colonna ID, valore "
            "letto in Olmero: NULL",
            {{"CREATE TABLE STAMPA_PERSONALIZZATA2 (\n  ID INTEGER NOT NULL PRIMARY KEY,",
              "CREATE TABLE STAMPA_PERSONALIZZATA2 (\n  ID INTEGER,"}}),
        Rifiutato("TestoTroppoLungoPerQver00",
                  CasiSenzaDatiDitta() + "INSERT INTO QVER00 (ID, RIBA_COD_FISC) VALUES (1, '" +
                      std::string(21, '9') + "');",
                  TroppoLungo,
                  "- Riga ID = 1, colonna RIBA_COD_FISC, valore letto in Olmero: "
                  "'999999999999999999999'\n  Il testo della colonna RIBA_COD_FISC è lungo 21 "
                  "caratteri in Olmero, ma Varesko ne accetta al massimo 20. Va accorciato in "
                  "Olmero.\n  Rifiutato da Varesko (UPDATE): ",
                  {{"RIBA_COD_FISC VARCHAR(20),", "RIBA_COD_FISC VARCHAR(40),"}}),
        Rifiutato("VincoloDiStampaPersonalizzata2",
                  Casi() + "INSERT INTO STAMPA_PERSONALIZZATA2 (ID, TIPO_DOCUMENTO, FINE_RIGHE) "
                           "VALUES (56, 1, -1);",
                  VincoloCheck,
                  "- Riga ID = 56: TIPO_DOCUMENTO 1\n  La riga non rispetta la regola CHECK "
                  "(FINE_RIGHE >= 0) (vincolo INTEG_",
                  {}, {{"FINE_RIGHE INTEGER,", "FINE_RIGHE INTEGER CHECK (FINE_RIGHE >= 0),"}}),
        // Values copied exactly, however they look.
        Importato("TestiCheSembranoSql", RigheTestiSimiliASql(),
                  "INSERT INTO QVER00 (ID, VERSIONE_ARCHIVI) VALUES (2, 'altra riga');"),
        Importato("ValoriAiLimiti", RigheValoriAiLimiti()),
        Importato("NotaPiuLungaDiUnLetterale", ArticoloConNota(NotaLunga()), "", NoteFino("20000"),
                  NoteFino("20000")),
        Rifiutato("NotaPiuLungaDellaColonna", ArticoloConNota(std::string(32000, 'n')), TroppoLungo,
                  "- Riga CODICE = 'LUNGA', colonna NOTE, valore letto in Olmero: 'nnnnnnnnnn"
                  "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...' (32.000 caratteri)\n"
                  "  Il testo della colonna NOTE è lungo 32.000 caratteri in Olmero, ma Varesko ne "
                  "accetta al massimo 2.000. Va accorciato in Olmero.\n  Rifiutato da Varesko "
                  "(INSERT): ",
                  NoteFino("32000")),
        // The engine's SQL reader refuses number literals whose digits stand
        // below 1e-308: the run stops there and keeps nothing.
        Rifiutato("DoubleSottoIlLetteraleDelMotore", RigheDoubleMinuscoli(),
                  "numeric value is out of range",
                  "- Riga ID_TAB_IVA = 1001: ALIQUOTA 5e-324, colonna ALIQUOTA"),
    };
}

void PrintTo(const Caso& caso, std::ostream* uscita) {
    *uscita << caso.nome;
}

void Danneggia(const std::string& percorso, Danno danno) {
    switch (danno) {
        case Danno::Nessuno:
            return;
        case Danno::Vuoto:
            std::filesystem::resize_file(percorso, 0);
            return;
        case Danno::Troncato:  // the first half, in whole KiB
            std::filesystem::resize_file(percorso,
                                         std::filesystem::file_size(percorso) / 2048 * 1024);
            return;
        case Danno::NonUnDatabase:
            std::ofstream(percorso, std::ios::binary | std::ios::trunc)
                << "Questo file non e' un archivio: solo testo.\n";
            return;
        case Danno::PagineAzzerate: {  // Olmero, filled first
            campione::Quantita quantita = campione::Quantita::Piccola();
            quantita.movimenti = 5000;
            campione::RiempiOlmero(percorso, quantita, testsupport::TestUser,
                                   testsupport::TestPassword);
            AzzeraPagineDellaTabellaPiuGrande(percorso);
            return;
        }
    }
}

// A valid UTF-8 text with something to read in it.
bool Leggibile(const std::string& testo) {
    wxString convertito = wxString::FromUTF8(testo.data(), testo.size());
    return !testo.empty() && !convertito.empty() && !convertito.Strip(wxString::both).empty();
}

// What the archive holds: its rows when it is a database this test can
// read, its bytes anyway.
struct Fotografia {
    std::optional<ArchiveContent> righe;
    std::string byte;
};

Fotografia Fotografa(const std::string& percorso, bool leggibile) {
    Fotografia foto;
    if (leggibile) foto.righe = ReadArchive(percorso);
    foto.byte = LeggiFile(percorso);
    return foto;
}

// Another program holding an archive open, until the test ends.
class AltroProgramma {
public:
    explicit AltroProgramma(const std::string& archivio)
        : programma(QV_TIENI_APERTO, {archivio, cartella.File("aperto")}, cartella.Path(), {}) {
        AttendiFinche(
            [&] { return std::filesystem::exists(cartella.File("aperto")) || programma.Uscita(); },
            AttesaFinestra);
    }
    bool HaAperto() {
        return std::filesystem::exists(cartella.File("aperto")) && !programma.Uscita();
    }

private:
    testsupport::ScratchFolder cartella;
    Programma programma;
};

class Guasti : public testing::TestWithParam<Caso> {};

TEST_P(Guasti, EndWithAClearMessageAndLoseNothing) {
    const Caso& caso = GetParam();
    Schemas schemi;
    schemi.olmero = importtest::Replaced(schemi.olmero, caso.varianteOlmero);
    schemi.varesko = importtest::Replaced(schemi.varesko, caso.varianteVaresko);
    const ArchivePair archivi(caso.righeOlmero,
                              SourceFile("tools/schema/varesko_seed.sql") + caso.righeVaresko,
                              caso.cartella, schemi);
    const std::string& colpito =
        caso.archivio == Archivio::Olmero ? archivi.OlmeroPath() : archivi.VareskoPath();
    Danneggia(colpito, caso.danno);
    const bool olmeroLeggibile = caso.danno == Danno::Nessuno || caso.archivio != Archivio::Olmero;
    const bool vareskoLeggibile =
        caso.danno == Danno::Nessuno || caso.archivio != Archivio::Varesko;
    const Fotografia olmero = Fotografa(archivi.OlmeroPath(), olmeroLeggibile);
    const Fotografia varesko = Fotografa(archivi.VareskoPath(), vareskoLeggibile);
    std::unique_ptr<AltroProgramma> altro;
    if (caso.tenutoAperto) {
        altro = std::make_unique<AltroProgramma>(colpito);
        ASSERT_TRUE(altro->HaAperto());
    }

    FinestreX finestre;
    const auto programma =
        Installazione().Avvia(archivi.OlmeroFolder(), archivi.VareskoFolder(), caso.ambiente);
    Utente utente(finestre, *programma);
    ASSERT_TRUE(utente.PremiProcedi());
    const Finestra esito = utente.AttendiFinestra(AttesaImportazione);
    if (caso.atteso == Atteso::Importazione) {
        ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << utente.Racconta(esito);
        ASSERT_TRUE(utente.Conferma(esito.id));
        EXPECT_EQ(UscitaNormale, programma->AttendiUscita());
    } else {
        ASSERT_EQ(TipoFinestra::Errore, esito.tipo) << utente.Racconta(esito);
        FinestraErrore errore(finestre, *programma, esito.id);
        const auto copiato = errore.Copia();
        ASSERT_TRUE(copiato) << "nothing on the clipboard after Copia";
        const std::string descrizione = DescrizioneCopiata(*copiato);
        EXPECT_TRUE(Leggibile(descrizione)) << *copiato;
        EXPECT_NE(std::string::npos, descrizione.find(caso.messaggio)) << descrizione;
        EXPECT_NE(std::string::npos, descrizione.find(caso.luogo)) << descrizione;
        ASSERT_TRUE(errore.Chiudi());
        EXPECT_EQ(UscitaDopoErrore, programma->AttendiUscita());
    }
    altro.reset();

    EXPECT_EQ("", ModificheOltreIlMotore(olmero.byte, LeggiFile(archivi.OlmeroPath())));
    if (olmero.righe) {
        EXPECT_EQ("", Differences(*olmero.righe, ReadArchive(archivi.OlmeroPath())));
    }
    if (!varesko.righe) {
        EXPECT_EQ("", ModificheOltreIlMotore(varesko.byte, LeggiFile(archivi.VareskoPath())));
    } else if (caso.atteso == Atteso::Importazione) {
        EXPECT_EQ("", Differences(ExpectedDestination(*olmero.righe, *varesko.righe),
                                  ReadArchive(archivi.VareskoPath())));
    } else {
        EXPECT_EQ("", Differences(*varesko.righe, ReadArchive(archivi.VareskoPath())));
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, Guasti, testing::ValuesIn(TuttiICasi()),
                         [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

// Signals ignored in this process while it starts the program, which
// inherits them ignored, as from nohup, `trap '' TERM INT` or a session
// manager. (Only around the start: the engine, once loaded in this process,
// installs its handlers over ignored signals, and those the program would
// inherit as not ignored.)
class SegnaliIgnoratiAllAvvio {
public:
    SegnaliIgnoratiAllAvvio() {
        struct sigaction ignora {};
        ignora.sa_handler = SIG_IGN;
        sigaction(SIGTERM, &ignora, &termPrima);
        sigaction(SIGINT, &ignora, &intPrima);
    }
    ~SegnaliIgnoratiAllAvvio() {
        sigaction(SIGTERM, &termPrima, nullptr);
        sigaction(SIGINT, &intPrima, nullptr);
    }
    SegnaliIgnoratiAllAvvio(const SegnaliIgnoratiAllAvvio&) = delete;
    SegnaliIgnoratiAllAvvio& operator=(const SegnaliIgnoratiAllAvvio&) = delete;

private:
    struct sigaction termPrima {};
    struct sigaction intPrima {};
};

// A long import under way in the real program: a source with many journal
// rows, "Procedi" pressed. The run has clearly started once the destination
// file grows: the engine writes the new rows' pages while the transaction is
// still open.
class ImportazioneLunga {
public:
    explicit ImportazioneLunga(bool segnaliIgnorati = false) : archivi("") {
        campione::Quantita quantita = campione::Quantita::Piccola();
        quantita.movimenti = 20000;
        campione::RiempiOlmero(archivi.OlmeroPath(), quantita, testsupport::TestUser,
                               testsupport::TestPassword);
        olmero = Fotografa(archivi.OlmeroPath(), true);
        varesko = Fotografa(archivi.VareskoPath(), true);
        std::optional<SegnaliIgnoratiAllAvvio> ignorati;
        if (segnaliIgnorati) ignorati.emplace();
        programma = Installazione().Avvia(archivi.OlmeroFolder(), archivi.VareskoFolder());
        utente = std::make_unique<Utente>(finestre, *programma);
    }

    // Presses "Procedi" and waits until the run is under way.
    testing::AssertionResult Avvia() {
        if (!utente->PremiProcedi()) return testing::AssertionFailure() << "no import dialog";
        AttendiFinche(
            [&] {
                return Cresciuto() || programma->Uscita() ||
                       finestre.Cerca(programma->Pid(), TitoloApplicazione);
            },
            AttesaImportazione);
        if (finestre.Cerca(programma->Pid(), TitoloApplicazione))
            return testing::AssertionFailure() << "the run had ended";
        if (!Cresciuto()) return testing::AssertionFailure() << "the run did not start";
        return testing::AssertionSuccess();
    }

    // Both archives hold what they held before the run: rows and generators,
    // and the source's bytes but for what the engine rewrites.
    void ComePrima() {
        EXPECT_EQ("", Differences(*varesko.righe, ReadArchive(archivi.VareskoPath())));
        EXPECT_EQ("", ModificheOltreIlMotore(olmero.byte, LeggiFile(archivi.OlmeroPath())));
        EXPECT_EQ("", Differences(*olmero.righe, ReadArchive(archivi.OlmeroPath())));
    }

    const ArchivePair archivi;
    Fotografia olmero;
    Fotografia varesko;
    FinestreX finestre;
    std::unique_ptr<Programma> programma;
    std::unique_ptr<Utente> utente;

private:
    bool Cresciuto() const {
        return std::filesystem::file_size(archivi.VareskoPath()) > varesko.byte.size();
    }
};

// Killed in the middle of a long import, the program leaves a destination
// that opens and holds nothing of the run.
TEST(Interruzione, AProgramKilledInTheMiddleOfTheImportLeavesBothArchivesAsTheyWere) {
    ImportazioneLunga importazione;
    ASSERT_TRUE(importazione.Avvia());
    importazione.programma->Uccidi();
    importazione.ComePrima();
}

// SIGTERM (a session that logs out), SIGINT (Ctrl+C) and SIGHUP (its
// terminal closed) end the program at once, with nothing committed: when it
// waits for the user after a refused "Procedi", the engine loaded, and in
// the middle of an import, which both archives then hold nothing of.
struct Segnale {
    const char* nome;
    int numero;
};

void PrintTo(const Segnale& segnale, std::ostream* uscita) {
    *uscita << segnale.nome;
}

class FineSuSegnale : public testing::TestWithParam<Segnale> {
protected:
    // Sends the signal; true when the process has ended by a signal soon after.
    static bool TerminaCon(Programma& programma, int segnale) {
        kill(programma.Pid(), segnale);
        programma.AttendiUscita(std::chrono::seconds(20));
        return programma.Uscita() == -1;
    }
};

TEST_P(FineSuSegnale, EndsTheProgramWaitingAfterARefusal) {
    const ArchivePair archivi(Casi(), SourceFile("tools/schema/varesko_seed.sql") +
                                          "INSERT INTO CLI_FOR (ID_CLI_FOR) VALUES (1);");
    const ArchiveContent olmero = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent varesko = ReadArchive(archivi.VareskoPath());
    FinestreX finestre;
    const auto programma = Installazione().Avvia(archivi.OlmeroFolder(), archivi.VareskoFolder());
    Utente utente(finestre, *programma);
    ASSERT_TRUE(utente.PremiProcedi());
    const Finestra rifiuto = utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, rifiuto.tipo) << utente.Racconta(rifiuto);
    ASSERT_TRUE(utente.Conferma(rifiuto.id));
    ASSERT_TRUE(utente.Dialogo());

    EXPECT_TRUE(TerminaCon(*programma, GetParam().numero));
    EXPECT_EQ("", Differences(varesko, ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(olmero, ReadArchive(archivi.OlmeroPath())));
}

TEST_P(FineSuSegnale, EndsTheProgramInTheMiddleOfAnImportAndLeavesBothArchivesAsTheyWere) {
    ImportazioneLunga importazione;
    ASSERT_TRUE(importazione.Avvia());

    EXPECT_TRUE(TerminaCon(*importazione.programma, GetParam().numero));
    importazione.ComePrima();
}

// Once the destination's commit has begun, the run cannot be stopped: a
// closing signal that comes meanwhile lets the commit finish, and ends the
// program right after, by the signal. Varesko then holds the whole import,
// its generators included. The commit is made to last by a trigger of the
// archive, which opens a third archive as it begins to wait: the test sees
// the commit begin by that file's opening.
TEST_P(FineSuSegnale, DuringTheCommitLetsItFinishAndThenEndsTheProgram) {
    const testsupport::ScratchFolder cartella;
    const std::string avviso = cartella.File("avviso.fdb");
    testsupport::DatabaseTemplate("CREATE TABLE AVVISO (X INTEGER);").CopyTo(avviso);
    const ArchivePair archivi(Casi(), SourceFile("tools/schema/varesko_seed.sql") +
                                          importtest::ConfermaLenta(4000, avviso));
    const ArchiveContent olmero = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent varesko = ReadArchive(archivi.VareskoPath());
    const int osservatore = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(osservatore, 0);
    ASSERT_GE(inotify_add_watch(osservatore, avviso.c_str(), IN_OPEN), 0);
    FinestreX finestre;
    const auto programma = Installazione().Avvia(archivi.OlmeroFolder(), archivi.VareskoFolder());
    Utente utente(finestre, *programma);
    ASSERT_TRUE(utente.PremiProcedi());
    pollfd attesa{osservatore, POLLIN, 0};
    const bool iniziata = poll(&attesa, 1, 120000) == 1;
    close(osservatore);
    ASSERT_TRUE(iniziata) << "the commit did not begin";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // well inside the commit
    kill(programma->Pid(), GetParam().numero);

    programma->AttendiUscita(std::chrono::seconds(60));
    EXPECT_EQ(GetParam().numero, programma->Segnale().value_or(0));
    EXPECT_EQ(
        "", Differences(ExpectedDestination(olmero, varesko), ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(olmero, ReadArchive(archivi.OlmeroPath())));
}

INSTANTIATE_TEST_SUITE_P(Segnali, FineSuSegnale,
                         testing::Values(Segnale{"SIGTERM", SIGTERM}, Segnale{"SIGINT", SIGINT},
                                         Segnale{"SIGHUP", SIGHUP}),
                         [](const testing::TestParamInfo<Segnale>& info) {
                             return std::string(info.param.nome);
                         });

// Left ignored, they neither end the program nor reach the engine, which
// would close the archives under the run: sent in the middle of an import,
// they change nothing, and the import completes.
TEST(FineSuSegnale, ASignalIgnoredAtTheStartStaysIgnored) {
    ImportazioneLunga importazione(true);
    ASSERT_TRUE(importazione.Avvia());
    Programma& programma = *importazione.programma;
    kill(programma.Pid(), SIGTERM);
    kill(programma.Pid(), SIGINT);

    const Finestra esito = importazione.utente->AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << importazione.utente->Racconta(esito);
    ASSERT_TRUE(importazione.utente->Conferma(esito.id));
    EXPECT_EQ(UscitaNormale, programma.AttendiUscita());
    EXPECT_EQ("", Differences(
                      ExpectedDestination(*importazione.olmero.righe, *importazione.varesko.righe),
                      ReadArchive(importazione.archivi.VareskoPath())));
}

// The folders that a folder holds whose names begin with the given text.
std::vector<std::string> CartelleCheIniziano(const std::string& cartella,
                                             const std::string& inizio) {
    std::vector<std::string> trovate;
    for (const auto& voce : std::filesystem::directory_iterator(cartella))
        if (voce.path().filename().string().rfind(inizio, 0) == 0)
            trovate.push_back(voce.path().string());
    return trovate;
}

// An archive in a folder whose path holds ':' is opened by a second name, a
// hard link in a hidden folder beside the user's folders. SIGTERM while the
// archive is being opened, the moment that folder appears, leaves neither
// behind.
TEST(FineSuSegnale, ASignalWhileAnArchiveIsOpenedBySecondNameLeavesNothingBehind) {
    namespace fs = std::filesystem;
    const ArchivePair archivi(Casi());
    // Made under a name without ':', which the engine's tools need as well.
    const fs::path cartella = fs::path(archivi.OlmeroFolder()).parent_path();
    const fs::path conDuePunti = cartella.parent_path() / "backup 2023-10-01 10:30";
    fs::rename(cartella, conDuePunti);
    const std::string accanto = conDuePunti.parent_path().string();
    const std::string secondoNome = ".importazione-";
    FinestreX finestre;
    const auto programma = Installazione().Avvia((conDuePunti / "Olmero").string(),
                                                 (conDuePunti / "Varesko").string());
    Utente utente(finestre, *programma);
    ASSERT_TRUE(utente.AttendiDialogo());

    const int osservatore = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(osservatore, 0);
    ASSERT_GE(inotify_add_watch(osservatore, accanto.c_str(), IN_CREATE), 0);
    ASSERT_TRUE(utente.PremiProcedi());
    pollfd attesa{osservatore, POLLIN, 0};
    const bool creata = poll(&attesa, 1, 60000) == 1;
    if (creata) kill(programma->Pid(), SIGTERM);
    close(osservatore);
    ASSERT_TRUE(creata) << "no second name was made beside " << accanto;

    programma->AttendiUscita(std::chrono::seconds(20));
    EXPECT_EQ(-1, programma->Uscita()) << "not ended by the signal";
    EXPECT_EQ(std::vector<std::string>{}, CartelleCheIniziano(accanto, secondoNome));
    fs::rename(conDuePunti, cartella);
}

// Keys pressed while the window does not respond (Return and Space, which
// answer a message box) are not handed to the message that ends the run: it
// stays until the user answers it.
TEST(TastiDuranteLImportazione, DoNotAnswerTheMessageThatEndsTheRun) {
    ImportazioneLunga importazione;
    ASSERT_TRUE(importazione.Avvia());
    Programma& programma = *importazione.programma;
    const auto dialogo = importazione.utente->Dialogo();
    ASSERT_TRUE(dialogo);
    ASSERT_TRUE(importazione.finestre.Premi(*dialogo, {"Return", "space", "Return", "space"}));
    ASSERT_FALSE(importazione.finestre.Cerca(programma.Pid(), TitoloApplicazione))
        << "the run had ended before the keys";

    const Finestra esito = importazione.utente->AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << importazione.utente->Racconta(esito);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(importazione.finestre.Cerca(programma.Pid(), TitoloApplicazione));
    EXPECT_FALSE(programma.Uscita());
    ASSERT_TRUE(importazione.utente->Conferma(esito.id));
    EXPECT_EQ(UscitaNormale, programma.AttendiUscita());
    EXPECT_EQ("", Differences(
                      ExpectedDestination(*importazione.olmero.righe, *importazione.varesko.righe),
                      ReadArchive(importazione.archivi.VareskoPath())));
}

// Esc held down, or pressed again and again, stops the run; the Escs that
// keep coming meanwhile (the keyboard's repeats, a user who goes on
// pressing) do not answer the message that tells the stop, which stays
// until the user answers it, nor close the dialog under it.
TEST(TastiDuranteLImportazione, EscHeldDownOrPressedAgainStopsTheRunAndLeavesTheMessage) {
    struct Caso {
        const char* nome;
        std::function<bool(FinestreX&, Window)> premi;
    };
    const Caso casi[] = {
        {"held down",
         [](FinestreX& finestre, Window avanzamento) {
             return finestre.TieniPremuto(avanzamento, "Escape", std::chrono::seconds(3));
         }},
        {"pressed again and again",
         [](FinestreX& finestre, Window avanzamento) {
             return finestre.PremiPiuVolte(avanzamento, "Escape", 100,
                                           std::chrono::milliseconds(30));
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ImportazioneLunga importazione;
        ASSERT_TRUE(importazione.Avvia());
        Programma& programma = *importazione.programma;
        const auto avanzamento =
            importazione.finestre.Cerca(programma.Pid(), "Importazione in corso");
        ASSERT_TRUE(avanzamento);
        ASSERT_TRUE(caso.premi(importazione.finestre, *avanzamento));

        // The message comes a moment after the run's window goes.
        AttendiFinche(
            [&] {
                return !importazione.finestre.Cerca(programma.Pid(), "Importazione in corso") ||
                       programma.Uscita();
            },
            AttesaImportazione);
        const Finestra esito = importazione.utente->AttendiFinestra(std::chrono::seconds(10));
        ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << importazione.utente->Racconta(esito);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_TRUE(importazione.finestre.Cerca(programma.Pid(), TitoloApplicazione))
            << "the message was answered";
        ASSERT_FALSE(programma.Uscita());
        ASSERT_TRUE(importazione.utente->Conferma(esito.id));
        const auto dialogo = importazione.utente->AttendiDialogo();
        ASSERT_TRUE(dialogo);
        importazione.ComePrima();
        importazione.finestre.Chiudi(*dialogo);
        EXPECT_EQ(UscitaNormale, programma.AttendiUscita());
    }
}

}  // namespace

// Single values of the destination after one import of the source of cases
// (olmero_casi.sql), each chosen for a rule, a transfer or a fault it shows.
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/recordset_base.h"
#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"

namespace importtest {
namespace {

// The loop below joins the first three members into one query and compares the described result
// with the fourth. {"TAB_IVA", "ID_TAB_IVA = 22", "PERC_DETR", "integer 100"} becomes SELECT
// PERC_DETR AS V FROM TAB_IVA WHERE ID_TAB_IVA = 22.
struct ValueCase {
    const char* table;
    // Pasted unchanged after WHERE, so it must be valid SQL: the code L'OR-02 is written
    // 'L''OR-02', with its quote doubled. Only the first row found is read, so the condition has
    // to be narrow enough to match just one.
    const char* row;         // condition selecting one row
    // May also be an aggregate such as COUNT(*) or a NEXT VALUE FOR.
    const char* expression;  // usually a column
    // Numbers carry their SQL type, so smallint 1 and integer 1 do not match. Text stands in
    // single quotes, with inner quotes left single, which keeps the empty text '' apart from NULL.
    // Bytes outside printable ASCII appear as escapes: the doubled backslash in these literals
    // yields the characters \xC3\xA0, not the two bytes. Doubles show up to 17 significant digits,
    // hence 33.340000000000003.
    const char* expected;    // as Describe writes it
};

// The two 02:30 timestamps of movement 4 fall on the days Rome changes its clocks: on 2023-03-26
// that time is skipped, on 2023-10-29 it occurs twice. Both must arrive unshifted. Each generator
// may be listed only once, because NEXT VALUE FOR advances it: a second query of GEN_CLI_FOR_ID
// would give 14, not 13. RDB$DATABASE serves there as a table of one row.
const ValueCase Cases[] = {
    // Reference tables.
    {"TAB_IVA", "ID_TAB_IVA = 10", "DESCRIZIONE",
     "'IVA ridotta 10% - attivit\\xC3\\xA0 turistiche'"},
    {"TAB_IVA", "ID_TAB_IVA = 10", "ESCLUSO_RIT_ACCONTO", "'T'"},
    {"TAB_IVA", "ID_TAB_IVA = 74", "ALIQUOTA", "NULL"},
    {"TAB_IVA", "ID_TAB_IVA = 5", "DESCRIZIONE", "''"},
    {"TAB_IVA", "ID_TAB_IVA = 22", "ESENTE", "'F'"},
    {"TAB_IVA", "ID_TAB_IVA = 22", "PERC_DETR", "integer 100"},
    {"TAB_COND_PAG", "ID_COND_PAG = 7", "PERCENTUALE_3", "double 33.340000000000003"},
    {"TAB_COND_PAG", "ID_COND_PAG = 7", "FINE_MESE_3", "'T'"},
    {"TAB_COND_PAG", "ID_COND_PAG = 3", "GIORNI_2", "NULL"},
    {"TAB_COND_PAG", "ID_COND_PAG = 5", "MODALITA_FATTURA_PA", "'MP05'"},
    {"TAB_PRODUTTORI", "ID_RECORD = -1", "DESCRIZIONE", "'Fratelli D'Angelo'"},
    {"TAB_VETTORI", "ID_VETTORE = 1", "DESCRIZIONE3", "''"},
    {"TAB_VETTORI", "ID_VETTORE = 10", "DESCRIZIONE1", "'Corriere Espresso Nicol\\xC3\\xB2'"},
    // Customers and suppliers.
    {"CLI_FOR", "ID_CLI_FOR = 4", "RAGIONE_SOCIALE1", "'Caff\\xC3\\xA8 Citt\\xC3\\xA0 S.n.c.'"},
    {"CLI_FOR", "ID_CLI_FOR = 4", "FAX", "''"},
    {"CLI_FOR", "ID_CLI_FOR = 4", "RITENUTA", "'F'"},
    {"CLI_FOR", "ID_CLI_FOR = 9", "CITTA", "'Forl\\xC3\\xAC'"},
    {"CLI_FOR", "ID_CLI_FOR = 9", "NOTE", "'Note con a capo\\x0Ae seconda riga'"},
    {"CLI_FOR", "ID_CLI_FOR = 12", "ANNULLATO", "'F'"},
    {"CLI_FOR", "ID_CLI_FOR = 12", "FASCIA_PREZZO", "smallint 1"},
    {"CLI_FOR", "ID_CLI_FOR = 12", "ID_VETTORE", "NULL"},
    {"CLI_FOR", "ID_CLI_FOR = 12", "EMAIL_PEC", "'dangelo@pec.it'"},
    // Warehouse.
    {"MAGAZZINO", "CODICE = 'L''OR-02'", "GIACENZA", "NULL"},
    {"MAGAZZINO", "CODICE = 'L''OR-02'", "Q_CONFEZIONE", "double 1"},
    {"MAGAZZINO", "CODICE = 'CAF-001'", "PROVVIGIONE", "float 2.5"},
    {"MAGAZZINO", "CODICE = 'CAF-001'", "REPARTO", "smallint 2"},
    {"MAG_BARCODE", "ID_BARCODE = 250", "CODICE", "'ZUC-\\xC3\\x88'"},
    {"DISTINTE_MAGAZZINO", "ID_DISTINTE = 6", "SEQUENZA", "''"},
    {"GIORNALE_MAGAZZINO", "ID_GIORNALE_MAGAZZINO = 1", "DATA_MOVIMENTO",
     "timestamp 2024-02-29 10:11:12.0000"},
    {"GIORNALE_MAGAZZINO", "ID_GIORNALE_MAGAZZINO = 2", "N_DOCUMENTO", "''"},
    {"GIORNALE_MAGAZZINO", "ID_GIORNALE_MAGAZZINO = 2", "DATA_DOCUMENTO", "NULL"},
    {"GIORNALE_MAGAZZINO", "ID_GIORNALE_MAGAZZINO = 4", "DATA_MOVIMENTO",
     "timestamp 2023-03-26 02:30:00.0000"},
    {"GIORNALE_MAGAZZINO", "ID_GIORNALE_MAGAZZINO = 4", "DATA_REGISTRAZIONE",
     "timestamp 2023-10-29 02:30:00.0000"},
    {"LINK_MAGAZZINO_FORNITORI", "ID_MAGAZZINO_FORNITORI = 1", "COD_P_FORN", "'D-1001'"},
    {"LINK_MAGAZZINO_FORNITORI", "ID_MAGAZZINO_FORNITORI = 2", "COD_P_FORN", "NULL"},
    {"LINK_MAGAZZINO_FORNITORI", "ID_MAGAZZINO_FORNITORI = 2", "CODICE", "''"},
    {"LINK_MAGAZZINO_FORNITORI", "ID_MAGAZZINO_FORNITORI = 3", "COD_P_FORN", "NULL"},
    {"LINK_MAGAZZINO_FORNITORI", "ID_MAGAZZINO_FORNITORI = 7", "COD_P_FORN", "'Z\\xC3\\xA0-7'"},
    {"LINK_MAGAZZINO_FORNITORI", "ID_MAGAZZINO_FORNITORI = 1", "PREFERENZIALE", "'T'"},
    // Print layouts and company settings.
    {"STAMPA_PERSONALIZZATA", "ID = 12", "DESCRIZIONE", "''"},
    {"STAMPA_PERSONALIZZATA2", "ID = 55", "FINE_RIGHE2", "integer 252"},
    {"QVER00", "ID = 1", "ALTEZZA_IMMAGINE_LOGO", "integer 300"},
    {"QVER00", "ID = 1", "LARGHEZZA_IMMAGINE_LOGO", "integer 300"},
    {"QVER00", "ID = 1", "DPI_IMMAGINE_LOGO", "integer 300"},
    {"QVER00", "ID = 1", "ALTEZZA_IMMAGINE2_LOGO", "integer 300"},
    {"QVER00", "ID = 1", "LARGHEZZA_IMMAGINE2_LOGO", "integer 300"},
    {"QVER00", "ID = 1", "DPI_IMMAGINE2_LOGO", "integer 300"},
    {"QVER00", "ID = 1", "MARGINE_SUP_IMMAGINE2_LOGO", "integer 0"},
    {"QVER00", "ID = 1", "TIPO_STAMPA_DATI_DITTA", "'X'"},
    {"QVER00", "ID = 1", "ST_COMMITTENTE4", "''"},
    {"QVER00", "ID = 1", "RIBA_CC", "''"},
    {"QVER00", "ID = 1", "ST_PROPRIETARIO1", "'Sant'Agata S.r.l.'"},
    {"QVER00", "ID = 1", "VERSIONE_ARCHIVI", "'5.12'"},
    {"QVER00", "ID = 1", "NUMERO_LICENZA", "'VRK-0001-2024'"},
    {"QVER00", "1 = 1", "COUNT(*)", "bigint 1"},
    {"MODELLI_TESTATA", "ID = 2", "ID_TAB_IVA", "NULL"},
    {"MODELLI_TESTATA", "ID = 2", "DESCRIZIONE", "'Fattura esente'"},
    // Generators: the next value follows the highest identifier copied.
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_TAB_COND_PAG_ID", "bigint 8"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_TAB_PRODUTTORI_ID", "bigint 1"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_TAB_VETTORI_ID", "bigint 11"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_CLI_FOR_ID", "bigint 13"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_MAG_BARCODE_ID", "bigint 251"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_DISTINTE_MAGAZZINO_ID", "bigint 9"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_GIORNALE_MAGAZZINO_ID", "bigint 5"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_LINK_MAGAZZINO_FORNITORI_ID", "bigint 8"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_STAMPA_PERSONALIZZATA_ID", "bigint 56"},
    {"RDB$DATABASE", "1 = 1", "NEXT VALUE FOR GEN_TAB_IVA_ID", "bigint 5"},
};

// Runs with the clock of Rome, where some local times do not exist.
class RomeTime {
public:
    // getenv returns null when TZ is not set, and a std::string must not be built from null, so
    // that case is kept as an empty string.
    RomeTime() : previous(std::getenv("TZ") ? std::getenv("TZ") : "") {
        // The final 1 replaces a TZ that is already set; with 0 the machine's own zone would stay
        // in force.
        setenv("TZ", "Europe/Rome", 1);
        // Makes the C library take up the new TZ now, since not every time function rereads the
        // variable itself.
        tzset();
    }
    ~RomeTime() {
        // Empty means there was no TZ to put back. It is removed rather than set to "", which the
        // C library would not treat as the system's default zone.
        if (previous.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previous.c_str(), 1);
        tzset();
    }

private:
    // A copy, because the setenv in the constructor may invalidate the pointer that getenv
    // returned.
    std::string previous;
};

// A single import serves all the cases, which then only query its result.
TEST(ImportedValues, AreWhatEachTransferMakesOfTheSource) {
    // Folders named as a user may name them; no locale is set in this program.
    const ArchivePair archives(SourceFile("tests/import/olmero_casi.sql"),
                               SourceFile("tools/schema/varesko_seed.sql"),
                               "archivi di citt\xC3\xA0 d'arte");
    {
        // Declared before the connections, so it is destroyed after them and the whole import runs
        // on Rome time. The previous zone is back before the values are read.
        const RomeTime rome;
        QVImport::Connessione dbOlmero, dbVaresko;
        // A failed ASSERT returns from the test, as there would be nothing worth comparing; the
        // return still runs the destructor that restores TZ.
        ASSERT_EQ(QVImport::EsitoImportazione::Completata, archives.Import(dbOlmero, dbVaresko));
    }
    // Reads through a connection of its own, so the cases see what the import committed.
    const auto destination = Connect(archives.VareskoPath());
    for (const ValueCase& c : Cases) {
        const auto recordset = destination->CreateRecordset(QVDB::FO_RO);
        // The alias V gives every expression, even COUNT(*), one name by which the field can be
        // fetched.
        recordset->Open(
            std::string("SELECT ") + c.expression + " AS V FROM " + c.table + " WHERE " + c.row, "",
            "");
        // Without a row there is no field to describe, so this ends the test and leaves the later
        // cases unchecked. A wrong value below is only recorded, and the loop goes on to the next
        // case.
        ASSERT_FALSE(recordset->IsEOF()) << c.table << " has no row " << c.row;
        EXPECT_EQ(c.expected, Describe(recordset->Field("V")))
            << c.table << " " << c.row << " " << c.expression;
        recordset->Close();
    }
}

}  // namespace
}  // namespace importtest

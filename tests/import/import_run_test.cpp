// The import run on real archives: what it makes of the destination, when it
// refuses, and what a failure leaves behind.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "import/luogo_errore.h"
#include "import/rifiuti_righe.h"

#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/expected_destination.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace importtest {
namespace {

using QVImport::Archivio;
using QVImport::Connessione;
using QVImport::EsitoImportazione;
using QVImport::LuogoErrore;
using QVImport::TabellaCopiata;
using QVImport::TipoIstruzione;

// The rows copied into each table, one line each, to compare as a whole.
std::vector<std::string> Lines(const std::vector<CopiedTable>& tables) {
    std::vector<std::string> lines;
    for (const CopiedTable& table : tables)
        lines.push_back(table.table + " (" + table.title + "): " + std::to_string(table.rows));
    return lines;
}

std::vector<std::string> Lines(const std::vector<TabellaCopiata>& copied) {
    std::vector<CopiedTable> tables;
    for (const TabellaCopiata& table : copied)
        tables.push_back({table.tabella, table.titolo, table.righe});
    return Lines(tables);
}

struct SourceCase {
    const char* name;
    std::function<void(const std::string& olmeroPath)> fill;  // the Olmero schema is there
};

class CompleteImport : public testing::TestWithParam<SourceCase> {};

TEST_P(CompleteImport, MakesOfEveryDestinationTableWhatTheRulesMakeOfTheSource) {
    const ArchivePair archives("");
    GetParam().fill(archives.OlmeroPath());
    const ArchiveContent source = ReadArchive(archives.OlmeroPath());
    const ArchiveContent before = ReadArchive(archives.VareskoPath());
    Connessione dbOlmero, dbVaresko;
    std::vector<TabellaCopiata> copied;

    ASSERT_EQ(EsitoImportazione::Completata, archives.Import(dbOlmero, dbVaresko, &copied));

    EXPECT_FALSE(dbOlmero->IsConnected());
    EXPECT_FALSE(dbVaresko->IsConnected());
    EXPECT_EQ(
        "", Differences(ExpectedDestination(source, before), ReadArchive(archives.VareskoPath())));
    EXPECT_EQ("", Differences(source, ReadArchive(archives.OlmeroPath())));
    EXPECT_EQ(Lines(ExpectedCopiedRows(source)), Lines(copied));
    // A restarted generator hands out the value after the highest identifier.
    const ArchiveContent after = ReadArchive(archives.VareskoPath());
    const auto destination = Connect(archives.VareskoPath());
    for (const std::string& sequence : RestartedSequences())
        EXPECT_EQ(after.sequences.at(sequence) + 1,
                  destination->ExecuteScalarLong("SELECT NEXT VALUE FOR " + sequence +
                                                 " FROM RDB$DATABASE"))
            << sequence;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CompleteImport,
    testing::Values(SourceCase{"Casi",
                               [](const std::string& path) {
                                   testsupport::RunIsql(path,
                                                        SourceFile("tests/import/olmero_casi.sql"));
                               }},
                    SourceCase{"Vuoto", [](const std::string&) {}},
                    SourceCase{"Campione",
                               [](const std::string& path) {
                                   campione::RiempiOlmero(path, campione::Quantita::Piccola(),
                                                          testsupport::TestUser,
                                                          testsupport::TestPassword);
                               }}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

// A ':' in a folder name does not send the engine looking for a server, and
// the name by which such an archive is opened leaves nothing behind. (The
// archives are made and read under a folder name without ':', which the
// engine's tools need as well.)
TEST(FolderName, WithAColonOpensAsALocalFileAndLeavesNothingBeside) {
    namespace fs = std::filesystem;
    const ArchivePair archives(SourceFile("tests/import/olmero_casi.sql"));
    const ArchiveContent source = ReadArchive(archives.OlmeroPath());
    const ArchiveContent before = ReadArchive(archives.VareskoPath());
    const fs::path folder = fs::u8path(archives.OlmeroFolder()).parent_path();
    const fs::path withColon = folder.parent_path() / "backup 2023-10-01 10:30";
    fs::rename(folder, withColon);
    Connessione dbOlmero, dbVaresko;
    QVImport::EsecuzioneImportazione run(dbOlmero, dbVaresko,
                                         QVImport::ImpostazioniImportazione::DaAmbiente());

    QVImport::AvanzamentoImportazione unwatched;
    EXPECT_EQ(EsitoImportazione::Completata,
              run.Esegui(wxString::FromUTF8((withColon / "Olmero" / "Olmero.fdb").u8string()),
                         wxString::FromUTF8((withColon / "Varesko" / "Varesko.fdb").u8string()),
                         unwatched));

    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(folder.parent_path()))
        beside.push_back(entry.path().filename().u8string());
    EXPECT_EQ(std::vector<std::string>{withColon.filename().u8string()}, beside);
    fs::rename(withColon, folder);
    EXPECT_EQ(
        "", Differences(ExpectedDestination(source, before), ReadArchive(archives.VareskoPath())));
    EXPECT_EQ("", Differences(source, ReadArchive(archives.OlmeroPath())));
}

struct RefusalCase {
    const char* name;
    const char* destinationRow;
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, LeavesANonEmptyDestinationAloneAndASecondRunAfterEmptyingItImports) {
    const ArchivePair archives(
        SourceFile("tests/import/olmero_casi.sql"),
        SourceFile("tools/schema/varesko_seed.sql") + GetParam().destinationRow);
    const ArchiveContent source = ReadArchive(archives.OlmeroPath());
    const ArchiveContent before = ReadArchive(archives.VareskoPath());
    Connessione dbOlmero, dbVaresko;

    EXPECT_EQ(EsitoImportazione::Rifiutata, archives.Import(dbOlmero, dbVaresko));
    EXPECT_FALSE(dbOlmero->IsConnected());
    EXPECT_FALSE(dbVaresko->IsConnected());
    EXPECT_EQ("", Differences(before, ReadArchive(archives.VareskoPath())));

    testsupport::RunIsql(archives.VareskoPath(), "DELETE FROM CLI_FOR; DELETE FROM MAGAZZINO;");
    const ArchiveContent emptied = ReadArchive(archives.VareskoPath());
    const Connessione refused = dbVaresko;
    EXPECT_EQ(EsitoImportazione::Completata, archives.Import(dbOlmero, dbVaresko));
    EXPECT_NE(refused, dbVaresko);  // a new connection replaced the refused one
    EXPECT_EQ(
        "", Differences(ExpectedDestination(source, emptied), ReadArchive(archives.VareskoPath())));
}

INSTANTIATE_TEST_SUITE_P(
    NonEmptyDestination, Refusal,
    testing::Values(RefusalCase{"Cliente", "INSERT INTO CLI_FOR (ID_CLI_FOR) VALUES (1);"},
                    RefusalCase{"Articolo", "INSERT INTO MAGAZZINO (CODICE) VALUES ('A1');"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// What a refusal tells, as the run records it.
struct ExpectedRefusal {
    std::string table;
    std::string keyValue;
    std::string column;
    std::string value;
    Archivio archive;  // Olmero: refused by a rule; Varesko: by the destination
    TipoIstruzione statement;
    std::string explanation;  // the sentence for the user
    std::string reason;       // a part of the reason
};

std::ostream& operator<<(std::ostream& out, const ExpectedRefusal& refusal) {
    return out << refusal.table << " [" << refusal.keyValue << "] " << refusal.column << " = "
               << refusal.value << " by " << static_cast<int>(refusal.archive) << "/"
               << static_cast<int>(refusal.statement) << ": " << refusal.explanation << " / "
               << refusal.reason;
}

// The recorded refusal in the expected form, with the expected part of the
// reason when the reason holds it.
ExpectedRefusal AsRecorded(const QVImport::RifiutoRiga& refusal, const std::string& reasonPart) {
    return {refusal.tabella,
            refusal.valoreChiave.utf8_string(),
            refusal.colonna,
            refusal.valore.utf8_string(),
            refusal.archivio,
            refusal.istruzione,
            refusal.spiegazione.utf8_string(),
            refusal.motivo.find(reasonPart) != std::string::npos ? reasonPart : refusal.motivo};
}

bool operator==(const ExpectedRefusal& a, const ExpectedRefusal& b) {
    return a.table == b.table && a.keyValue == b.keyValue && a.column == b.column &&
           a.value == b.value && a.archive == b.archive && a.statement == b.statement &&
           a.explanation == b.explanation && a.reason == b.reason;
}

const char* const BooleanRefused = "Variant::GetAsBool() called with a wrong internal string value";
const char* const NullIdentifier = "Attempt to convert a null variant to another type";
const char* const TooLong = "string right truncation";

const char* const YesNoOnly =
    ", ma è un campo Sì/No: Varesko accetta solo T (sì) o F (no). Va corretta in Olmero.";

std::string EmptyYesNo(const std::string& column) {
    return "La colonna " + column + " è vuota in Olmero" + YesNoOnly;
}

std::string TooLongText(const std::string& column, const std::string& length,
                        const std::string& capacity) {
    return "Il testo della colonna " + column + " è lungo " + length +
           " caratteri in Olmero, ma Varesko ne accetta al massimo " + capacity +
           ". Va accorciato in Olmero.";
}

// Refused values in several tables, the first and the last among them, by
// the rules and by the destination, two in one row: the run goes through
// every table, tells each refusal, first in a sentence that says what is
// wrong, and commits nothing. A text past the engine's limit for a literal
// is one refusal among the others.
TEST(Rifiuti, EveryValueAndRowRefusedInTheRunIsToldAndNothingIsCommitted) {
    Schemas schemas;
    schemas.olmero = ReplacedOnce(schemas.olmero, "ID_COND_PAG INTEGER NOT NULL PRIMARY KEY",
                                  "ID_COND_PAG INTEGER");
    schemas.olmero =
        ReplacedOnce(schemas.olmero, "\n  CITTA VARCHAR(60),", "\n  CITTA VARCHAR(100),");
    schemas.olmero =
        ReplacedOnce(schemas.olmero, "RIBA_COD_FISC VARCHAR(20),", "RIBA_COD_FISC VARCHAR(40),");
    schemas.olmero = ReplacedOnce(schemas.olmero, "  NOTE VARCHAR(2000),\n  NOTE_2_DESCR",
                                  "  NOTE VARCHAR(32000) CHARACTER SET NONE,\n  NOTE_2_DESCR");
    schemas.varesko = ReplacedOnce(schemas.varesko, "FINE_RIGHE INTEGER,",
                                   "FINE_RIGHE INTEGER CHECK (FINE_RIGHE >= 0),");
    const std::string longCity(75, 'c');
    const ArchivePair archives(
        SourceFile("tests/import/olmero_casi.sql") +
            "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, ESCLUSO_RIT_ACCONTO) "
            "VALUES (23, 'IVA 4%', 4, NULL);\n"
            "INSERT INTO TAB_COND_PAG (ID_COND_PAG, DESCRIZIONE, FINE_MESE_1, FINE_MESE_2, "
            "FINE_MESE_3, FINE_MESE_4, RICEVUTA_BANCARIA) "
            "VALUES (NULL, 'Senza codice', 'F', 'F', 'F', 'F', 'F');\n"
            "UPDATE CLI_FOR SET CITTA = '" +
            longCity +
            "' WHERE ID_CLI_FOR = 12;\n"
            "UPDATE CLI_FOR SET ANNULLATO = NULL, NOTE_IN_FATTURA = 'X' WHERE ID_CLI_FOR = 9;\n"
            "INSERT INTO MAGAZZINO (CODICE, NOTE, NOTE_2_DESCR) VALUES ('LUNGA', '" +
            std::string(32000, 'n') +
            "', 'F');\n"
            "INSERT INTO STAMPA_PERSONALIZZATA2 (ID, TIPO_DOCUMENTO, FINE_RIGHE) "
            "VALUES (56, 1, -1);\n"
            "UPDATE QVER00 SET RIBA_COD_FISC = '999999999999999999999' WHERE ID = 1;\n",
        SourceFile("tools/schema/varesko_seed.sql"), "archivi", schemas);
    const ArchiveContent source = ReadArchive(archives.OlmeroPath());
    const ArchiveContent before = ReadArchive(archives.VareskoPath());
    Connessione dbOlmero, dbVaresko;

    const std::vector<ExpectedRefusal> expected = {
        {"TAB_IVA", "23", "ESCLUSO_RIT_ACCONTO", "NULL", Archivio::Olmero,
         TipoIstruzione::Sconosciuta, EmptyYesNo("ESCLUSO_RIT_ACCONTO"), BooleanRefused},
        {"TAB_COND_PAG", "NULL", "ID_COND_PAG", "NULL", Archivio::Olmero,
         TipoIstruzione::Sconosciuta,
         "La colonna ID_COND_PAG è vuota in Olmero, ma è il codice identificativo della riga: "
         "Varesko richiede un numero intero. Va corretta in Olmero.",
         NullIdentifier},
        {"CLI_FOR", "12", "CITTA", "'" + std::string(60, 'c') + "...' (75 caratteri)",
         Archivio::Varesko, TipoIstruzione::Inserimento, TooLongText("CITTA", "75", "60"), TooLong},
        {"CLI_FOR", "9", "ANNULLATO", "NULL", Archivio::Olmero, TipoIstruzione::Sconosciuta,
         EmptyYesNo("ANNULLATO"), BooleanRefused},
        {"CLI_FOR", "9", "NOTE_IN_FATTURA", "'X'", Archivio::Olmero, TipoIstruzione::Sconosciuta,
         std::string("La colonna NOTE_IN_FATTURA contiene in Olmero 'X'") + YesNoOnly,
         BooleanRefused},
        {"MAGAZZINO", "'LUNGA'", "NOTE", "'" + std::string(60, 'n') + "...' (32.000 caratteri)",
         Archivio::Varesko, TipoIstruzione::Inserimento, TooLongText("NOTE", "32.000", "2.000"),
         TooLong},
        // The rule as Varesko declares it, read from its system tables.
        {"STAMPA_PERSONALIZZATA2", "56", "", "", Archivio::Varesko, TipoIstruzione::Inserimento,
         "La riga non rispetta la regola CHECK (FINE_RIGHE >= 0) (vincolo INTEG_25) che Varesko "
         "pone alla tabella STAMPA_PERSONALIZZATA2. In Olmero: FINE_RIGHE = -1. Va corretto il "
         "valore in Olmero; se il valore "
         "è giusto, va rivista la regola in Varesko.",
         "Operation violates CHECK constraint"},
        {"QVER00", "1", "RIBA_COD_FISC", "'999999999999999999999'", Archivio::Varesko,
         TipoIstruzione::Aggiornamento, TooLongText("RIBA_COD_FISC", "21", "20"), TooLong},
    };
    try {
        archives.Import(dbOlmero, dbVaresko);
        ADD_FAILURE() << "the run did not stop";
    } catch (const QVImport::CRifiutiRigheException& error) {
        const QVImport::RifiutiRighe& refusals = error.Rifiuti();
        std::vector<ExpectedRefusal> recorded;
        for (std::size_t index = 0; index < refusals.Conservati().size(); ++index)
            recorded.push_back(AsRecorded(refusals.Conservati()[index],
                                          index < expected.size() ? expected[index].reason : ""));
        EXPECT_EQ(expected, recorded);
        std::vector<std::pair<std::string, std::size_t>> perTable;
        for (const auto& table : refusals.PerTabella())
            perTable.emplace_back(table.tabella, table.conteggio);
        const std::vector<std::pair<std::string, std::size_t>> expectedPerTable = {
            {"TAB_IVA", 1},   {"TAB_COND_PAG", 1},           {"CLI_FOR", 3},
            {"MAGAZZINO", 1}, {"STAMPA_PERSONALIZZATA2", 1}, {"QVER00", 1}};
        EXPECT_EQ(expectedPerTable, perTable);
        EXPECT_EQ(8u, refusals.Totale());
    }

    // The run leaves its transactions open; releasing the connections rolls
    // them back and frees the files.
    EXPECT_TRUE(dbVaresko->IsConnected());
    dbOlmero.reset();
    dbVaresko.reset();
    EXPECT_EQ("", Differences(before, ReadArchive(archives.VareskoPath())));
    EXPECT_EQ("", Differences(source, ReadArchive(archives.OlmeroPath())));
}

// A change of one schema, in the form of a replacement.
struct SchemaChange {
    std::string from;
    std::string to;
};

struct StopCase {
    const char* name;
    std::string olmeroRows;
    std::string vareskoRows;
    std::vector<SchemaChange> olmeroSchema;
    std::vector<SchemaChange> vareskoSchema;
    LuogoErrore where;
    std::string message;  // a part of the error's own text
};

LuogoErrore Place(Archivio archive, const std::string& table, const std::string& column = "",
                  TipoIstruzione statement = TipoIstruzione::Sconosciuta) {
    LuogoErrore where = QVImport::LuogoTabella(archive, table, statement);
    where.colonna = column;
    return where;
}

std::string Changed(std::string schema, const std::vector<SchemaChange>& changes) {
    for (const SchemaChange& change : changes)
        schema = ReplacedOnce(schema, change.from, change.to);
    return schema;
}

class Stop : public testing::TestWithParam<StopCase> {};

// Errors that are not about one row end the run where they happen, with
// their own text and the place.
TEST_P(Stop, EndsTheRunAtOnceWithThePlaceAndCommitsNothing) {
    const StopCase& stop = GetParam();
    Schemas schemas;
    schemas.olmero = Changed(schemas.olmero, stop.olmeroSchema);
    schemas.varesko = Changed(schemas.varesko, stop.vareskoSchema);
    const ArchivePair archives(stop.olmeroRows, stop.vareskoRows, "archivi", schemas);
    const ArchiveContent source = ReadArchive(archives.OlmeroPath());
    const ArchiveContent before = ReadArchive(archives.VareskoPath());
    Connessione dbOlmero, dbVaresko;

    try {
        archives.Import(dbOlmero, dbVaresko);
        ADD_FAILURE() << "the run did not fail";
    } catch (const QVImport::CImportazioneException& error) {
        EXPECT_NE(std::string::npos, std::string(error.what()).find(stop.message)) << error.what();
        EXPECT_EQ(QVImport::DescriviLuogo(stop.where), QVImport::DescriviLuogo(error.Luogo()));
        EXPECT_TRUE(error.nested_ptr());
    }

    dbOlmero.reset();
    dbVaresko.reset();
    EXPECT_EQ("", Differences(before, ReadArchive(archives.VareskoPath())));
    EXPECT_EQ("", Differences(source, ReadArchive(archives.OlmeroPath())));
}

const std::string Casi = SourceFile("tests/import/olmero_casi.sql");
const std::string NewVaresko = SourceFile("tools/schema/varesko_seed.sql");

INSTANTIATE_TEST_SUITE_P(
    Cases, Stop,
    testing::Values(
        StopCase{"RigaDatiDittaMancanteInVaresko",
                 Casi,
                 NewVaresko + "DELETE FROM QVER00;",
                 {},
                 {},
                 Place(Archivio::Varesko, "QVER00"),
                 "Impossibile importare i dati della ditta: negli archivi di Varesko manca la "
                 "riga con ID 1 della tabella QVER00."},
        StopCase{"ColonnaMancanteInOlmero",
                 Casi,
                 NewVaresko,
                 {{"BARCODE VARCHAR(40)", "CODICE_A_BARRE VARCHAR(40)"}},
                 {},
                 Place(Archivio::Olmero, "MAG_BARCODE", "BARCODE"),
                 "column name: BARCODE"},
        StopCase{"TabellaMancanteInOlmero",
                 "",
                 NewVaresko,
                 {{"CREATE TABLE TAB_PRODUTTORI (", "CREATE TABLE PRODUTTORI ("}},
                 {},
                 Place(Archivio::Olmero, "TAB_PRODUTTORI"),
                 "Table unknown"},
        StopCase{"TabellaMancanteInVaresko",
                 Casi,
                 "",
                 {},
                 {{"CREATE TABLE TAB_VETTORI (", "CREATE TABLE VETTORI ("}},
                 Place(Archivio::Varesko, "TAB_VETTORI", "", TipoIstruzione::PuliziaIniziale),
                 "Table unknown"},
        StopCase{"GeneratoreMancanteInVaresko",
                 Casi,
                 NewVaresko,
                 {},
                 {{"CREATE SEQUENCE GEN_MAG_BARCODE_ID;\n", ""}},
                 Place(Archivio::Varesko, "MAG_BARCODE", "", TipoIstruzione::RiavvioGeneratore),
                 "GEN_MAG_BARCODE_ID"}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// A refusal of one kind, made by a row added to the sample source and a
// change of a schema, and the sentence it gets first.
struct RefusalKindCase {
    const char* name;
    std::string olmeroRow;
    std::vector<SchemaChange> olmeroSchema;
    std::vector<SchemaChange> vareskoSchema;
    std::string vareskoSchemaAfter;  // appended to the Varesko schema
    std::string table;
    std::string keyValue;
    std::string column;  // empty when Varesko refused the row as a whole
    std::string explanation;
};

class RefusalKind : public testing::TestWithParam<RefusalKindCase> {};

TEST_P(RefusalKind, IsToldFirstInASentenceThatSaysWhatIsWrong) {
    const RefusalKindCase& kind = GetParam();
    Schemas schemas;
    schemas.olmero = Changed(schemas.olmero, kind.olmeroSchema);
    schemas.varesko = Changed(schemas.varesko, kind.vareskoSchema) + kind.vareskoSchemaAfter;
    const ArchivePair archives(Casi + kind.olmeroRow, NewVaresko, "archivi", schemas);
    Connessione dbOlmero, dbVaresko;

    try {
        archives.Import(dbOlmero, dbVaresko);
        ADD_FAILURE() << "the run did not stop";
    } catch (const QVImport::CRifiutiRigheException& error) {
        const auto& kept = error.Rifiuti().Conservati();
        const auto refusal =
            std::find_if(kept.begin(), kept.end(), [&](const QVImport::RifiutoRiga& refusal) {
                return refusal.tabella == kind.table &&
                       refusal.valoreChiave.utf8_string() == kind.keyValue;
            });
        ASSERT_NE(kept.end(), refusal) << QVImport::DescriviRifiuti(error.Rifiuti(), 10);
        EXPECT_EQ(kind.column, refusal->colonna);
        EXPECT_EQ(kind.explanation, refusal->spiegazione.utf8_string()) << refusal->motivo;
    }
}

const char* const NewTaxRate =
    "INSERT INTO TAB_IVA (ID_TAB_IVA, DESCRIZIONE, ALIQUOTA, ESCLUSO_RIT_ACCONTO) VALUES ";

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusalKind,
    testing::Values(
        RefusalKindCase{"NumeroFuoriIntervallo",
                        NewTaxRate + std::string("(23, 'IVA alta', 1000, 'F');"),
                        {},
                        {{"ALIQUOTA DOUBLE PRECISION,", "ALIQUOTA NUMERIC(4,2),"}},
                        "",
                        "TAB_IVA",
                        "23",
                        "ALIQUOTA",
                        "Il numero 1000 della colonna ALIQUOTA è fuori dall'intervallo che Varesko "
                        "accetta in questa colonna (da -327,68 a 327,67). Va corretto in Olmero."},
        // The search for the refused column gives a DATE column the day and a
        // TIME column the time of day, as the write does, and passes them.
        RefusalKindCase{"TestoDopoUnaDataEUnOrario",
                        "INSERT INTO GIORNALE_MAGAZZINO (ID_GIORNALE_MAGAZZINO, CODICE, QUANTITA, "
                        "DATA_MOVIMENTO, DATA_REGISTRAZIONE, N_DOCUMENTO) VALUES (900, 'CAF-001', "
                        "1, '2024-03-05 07:08:09', '2024-03-05 10:11:12', '" +
                            std::string(29, '7') + "');",
                        {{"N_DOCUMENTO VARCHAR(20),", "N_DOCUMENTO VARCHAR(40),"}},
                        {{"DATA_MOVIMENTO TIMESTAMP,", "DATA_MOVIMENTO DATE,"},
                         {"DATA_REGISTRAZIONE TIMESTAMP,", "DATA_REGISTRAZIONE TIME,"}},
                        "",
                        "GIORNALE_MAGAZZINO",
                        "900",
                        "N_DOCUMENTO",
                        "Il testo della colonna N_DOCUMENTO è lungo 29 caratteri in Olmero, ma "
                        "Varesko ne accetta al massimo 20. Va accorciato in Olmero."},
        // A column that counts bytes: the bytes are told, and why they are more.
        RefusalKindCase{
            "TestoTroppoLungoInByte",
            "INSERT INTO GIORNALE_MAGAZZINO (ID_GIORNALE_MAGAZZINO, CODICE, QUANTITA, "
            "N_DOCUMENTO) VALUES (901, 'CAF-001', 1, 'Fattura caff\xC3\xA8 n.1234');",
            {{"N_DOCUMENTO VARCHAR(20),", "N_DOCUMENTO VARCHAR(40),"}},
            {{"N_DOCUMENTO VARCHAR(20),", "N_DOCUMENTO VARCHAR(20) CHARACTER SET NONE,"}},
            "",
            "GIORNALE_MAGAZZINO",
            "901",
            "N_DOCUMENTO",
            "Il testo della colonna N_DOCUMENTO occupa 21 byte in Olmero (20 caratteri: "
            "le lettere accentate occupano due byte ciascuna), ma questa colonna di "
            "Varesko conta i byte e ne accetta al massimo 20. Va accorciato in Olmero."},
        RefusalKindCase{"ValoreRichiesto",
                        "",
                        {},
                        {{"ALIQUOTA DOUBLE PRECISION,", "ALIQUOTA DOUBLE PRECISION NOT NULL,"}},
                        "",
                        "TAB_IVA",
                        "74",
                        "ALIQUOTA",
                        "La colonna ALIQUOTA è vuota in Olmero, ma Varesko richiede un valore in "
                        "questa colonna. Va riempita in Olmero."},
        // A column the import does not set: the fix is Varesko's.
        RefusalKindCase{"ValoreRichiestoInUnaColonnaNonCopiata",
                        "",
                        {},
                        {},
                        "ALTER TABLE CLI_FOR ALTER IBAN SET NOT NULL;\n",
                        "CLI_FOR",
                        "4",
                        "IBAN",
                        "Varesko richiede un valore nella colonna IBAN della tabella CLI_FOR, che "
                        "l'importazione non copia da Olmero: in Varesko va dato alla colonna un "
                        "valore predefinito."},
        RefusalKindCase{"RegolaDellaColonna",
                        NewTaxRate + std::string("(23, 'Negativa', -1, 'F');"),
                        {},
                        {{"CREATE TABLE TAB_IVA (",
                          "CREATE DOMAIN D_ALIQUOTA AS DOUBLE PRECISION CHECK (VALUE >= 0);\n"
                          "CREATE TABLE TAB_IVA ("},
                         {"ALIQUOTA DOUBLE PRECISION,", "ALIQUOTA D_ALIQUOTA,"}},
                        "",
                        "TAB_IVA",
                        "23",
                        "ALIQUOTA",
                        "Il valore -1 della colonna ALIQUOTA non rispetta la regola CHECK (VALUE "
                        ">= 0) che Varesko pone alla colonna. Va corretto il valore in Olmero; se "
                        "il valore è giusto, va rivista la regola in Varesko."},
        RefusalKindCase{"CodiceGiaPresente",
                        NewTaxRate + std::string("(22, 'Doppione', 22, 'F');"),
                        {{"ID_TAB_IVA INTEGER NOT NULL PRIMARY KEY", "ID_TAB_IVA INTEGER"}},
                        {},
                        "",
                        "TAB_IVA",
                        "22",
                        "ID_TAB_IVA",
                        "Varesko ha già nella tabella TAB_IVA una riga con ID_TAB_IVA = 22 "
                        "(vincolo INTEG_2): il valore deve essere diverso in ogni riga. Va "
                        "corretto in Olmero."},
        RefusalKindCase{"RiferimentoInesistente",
                        "INSERT INTO MAG_BARCODE VALUES (900, 'NESSUNO', '123');",
                        {},
                        {{"  CODICE VARCHAR(30),\n  BARCODE VARCHAR(40),",
                          "  CODICE VARCHAR(30) REFERENCES MAGAZZINO (CODICE),\n"
                          "  BARCODE VARCHAR(40),"}},
                        "",
                        "MAG_BARCODE",
                        "900",
                        "CODICE",
                        "La colonna CODICE vale 'NESSUNO' in Olmero e fa riferimento alla riga "
                        "con CODICE = 'NESSUNO' della tabella MAGAZZINO, che in Varesko non c'è "
                        "(vincolo INTEG_15). Va corretto il riferimento in Olmero, oppure va "
                        "prima copiata la riga a cui punta."},
        RefusalKindCase{
            "CarattereNonAmmesso",
            NewTaxRate + std::string("(23, 'Aliquota \xE2\x82\xAC citt\xC3\xA0', 4, 'F');"),
            {},
            {{"DESCRIZIONE VARCHAR(60),\n  ALIQUOTA DOUBLE PRECISION,",
              "DESCRIZIONE VARCHAR(60) CHARACTER SET ISO8859_1,\n"
              "  ALIQUOTA DOUBLE PRECISION,"}},
            "",
            "TAB_IVA",
            "23",
            "DESCRIZIONE",
            "Il carattere «€» (U+20AC) del testo della colonna DESCRIZIONE non esiste nel set di "
            "caratteri di questa colonna di Varesko. Va sostituito in Olmero."},
        RefusalKindCase{"Trigger",
                        NewTaxRate + std::string("(23, 'IVA 23%', 23, 'F');"),
                        {},
                        {},
                        "CREATE EXCEPTION E_IVA 'aliquota non ammessa';\nSET TERM ^;\n"
                        "CREATE TRIGGER TAB_IVA_BI FOR TAB_IVA BEFORE INSERT AS BEGIN\n"
                        "  IF (NEW.ALIQUOTA = 23) THEN EXCEPTION E_IVA;\nEND^\nSET TERM ;^\n",
                        "TAB_IVA",
                        "23",
                        "",
                        "Un trigger (TAB_IVA_BI) della tabella TAB_IVA di Varesko ha rifiutato la "
                        "riga con il messaggio «aliquota non ammessa». Il messaggio dice cosa "
                        "correggere in Olmero; se la riga è giusta, va rivisto il trigger in "
                        "Varesko."}),
    [](const testing::TestParamInfo<RefusalKindCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace importtest

// The import run on real archives: what it makes of the destination, when it
// refuses, and what a failure leaves behind.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/expected_destination.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace importtest {
namespace {

using QVImport::Connessione;
using QVImport::EsitoImportazione;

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

    ASSERT_EQ(EsitoImportazione::Completata, archives.Import(dbOlmero, dbVaresko));

    EXPECT_FALSE(dbOlmero->IsConnected());
    EXPECT_FALSE(dbVaresko->IsConnected());
    EXPECT_EQ(
        "", Differences(ExpectedDestination(source, before), ReadArchive(archives.VareskoPath())));
    EXPECT_EQ("", Differences(source, ReadArchive(archives.OlmeroPath())));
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

    EXPECT_EQ(EsitoImportazione::Completata,
              run.Esegui(wxString::FromUTF8((withColon / "Olmero" / "Olmero.fdb").u8string()),
                         wxString::FromUTF8((withColon / "Varesko" / "Varesko.fdb").u8string())));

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

struct FailureCase {
    const char* name;
    const char* olmeroChange;
    const char* vareskoChange;
    const char* message;
};

class Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Failure, EndsTheRunWithTheErrorAndCommitsNothing) {
    const ArchivePair archives(
        SourceFile("tests/import/olmero_casi.sql") + GetParam().olmeroChange,
        SourceFile("tools/schema/varesko_seed.sql") + GetParam().vareskoChange);
    const ArchiveContent source = ReadArchive(archives.OlmeroPath());
    const ArchiveContent before = ReadArchive(archives.VareskoPath());
    Connessione dbOlmero, dbVaresko;

    try {
        archives.Import(dbOlmero, dbVaresko);
        ADD_FAILURE() << "the run did not fail";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(GetParam().message, error.what());
    }

    // The run leaves its transactions open; releasing the connections rolls
    // them back and frees the files.
    EXPECT_TRUE(dbVaresko->IsConnected());
    dbOlmero.reset();
    dbVaresko.reset();
    EXPECT_EQ("", Differences(before, ReadArchive(archives.VareskoPath())));
    EXPECT_EQ("", Differences(source, ReadArchive(archives.OlmeroPath())));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Failure,
    testing::Values(
        FailureCase{"BooleanoNullInUnaTabellaTarda",
                    "UPDATE STAMPA_PERSONALIZZATA SET IN_USO2 = NULL WHERE ID = 12;", "",
                    "Variant::GetAsBool() called with a wrong internal string value"},
        FailureCase{"BooleanoNonValido", "UPDATE CLI_FOR SET ANNULLATO = 'S' WHERE ID_CLI_FOR = 9;",
                    "", "Variant::GetAsBool() called with a wrong internal string value"},
        FailureCase{"RigaDatiDittaMancanteInVaresko", "", "DELETE FROM QVER00;",
                    "Impossibile importare i dati della ditta: negli archivi di Varesko manca "
                    "la riga con ID 1 della tabella QVER00."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace importtest

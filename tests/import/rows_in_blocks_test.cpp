// A table longer than the block of rows that the source is read in: every row
// arrives, and a row refused past the first block is named by its own place,
// key and column.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/detail/righe_lette.h"
#include "import/rifiuti_righe.h"

#include "tests/import/archive_pair.h"

namespace importtest {
namespace {

constexpr int JournalRows = 2 * static_cast<int>(QVImport::RigheLette::RighePerBlocco) + 7;
// In the second block, neither its first row nor its last.
constexpr int RefusedRow = static_cast<int>(QVImport::RigheLette::RighePerBlocco) + 44;
const std::string LongCode(40, 'X');  // Varesko's CODICE holds 30 characters

// Journal rows 1 to JournalRows in that order, CODICE "ART<n>"; row refusedRow,
// when given, with a code longer than Varesko's column.
std::string JournalScript(int refusedRow) {
    return "SET TERM ^;\n"
           "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
           "  WHILE (I <= " +
           std::to_string(JournalRows) +
           ") DO BEGIN\n"
           "    INSERT INTO GIORNALE_MAGAZZINO (ID_GIORNALE_MAGAZZINO, CODICE, QUANTITA)\n"
           "      VALUES (:I, IIF(:I = " +
           std::to_string(refusedRow) + ", '" + LongCode +
           "', 'ART' || :I), :I);\n"
           "    I = I + 1;\n"
           "  END\n"
           "END^\n"
           "SET TERM ;^\n";
}

Schemas WiderOlmeroCode() {
    Schemas schemas;
    schemas.olmero = ReplacedOnce(schemas.olmero,
                                  "ID_GIORNALE_MAGAZZINO INTEGER NOT NULL PRIMARY KEY,\n"
                                  "  CODICE VARCHAR(30),",
                                  "ID_GIORNALE_MAGAZZINO INTEGER NOT NULL PRIMARY KEY,\n"
                                  "  CODICE VARCHAR(60),");
    return schemas;
}

TEST(RowsInBlocks, EveryRowOfATableLongerThanABlockArrives) {
    const ArchivePair archives(JournalScript(0), SourceFile("tools/schema/varesko_seed.sql"),
                               "archivi", WiderOlmeroCode());
    QVImport::Connessione dbOlmero, dbVaresko;
    std::vector<QVImport::TabellaCopiata> copied;
    ASSERT_EQ(QVImport::EsitoImportazione::Completata,
              archives.Import(dbOlmero, dbVaresko, &copied));
    bool journalFound = false;
    for (const QVImport::TabellaCopiata& table : copied) {
        if (table.tabella != "GIORNALE_MAGAZZINO") continue;
        journalFound = true;
        EXPECT_EQ(JournalRows, table.righe);
    }
    EXPECT_TRUE(journalFound);
}

TEST(RowsInBlocks, ARowRefusedPastTheFirstBlockIsNamedByItsPlaceKeyAndColumn) {
    const ArchivePair archives(JournalScript(RefusedRow),
                               SourceFile("tools/schema/varesko_seed.sql"), "archivi",
                               WiderOlmeroCode());
    QVImport::Connessione dbOlmero, dbVaresko;
    try {
        archives.Import(dbOlmero, dbVaresko);
        FAIL() << "the run did not stop";
    } catch (const QVImport::CRifiutiRigheException& error) {
        const std::vector<QVImport::RifiutoRiga>& refusals = error.Rifiuti().Conservati();
        ASSERT_EQ(1u, refusals.size());
        const QVImport::RifiutoRiga& refusal = refusals.front();
        EXPECT_EQ("GIORNALE_MAGAZZINO", refusal.tabella);
        EXPECT_EQ(QVImport::Archivio::Varesko, refusal.archivio);
        EXPECT_EQ(RefusedRow, refusal.posizione);
        EXPECT_EQ("ID_GIORNALE_MAGAZZINO", refusal.colonnaChiave);
        EXPECT_EQ(std::to_string(RefusedRow), refusal.valoreChiave.utf8_string());
        EXPECT_EQ("CODICE", refusal.colonna);
        EXPECT_EQ("'" + LongCode + "'", refusal.valore.utf8_string());
        EXPECT_NE(std::string::npos, refusal.nomiRiga.utf8_string().find(LongCode))
            << refusal.nomiRiga.utf8_string();
    }
}

}  // namespace
}  // namespace importtest

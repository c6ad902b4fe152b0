// What an archive refused in every row of a large table costs: the search for
// the refused column runs only for the refusals the list keeps; those past
// it are counted.
#include <chrono>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "import/rifiuti_righe.h"
#include "qvdb/statement_observer.h"

#include "tests/import/archive_pair.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace importtest {
namespace {

// Counts the column tests that the engine accepted: the destination tells
// a statement only once it has run without error.
class ColumnTests : public QVDB::StatementObserver {
public:
    ColumnTests() : previous(QVDB::SetStatementObserver(this)) {}
    ~ColumnTests() override { QVDB::SetStatementObserver(previous); }
    ColumnTests(const ColumnTests&) = delete;
    ColumnTests& operator=(const ColumnTests&) = delete;

    std::size_t Accepted() const { return accepted; }

private:
    void Executed(QVDB::ExecutedBy origin, const std::string& sql,
                  const QVDB::BoundValues&) override {
        if (origin == QVDB::ExecutedBy::Connection && sql.rfind("EXECUTE BLOCK", 0) == 0)
            ++accepted;
    }

    QVDB::StatementObserver* previous;
    std::size_t accepted = 0;
};

// Every item is refused on its DESCRIZIONE, the third field set: its search
// has FAMIGLIA and CODICE accepted first.
TEST(CostoRifiuti, ATableRefusedInEveryRowIsSearchedOnlyForTheRefusalsKept) {
    constexpr std::size_t keptInFull = QVImport::RifiutiRighe::ConservatiPerIntero;
    constexpr int items = static_cast<int>(keptInFull) + 2000;
    Schemas schemas;
    schemas.varesko =
        ReplacedOnce(schemas.varesko, "DESCRIZIONE VARCHAR(100),", "DESCRIZIONE VARCHAR(1),");
    const ArchivePair archives("", SourceFile("tools/schema/varesko_seed.sql"), "archivi", schemas);
    campione::Quantita quantity;
    quantity.articoli = items;
    campione::RiempiOlmero(archives.OlmeroPath(), quantity, testsupport::TestUser,
                           testsupport::TestPassword);
    QVImport::Connessione dbOlmero, dbVaresko;
    const ColumnTests columnTests;

    const auto start = std::chrono::steady_clock::now();
    try {
        archives.Import(dbOlmero, dbVaresko);
        FAIL() << "the run did not stop";
    } catch (const QVImport::CRifiutiRigheException& error) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        RecordProperty("seconds", std::to_string(elapsed.count()));
        RecordProperty("accepted_column_tests", std::to_string(columnTests.Accepted()));
        const QVImport::RifiutiRighe& refusals = error.Rifiuti();
        ASSERT_FALSE(refusals.PerTabella().empty());
        EXPECT_EQ("MAGAZZINO", refusals.PerTabella().front().tabella);
        EXPECT_EQ(static_cast<std::size_t>(items), refusals.PerTabella().front().conteggio);
        EXPECT_EQ(keptInFull, refusals.Conservati().size());
        EXPECT_EQ("DESCRIZIONE", refusals.Conservati().back().colonna);
        EXPECT_EQ(2 * keptInFull, columnTests.Accepted());
        // The description opens with their one group, and says so once.
        const std::string shown = QVImport::DescriviRifiuti(refusals, 300).utf8_string();
        const std::size_t group = shown.find(
            "\nValori rifiutati: 12.000. Per tabella, colonna e motivo:\n"
            "- MAGAZZINO (Articoli di magazzino), colonna DESCRIZIONE, testo troppo lungo: "
            "10.000\n    Riga CODICE = ");
        EXPECT_LT(group, shown.find("\nRifiuti per tabella (in tutto 12.000):"))
            << shown.substr(0, 2000);
        EXPECT_NE(std::string::npos, shown.find("\n    e altre 9.997\n(Gli altri 2.000 rifiuti"))
            << shown.substr(0, 2000);
        EXPECT_LT(shown.find("Questa finestra elenca i primi 300 rifiuti"), group);
        EXPECT_EQ(shown.find("Questa finestra elenca"), shown.rfind("Questa finestra elenca"));
    }
}

}  // namespace
}  // namespace importtest

// The statement observer sees, in order, every statement that ran by its text
// through a connection or a recordset's write-back, and nothing once removed.
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "qvdb/detail/sql_literals.h"
#include "qvdb/recordset_base.h"
#include "qvdb/statement_observer.h"
#include "tests/database/connection_fixture.h"

using connectiontest::ConnectionTest;
using QVDB::ExecutedBy;

namespace {

// A statement, and the literals of the values bound to its markers.
using Seen = std::tuple<ExecutedBy, std::string, std::vector<std::string>>;

// Turns each report into a tuple that can be compared with ==, so the test checks origin, text,
// values and order in one assertion.
class Recorder : public QVDB::StatementObserver {
public:
    void Executed(ExecutedBy origin, const std::string& sql,
                  const QVDB::BoundValues& values) override {
        // The values come as pointers to variants; keeping their SQL literals makes the record
        // independent of how long those variants live.
        std::vector<std::string> literals;
        for (const QVDB::Variant* value : values) literals.push_back(QVDB::SQLLiteral(*value));
        seen.emplace_back(origin, sql, literals);
    }
    std::vector<Seen> seen;
};

}  // namespace

TEST_F(ConnectionTest, StatementObserverSeesTheStatementsThatRanUntilItIsRemoved) {
    const auto connection = Connected();
    connection->BeginTransaction();
    Recorder recorder;
    // The call returns the observer it replaces, so nullptr here shows that none was installed
    // before.
    ASSERT_EQ(QVDB::SetStatementObserver(&recorder), nullptr);

    connection->Execute("UPDATE T SET A = 'uno' WHERE K = 1");
    EXPECT_EQ(connection->ExecuteScalarLong("SELECT COUNT(*) FROM T"), 4);
    const auto recordset = connection->CreateRecordset(QVDB::FO_RW);
    recordset->Open("SELECT * FROM T", "T", "K");
    recordset->AddNew();
    recordset->Field("K").SetLong(5);
    recordset->Field("A").SetString("five", false);
    recordset->Update();
    // The row just added is still the current one, hence the WHERE K = 5 expected below.
    recordset->Delete();
    // This insert throws, and it is missing from the expected list: a statement that failed is not
    // reported.
    EXPECT_THROW(connection->Execute("INSERT INTO T (K) VALUES (1)"), std::runtime_error);
    recordset->Close();

    // From here on the recorder is out, so the DELETE that follows must leave no entry.
    EXPECT_EQ(QVDB::SetStatementObserver(nullptr), &recorder);
    connection->Execute("DELETE FROM T");

    // The insert written back has markers and two bound values, while the delete carries its key
    // in the text and binds none. The SELECT that opened the recordset is not listed either.
    const std::vector<Seen> expected = {
        {ExecutedBy::Connection, "UPDATE T SET A = 'uno' WHERE K = 1", {}},
        {ExecutedBy::Connection, "SELECT COUNT(*) FROM T", {}},
        {ExecutedBy::WriteBack, "INSERT INTO T (K, A) VALUES (?, ?)", {"5", "'five'"}},
        {ExecutedBy::WriteBack, "DELETE FROM T WHERE K = 5", {}},
    };
    EXPECT_EQ(recorder.seen, expected);
    connection->Rollback();
}

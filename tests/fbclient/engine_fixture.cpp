#include "tests/fbclient/engine_fixture.h"

#include <filesystem>
#include <memory>

#include "tests/support/test_database.h"

namespace {

const char* const Schema = R"(
CREATE TABLE ITEMS (
    ID INTEGER NOT NULL PRIMARY KEY,
    NAME VARCHAR(300),
    CODE CHAR(6),
    S SMALLINT,
    I INTEGER,
    L BIGINT,
    F FLOAT,
    D DOUBLE PRECISION,
    PRICE NUMERIC(9,2),
    AMOUNT NUMERIC(18,4),
    TS TIMESTAMP,
    DT DATE,
    TM TIME,
    B BLOB SUB_TYPE 0,
    FLAG BOOLEAN);
SET TERM ^;
CREATE PROCEDURE DOUBLE_IT (X INTEGER) RETURNS (Y INTEGER, TXT VARCHAR(20)) AS
BEGIN
  Y = X * 2;
  TXT = 'twice ' || X;
END^
SET TERM ;^
)";

// The schema is created once per test program; each test works on a copy of
// that file, which is much faster than running isql again.
const std::string& TemplateDatabase() {
    static const auto folder = std::make_unique<testsupport::ScratchFolder>();
    static const std::string path = [] {
        const std::string file = folder->File("template.fdb");
        testsupport::CreateDatabase(file, Schema);
        return file;
    }();
    return path;
}

}  // namespace

void EngineTest::SetUp() {
    std::filesystem::copy_file(TemplateDatabase(), path);
    db = NewDatabase();
    db->Connect();
}

IBPP::Database EngineTest::NewDatabase() const {
    return IBPP::DatabaseFactory("", path, testsupport::TestUser, testsupport::TestPassword, "", "",
                                 "");
}

void EngineTest::Run(const std::string& sql) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    tr->Start();
    IBPP::StatementFactory(db, tr)->Execute(sql);
    tr->Commit();
}

int64_t EngineTest::QueryInteger(const std::string& sql) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amRead);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Execute(sql);
    EXPECT_TRUE(st->Fetch()) << sql;
    int64_t value = -1;
    st->Get(1, value);
    tr->Commit();
    return value;
}

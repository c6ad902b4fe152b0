/*
 * Copies one template database, built from a single schema, to each test's own path and connects
 * to it. SetUp has to copy before it connects, since the path holds no database until then. Run
 * and QueryInteger share that connection, but each starts and commits a transaction of its own.
 */
#include "tests/fbclient/engine_fixture.h"

#include "tests/support/database_template.h"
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

testsupport::DatabaseTemplate templateDatabase(Schema);

}  // namespace

void EngineTest::SetUp() {
    templateDatabase.CopyTo(path);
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

// The read-only transaction sees committed rows only, so work still pending in a test's own
// transaction has to be committed before it counts here.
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

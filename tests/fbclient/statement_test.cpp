// Preparing, executing and fetching.
#include <string>
#include <vector>

#include "tests/fbclient/engine_fixture.h"

namespace {

// Adds to the fixture a started transaction and a statement tied to it, so a test can prepare or
// execute at once.
class StatementTest : public EngineTest {
protected:
    void SetUp() override {
        // This has to come first, as it makes and connects the db that the transaction is created
        // on.
        EngineTest::SetUp();
        tr = IBPP::TransactionFactory(db);
        tr->Start();
        st = IBPP::StatementFactory(db, tr);
    }

    // Runs sql in the test's transaction, which sees what it wrote itself.
    void RunHere(const std::string& sql) { IBPP::StatementFactory(db, tr)->Execute(sql); }

    IBPP::Transaction tr;
    IBPP::Statement st;
};

TEST_F(StatementTest, FetchesEveryRowThenReportsTheEnd) {
    for (int id = 1; id <= 3; ++id)
        RunHere("INSERT INTO ITEMS (ID) VALUES (" + std::to_string(id) + ")");
    st->Prepare("SELECT ID FROM ITEMS WHERE ID >= ? ORDER BY ID");
    st->Set(1, int32_t{2});
    for (int round = 0; round < 2; ++round) {  // a prepared query runs again
        // The parameter is set once, before the loop, so the second round gives 2 and 3 again only
        // because the bound value outlasts both Execute and the finished cursor.
        st->Execute();
        std::vector<int32_t> ids;
        while (st->Fetch()) {
            int32_t id = 0;
            st->Get(1, id);
            ids.push_back(id);
        }
        EXPECT_EQ(ids, (std::vector<int32_t>{2, 3}));
        // The Fetch that ended the loop returned false; one more is an error, so callers must stop
        // at the first false.
        try {
            st->Fetch();
            ADD_FAILURE() << "fetch after the end";
        } catch (const IBPP::LogicException& error) {
            EXPECT_EQ(error.Origin(), "Statement::Fetch");
        }
    }
}

TEST_F(StatementTest, EmptyResultFetchesNothing) {
    // Execute with a text prepares and runs it in one call. An empty result is no error: the first
    // Fetch returns false.
    st->Execute("SELECT ID FROM ITEMS");
    EXPECT_FALSE(st->Fetch());
}

TEST_F(StatementTest, ReportsTheStatementType) {
    const std::pair<const char*, IBPP::STT> cases[] = {
        {"SELECT ID FROM ITEMS", IBPP::stSelect},
        {"SELECT ID FROM ITEMS FOR UPDATE", IBPP::stSelectUpdate},
        {"INSERT INTO ITEMS (ID) VALUES (1)", IBPP::stInsert},
        {"UPDATE ITEMS SET I = 1", IBPP::stUpdate},
        {"DELETE FROM ITEMS", IBPP::stDelete},
        {"CREATE TABLE OTHER (A INTEGER)", IBPP::stDDL},
        {"EXECUTE PROCEDURE DOUBLE_IT(1)", IBPP::stExecProcedure},
        {"SAVEPOINT S1", IBPP::stSavePoint},
    };
    for (const auto& [sql, type] : cases) {
        // The statements are prepared but not executed, so the table isn't created, no row changes
        // and the order of the cases doesn't matter.
        st->Prepare(sql);
        EXPECT_EQ(st->Type(), type) << sql;
    }
}

// The procedure's single output row arrives with Execute itself, so Get works at once. There is no
// cursor, hence Fetch throws. For 21 the row is 21 * 2 = 42 and "twice 21".
TEST_F(StatementTest, ExecuteProcedureDeliversItsOutputWithoutFetch) {
    st->Prepare("EXECUTE PROCEDURE DOUBLE_IT(?)");
    st->Set(1, int32_t{21});
    st->Execute();
    int32_t twice = 0;
    std::string text;
    st->Get(1, twice);
    st->Get(2, text);
    EXPECT_EQ(twice, 42);
    EXPECT_EQ(text, "twice 21");
    EXPECT_STREQ(st->ColumnName(1), "Y");
    EXPECT_THROW(st->Fetch(), IBPP::LogicException);
}

TEST_F(StatementTest, RunsABlockWithoutResults) {
    RunHere("INSERT INTO ITEMS (ID, I) VALUES (1, 5)");
    st->Execute(
        "EXECUTE BLOCK AS\nDECLARE VARIABLE N INTEGER;\nBEGIN\n"
        "  FOR SELECT ID FROM ITEMS INTO :N DO\n"
        "    EXECUTE STATEMENT 'UPDATE ITEMS SET I = I + 1 WHERE ID = ' || :N;\nEND\n");
    // QueryInteger reads in another transaction, which wouldn't see the new value before this
    // commit.
    tr->Commit();
    EXPECT_EQ(QueryInteger("SELECT I FROM ITEMS"), 6);
}

TEST_F(StatementTest, UnsetParameterIsALogicError) {
    st->Prepare("INSERT INTO ITEMS (ID, NAME) VALUES (?, ?)");
    EXPECT_EQ(st->Parameters(), 2);
    // Only the first of two parameters gets a value, so the message has to name parameter 2.
    // Numbers run from 1 to Parameters(), which is why 0 and 3 are refused below.
    st->Set(1, int32_t{1});
    try {
        st->Execute();
        ADD_FAILURE() << "executed with a parameter unset";
    } catch (const IBPP::LogicException& error) {
        EXPECT_EQ(error.Origin(), "Statement::Execute");
        EXPECT_STREQ(error.what(), "Parameter 2 has not been set");
    }
    EXPECT_THROW(st->Set(3, int32_t{1}), IBPP::LogicException);
    EXPECT_THROW(st->Set(0, int32_t{1}), IBPP::LogicException);
}

// The steps build on each other: each leaves st or tr in the state that the next one misuses, so
// their order matters.
TEST_F(StatementTest, MisuseIsALogicError) {
    EXPECT_THROW(st->Execute(), IBPP::LogicException);  // nothing prepared
    EXPECT_THROW(st->Fetch(), IBPP::LogicException);
    st->Execute("INSERT INTO ITEMS (ID) VALUES (1)");
    EXPECT_THROW(st->Fetch(), IBPP::LogicException);  // no cursor
    st->Execute("SELECT ID FROM ITEMS");
    EXPECT_THROW(st->IsNull(1), IBPP::LogicException);  // no row fetched yet
    tr->Commit();                                       // closes the cursor with the transaction
    EXPECT_THROW(st->Fetch(), IBPP::LogicException);
    st->Close();
    EXPECT_THROW(st->Execute("SELECT ID FROM ITEMS"), IBPP::LogicException);  // not started
    // This object is neither connected nor the one tr was made for, and the factory itself throws,
    // before there is a statement to execute.
    IBPP::Database other = NewDatabase();
    EXPECT_THROW(IBPP::StatementFactory(other, tr), IBPP::LogicException);
}

// Errors found by the engine arrive as SQLException with its codes and text, unlike the
// LogicException for misuse. The text quotes the word the parser stumbled on.
TEST_F(StatementTest, SyntaxErrorIsReportedByPrepare) {
    try {
        st->Prepare("SELEC ID FROM ITEMS");
        ADD_FAILURE() << "prepared bad SQL";
    } catch (const IBPP::SQLException& error) {
        EXPECT_EQ(error.EngineCode(), 335544569);  // isc_dsql_error
        EXPECT_EQ(error.SqlCode(), -104);
        EXPECT_EQ(error.Origin(), "Statement::Prepare");
        EXPECT_THAT(error.what(), ::testing::HasSubstr("SELEC"));
    }
    st->Execute("SELECT ID FROM ITEMS");  // the statement object stays usable
    EXPECT_FALSE(st->Fetch());
}

TEST_F(StatementTest, CloseReleasesTheStatement) {
    RunHere("INSERT INTO ITEMS (ID) VALUES (1)");
    st->Execute("SELECT ID FROM ITEMS");
    // Close drops the prepared text along with the cursor. That is why Execute without a text
    // throws below, while Execute with one prepares afresh and works.
    st->Close();
    st->Close();  // nothing left to release
    EXPECT_THROW(st->Fetch(), IBPP::LogicException);
    EXPECT_THROW(st->ColumnNum("ID"), IBPP::LogicException);
    EXPECT_THROW(st->Execute(), IBPP::LogicException);
    st->Execute("SELECT ID FROM ITEMS");  // prepared again
    EXPECT_TRUE(st->Fetch());
}

}  // namespace

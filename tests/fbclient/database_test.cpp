// Attaching, detaching and transactions.
#include <vector>

#include "tests/fbclient/engine_fixture.h"
#include "tests/support/test_database.h"

namespace {

// Connecting twice is an error but disconnecting twice is not, and the same object can attach
// again afterwards.
TEST_F(EngineTest, ConnectsAndDisconnects) {
    EXPECT_TRUE(db->Connected());
    EXPECT_THROW(db->Connect(), IBPP::LogicException);
    db->Disconnect();
    EXPECT_FALSE(db->Connected());
    db->Disconnect();  // nothing to do
    db->Connect();
    EXPECT_EQ(QueryInteger("SELECT COUNT(*) FROM ITEMS"), 0);
}

// The object is never connected, so the getters must answer from what the factory was given. The
// values for server, file, user, password, role and character set all differ, so a swapped pair
// would show.
TEST_F(EngineTest, KeepsItsConnectionParameters) {
    IBPP::Database other = IBPP::DatabaseFactory("srv", "/x.fdb", "U", "P", "R", "UTF8", "");
    EXPECT_EQ(other->ServerName(), "srv");
    EXPECT_EQ(other->DatabaseName(), "/x.fdb");
    EXPECT_EQ(other->Username(), "U");
    EXPECT_EQ(other->UserPassword(), "P");
    EXPECT_EQ(other->RoleName(), "R");
    EXPECT_EQ(other->CharSet(), "UTF8");
    EXPECT_FALSE(other->Connected());
}

TEST_F(EngineTest, AsksTheEngineForTheCharacterSet) {
    const std::pair<const char*, int> cases[] = {{"", 0}, {"WIN1252", 53}, {"UTF8", 4}};
    db->Disconnect();
    for (const auto& [charset, id] : cases) {
        // Replaces the db of the fixture, because QueryInteger takes no database argument. Each
        // pass detaches before the next one assigns a new object.
        db = IBPP::DatabaseFactory("", path, testsupport::TestUser, testsupport::TestPassword, "",
                                   charset, "");
        db->Connect();
        // MON$ATTACHMENTS holds a row for each attachment, so the filter on CURRENT_CONNECTION
        // picks the one asking. The id is therefore the engine's own view, not the name kept in
        // the Database object.
        EXPECT_EQ(QueryInteger("SELECT MON$CHARACTER_SET_ID FROM MON$ATTACHMENTS"
                               " WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
                  id)
            << charset;
        db->Disconnect();
    }
}

struct RefusedConnection {
    const char* server;
    const char* file;  // inside the scratch folder
    // A match with any one of these passes, as the same refusal can be reported under more than
    // one code.
    std::vector<int32_t> engineCodes;
};

TEST_F(EngineTest, RefusedConnectionsReportTheEngineCode) {
    const RefusedConnection cases[] = {
        {"", "missing.fdb", {335544344}},                   // isc_io_error
        {"localhost", "test.fdb", {335544721, 335544375}},  // no server runs here
    };
    for (const auto& c : cases) {
        IBPP::Database other =
            IBPP::DatabaseFactory(c.server, folder.File(c.file), testsupport::TestUser,
                                  testsupport::TestPassword, "", "", "");
        try {
            other->Connect();
            ADD_FAILURE() << "connected to " << c.server << ":" << c.file;
        } catch (const IBPP::SQLException& error) {
            EXPECT_THAT(c.engineCodes, ::testing::Contains(error.EngineCode())) << error.what();
            EXPECT_EQ(error.Origin(), "Database::Connect");
            EXPECT_FALSE(error.ErrorMessage().empty());
        }
        // A failed Connect must leave the object detached, not half attached.
        EXPECT_FALSE(other->Connected());
    }
}

TEST_F(EngineTest, CommitKeepsAndRollbackUndoes) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    tr->Start();
    IBPP::StatementFactory(db, tr)->Execute("INSERT INTO ITEMS (ID) VALUES (1)");
    tr->Commit();
    EXPECT_FALSE(tr->Started());
    tr->Start();  // the same object starts a new transaction
    IBPP::StatementFactory(db, tr)->Execute("INSERT INTO ITEMS (ID) VALUES (2)");
    tr->Rollback();
    // The count alone would not tell which row survived; together with the maximum of 1 it shows
    // that the committed row stayed and row 2 went.
    EXPECT_EQ(QueryInteger("SELECT COUNT(*) FROM ITEMS"), 1);
    EXPECT_EQ(QueryInteger("SELECT MAX(ID) FROM ITEMS"), 1);
}

TEST_F(EngineTest, LastHandleOfAStartedTransactionRollsItBack) {
    {
        // The block ends the life of tr before the count is taken. The statement is a temporary
        // that is gone by then, so tr is the last handle.
        IBPP::Transaction tr = IBPP::TransactionFactory(db);
        tr->Start();
        IBPP::StatementFactory(db, tr)->Execute("INSERT INTO ITEMS (ID) VALUES (1)");
    }
    EXPECT_EQ(QueryInteger("SELECT COUNT(*) FROM ITEMS"), 0);
}

// Disconnect ends the transaction although tr and st still refer to it. Both objects stay usable
// enough to answer: tr reports that it is not started and st refuses with a LogicException. The
// row is still missing after attaching again.
TEST_F(EngineTest, DisconnectRollsBackStartedTransactions) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Execute("INSERT INTO ITEMS (ID) VALUES (1)");
    db->Disconnect();
    EXPECT_FALSE(tr->Started());
    EXPECT_THROW(st->Execute(), IBPP::LogicException);
    db->Connect();
    EXPECT_EQ(QueryInteger("SELECT COUNT(*) FROM ITEMS"), 0);
}

TEST_F(EngineTest, TransactionMisuseIsALogicError) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    EXPECT_THROW(tr->Commit(), IBPP::LogicException);
    EXPECT_THROW(tr->Rollback(), IBPP::LogicException);
    tr->Start();
    EXPECT_THROW(tr->Start(), IBPP::LogicException);
    // With the transaction ended here, the refusal of Start below can only come from the detached
    // database.
    tr->Rollback();
    db->Disconnect();
    try {
        tr->Start();
        ADD_FAILURE() << "started on a detached database";
    } catch (const IBPP::LogicException& error) {
        EXPECT_EQ(error.Origin(), "Transaction::Start");
    }
}

TEST_F(EngineTest, ReadOnlyTransactionRefusesWrites) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amRead);
    // Starting succeeds; it is the write that the engine refuses, so the error comes from Execute.
    tr->Start();
    EXPECT_ENGINE_ERROR(
        IBPP::StatementFactory(db, tr)->Execute("INSERT INTO ITEMS (ID) VALUES (1)"),
        335544361);  // isc_read_only_trans
}

// How a reader in each isolation level sees row 1 while another transaction
// holds an uncommitted change of it, and a row committed after the reader
// started.
struct IsolationCase {
    IBPP::TIL isolation;
    bool waitsForUncommitted;  // refuses (no wait) instead of reading the old version
    bool seesLaterCommits;
};

// Each pass starts the reader first, then an uncommitted update, then a committed insert, and
// compares what the reader sees. Even ilReadDirty is expected to read the old value 10, never the
// uncommitted 11.
TEST_F(EngineTest, IsolationLevelsBehaveAsNamed) {
    const IsolationCase cases[] = {
        {IBPP::ilConcurrency, false, false},
        {IBPP::ilReadCommitted, true, true},
        {IBPP::ilReadDirty, false, true},
    };
    Run("INSERT INTO ITEMS (ID, I) VALUES (1, 10)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isolation);
        // No wait is essential: reader and writer share one thread, so a reader waiting for the
        // writer would never return.
        IBPP::Transaction reader =
            IBPP::TransactionFactory(db, IBPP::amRead, c.isolation, IBPP::lrNoWait);
        reader->Start();
        IBPP::Transaction writer = IBPP::TransactionFactory(db);
        writer->Start();
        IBPP::StatementFactory(db, writer)->Execute("UPDATE ITEMS SET I = 11 WHERE ID = 1");
        IBPP::Statement read = IBPP::StatementFactory(db, reader);
        if (c.waitsForUncommitted) {
            // Execute and Fetch are checked together, so the conflict may surface in either call.
            EXPECT_ENGINE_ERROR(read->Execute("SELECT I FROM ITEMS WHERE ID = 1");
                                read->Fetch(),
                                335544336);  // isc_deadlock: read conflict
        } else {
            read->Execute("SELECT I FROM ITEMS WHERE ID = 1");
            ASSERT_TRUE(read->Fetch());
            int32_t value = 0;
            read->Get(1, value);
            EXPECT_EQ(value, 10);
        }
        writer->Rollback();
        Run("INSERT INTO ITEMS (ID) VALUES (2)");
        read->Execute("SELECT COUNT(*) FROM ITEMS");
        ASSERT_TRUE(read->Fetch());
        int32_t count = 0;
        read->Get(1, count);
        // Row 2 was committed after the reader started. ilConcurrency keeps the view from its
        // start and counts 1; the other two levels count 2.
        EXPECT_EQ(count, c.seesLaterCommits ? 2 : 1);
        reader->Commit();
        // Restores the single row, so the next pass can insert ID 2 without a key violation and
        // expect the same counts.
        Run("DELETE FROM ITEMS WHERE ID = 2");
    }
}

TEST_F(EngineTest, DuplicateKeyReportsTheEngineError) {
    Run("INSERT INTO ITEMS (ID) VALUES (1)");
    // A try block is used because several parts of the one exception are checked: the engine code,
    // the SQL code, the origin and the text. The origin names the library method that failed, even
    // though the test went through Run.
    try {
        Run("INSERT INTO ITEMS (ID) VALUES (1)");
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const IBPP::SQLException& error) {
        EXPECT_EQ(error.EngineCode(), 335544665);  // isc_unique_key_violation
        EXPECT_EQ(error.SqlCode(), -803);
        EXPECT_EQ(error.Origin(), "Statement::Execute");
        EXPECT_THAT(error.what(), ::testing::HasSubstr("violation of PRIMARY or UNIQUE KEY"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("\n"));  // every line of the status
    }
}

}  // namespace

/*
 * Checks when work on a DatabaseFirebird becomes permanent and when it is undone: by commit,
 * rollback, a failing statement, disconnection or destruction. Rows are counted in T, which starts
 * with four, often through a second connection, because a connection's own count also includes its
 * uncommitted rows. The mark read by TransactionStarted is checked separately from the data, since
 * it can stay set after the connection is closed.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fbclient/ibpp.h"
#include "qvdb/recordset_base.h"
#include "tests/database/catch_data_error.h"
#include "tests/database/connection_fixture.h"
#include "tests/support/expect_failure.h"

using connectiontest::ConnectionTest;
using connectiontest::TransactionStarted;
using QVDB::DatabaseFirebird;

namespace {

const char* const CountRows = "SELECT COUNT(*) FROM T";

enum class Step { Begin, Commit, Rollback, Disconnect };

// Turns a step into its call, so that a sequence of calls can be written as table data. Exceptions
// pass through to the caller, which the refused step depends on.
void Apply(DatabaseFirebird& connection, Step step) {
    switch (step) {
        case Step::Begin:
            connection.BeginTransaction();
            break;
        case Step::Commit:
            connection.Commit();
            break;
        case Step::Rollback:
            connection.Rollback();
            break;
        case Step::Disconnect:
            connection.Disconnect();
            break;
    }
}

}  // namespace

TEST_F(ConnectionTest, TransactionMisuseIsRefusedWithItsMessage) {
    const struct {
        const char* name;
        // These steps must succeed: they run outside ExpectFailure, so an exception from one of
        // them fails the test.
        std::vector<Step> before;
        Step refused;
        const char* message;
        // The mark expected once the call has been refused. A refused second begin leaves the
        // first transaction marked as started; after Begin and Disconnect the mark is also still
        // set, which is why the next Begin is refused.
        bool markAfter;
    } cases[] = {
        {"begin twice", {Step::Begin}, Step::Begin, "A transaction is already started", true},
        {"commit after commit",
         {Step::Begin, Step::Commit},
         Step::Commit,
         "No pending transaction to commit",
         false},
        {"commit without begin", {}, Step::Commit, "No pending transaction to commit", false},
        {"rollback without begin", {}, Step::Rollback, "No pending transaction to rollback", false},
        {"rollback after rollback",
         {Step::Begin, Step::Rollback},
         Step::Rollback,
         "No pending transaction to rollback",
         false},
        {"disconnect keeps the mark",
         {Step::Begin, Step::Disconnect},
         Step::Begin,
         "A transaction is already started",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new connection for each case, because the mark belongs to the connection: the one left
        // set by "begin twice" would make the Begin of the next case fail.
        const auto connection = Connected();
        for (Step step : c.before) Apply(*connection, step);
        ExpectFailure<std::logic_error>([&] { Apply(*connection, c.refused); }, c.message);
        EXPECT_EQ(TransactionStarted(*connection), c.markAfter);
    }
}

TEST_F(ConnectionTest, ConnectAndDisconnectChangeTheConnectedState) {
    // Connection(path) gives an object that is not connected yet, unlike Connected().
    const auto connection = Connection(path);
    EXPECT_FALSE(connection->IsConnected());
    connection->Connect();
    EXPECT_TRUE(connection->IsConnected());
    connection->Disconnect();
    EXPECT_FALSE(connection->IsConnected());
}

TEST_F(ConnectionTest, WithoutExplicitTransactionEachStatementIsCommittedAtOnce) {
    const auto writer = Connected();
    // The second connection sees only committed rows, so its count proves the commit where the
    // writer's own count could not.
    const auto reader = Connected();
    writer->Execute("INSERT INTO T (K, A) VALUES (10, 'ten')");
    EXPECT_EQ(reader->ExecuteScalarLong(CountRows), 5);
    EXPECT_EQ(reader->ExecuteScalarString("SELECT A FROM T WHERE K = 10"), "ten");
}

TEST_F(ConnectionTest, ExplicitTransactionIsSeenByItsConnectionUntilRolledBack) {
    const auto writer = Connected();
    const auto reader = Connected();
    writer->BeginTransaction();
    EXPECT_TRUE(TransactionStarted(*writer));
    writer->Execute("INSERT INTO T (K, A) VALUES (10, 'ten')");
    // The writer counts inside its open transaction and finds 4 + 1 rows, while the reader still
    // finds 4.
    EXPECT_EQ(writer->ExecuteScalarLong(CountRows), 5);
    EXPECT_EQ(reader->ExecuteScalarLong(CountRows), 4);
    writer->Rollback();
    EXPECT_FALSE(TransactionStarted(*writer));
    EXPECT_EQ(writer->ExecuteScalarLong(CountRows), 4);

    // Beginning again on the same connection also shows that the rollback left it ready for a new
    // transaction.
    writer->BeginTransaction();
    writer->Execute("INSERT INTO T (K, A) VALUES (11, 'eleven')");
    writer->Commit();
    // This reader has already counted 4, so a snapshot kept open since that query would hide the
    // new row and fail the check.
    EXPECT_EQ(reader->ExecuteScalarLong(CountRows), 5);
}

// One statement inserts a row and then fails on a duplicate key.
TEST_F(ConnectionTest, FailingStatementLeavesNothingAndTheTransactionToItsOwner) {
    // A block is a single statement to the engine, so the duplicate key in its second insert must
    // undo the first one too.
    const char* const InsertTwice =
        "EXECUTE BLOCK AS BEGIN "
        "INSERT INTO T (K) VALUES (20); INSERT INTO T (K) VALUES (20); END";
    const auto connection = Connected();
    EXPECT_EQ(CatchDataError([&] { connection->Execute(InsertTwice); }).GetErrorType(),
              detDuplicateKey);
    EXPECT_EQ(connection->ExecuteScalarLong(CountRows), 4);

    // Inside an explicit transaction only the failing statement is undone: key 30 stays pending,
    // and the owner still decides whether to commit it.
    connection->BeginTransaction();
    connection->Execute("INSERT INTO T (K) VALUES (30)");
    EXPECT_EQ(CatchDataError([&] { connection->Execute(InsertTwice); }).GetErrorType(),
              detDuplicateKey);
    EXPECT_TRUE(TransactionStarted(*connection));
    connection->Commit();
    // 4 + 1 rows, counted from a new connection: key 30 was committed and key 20 left no trace.
    EXPECT_EQ(Connected()->ExecuteScalarLong(CountRows), 5);
}

// A transaction still started when its connection goes is rolled back.
TEST_F(ConnectionTest, DestroyingAConnectionCommitsNothing) {
    {
        // This connection is destroyed while still connected; the one in the next block
        // disconnects first. Neither way may commit.
        const auto connection = Connected();
        connection->BeginTransaction();
        connection->Execute("INSERT INTO T (K) VALUES (40)");
    }
    {
        const auto connection = Connected();
        connection->BeginTransaction();
        connection->Execute("INSERT INTO T (K) VALUES (41)");
        connection->Disconnect();
    }
    EXPECT_EQ(Connected()->ExecuteScalarLong(CountRows), 4);
}

// Connections, transactions, statements and recordsets made and dropped many
// times over; under AddressSanitizer this shows that every handle is released.
TEST_F(ConnectionTest, RepeatedUseReleasesEveryHandle) {
    for (int round = 0; round < 25; ++round) {
        const auto connection = Connected();
        connection->BeginTransaction();
        auto parameters = std::make_shared<QVDB::ParametersImpl>();
        QVDB::Variant key;
        // Keys run from 100 to 124, one for each round, so no insert meets a key committed by an
        // earlier round.
        key.SetLong(100 + round);
        parameters->Add(key);
        connection->Execute("INSERT INTO T (K) VALUES (?)", parameters);
        // Declared after the connection, the recordset is destroyed before it, though only after
        // Disconnect has run.
        const auto recordset = connection->CreateRecordset(QVDB::FO_RO);
        recordset->Open("SELECT K, A FROM T", "", "");
        while (!recordset->IsEOF()) recordset->MoveNext();
        recordset->Close();
        if (round % 2 == 0)
            connection->Commit();
        else
            connection->Rollback();
        connection->Disconnect();
    }
    // The even rounds 0 to 24 are 13 and commit one row each; the 12 odd rounds roll back, which
    // leaves 17 rows.
    EXPECT_EQ(Connected()->ExecuteScalarLong(CountRows), 4 + 13);
}

// The buffered recordset without a current row, the moves that meet a
// deleted row or a pending new row, and the references Field hands out.
#include <functional>
#include <string>
#include <vector>

#include "qvdb/errors.h"
#include "tests/buffered/buffered_table.h"

namespace buffered {
namespace {

using BufferedCurrentRow = BufferedTest;

// A way to lose the current row: leaveTheRow drives a newly opened three-row table there, and
// after is what the recordset must report both before and after the refused operations.
struct NoRowCase {
    const char* name;
    std::function<void(BufferedTable&)> leaveTheRow;
    // The values of a State are, in order, the position, the number of cached rows, before-first,
    // after-last, fully fetched, and the ID of the current row, with 0 for none. So {3, 3, F, T,
    // T, 0} stands past the last of three cached rows.
    State after;
};

TEST_F(BufferedCurrentRow, OperationsOnNoCurrentRowFailAndTouchNothing) {
    const std::vector<NoRowCase> cases = {
        {"after the last row",
         [](BufferedTable& t) {
             t.Apply(Move::Last);
             t.Apply(Move::Next);
         },
         {3, 3, F, T, T, 0}},
        {"after a cancelled insertion",
         [](BufferedTable& t) {
             // Cancelling does not bring the former row back: the position stays 0 and row 1 stays
             // cached, yet no row is current until the next move.
             t.recordset->AddNew();
             t.recordset->Field("ID") = int32_t(100);
             t.recordset->CancelUpdate();
         },
         {0, 1, F, F, F, 0}},
        {"after an insertion refused by the database",
         [](BufferedTable& t) {
             // Just row 1 is cached at this point, so the key 2 can be refused by the database
             // alone. The refused row does not join the cache, whose count stays 1.
             EXPECT_THROW(t.Insert(2, 99), CDataErrorException);  // duplicate key
         },
         {0, 1, F, F, F, 0}},
        {"after an insertion with nothing to store",
         [](BufferedTable& t) {
             // With no field set, the new row is NULL in both columns, and the insertion is
             // refused before an INSERT is composed. The error is therefore a plain runtime_error
             // and not a CDataErrorException.
             t.recordset->AddNew();
             ExpectFailure<std::runtime_error>(
                 [&] { t.recordset->Update(); },
                 "Called Update() with nothing to store in the database");
         },
         {0, 1, F, F, F, 0}},
    };
    for (const NoRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        BufferedTable t;
        t.CreateTable(3);
        c.leaveTheRow(t);
        t.ExpectState(c.after);
        ExpectFailure<std::runtime_error>([&] { t.recordset->Edit(); }, NoCurrentRow);
        ExpectFailure<std::runtime_error>([&] { t.recordset->Delete(); }, NoCurrentRow);
        ExpectFailure<std::runtime_error>([&] { t.recordset->Field("VAL"); }, NoCurrentRow);
        // The same state is expected a second time, because a refused Edit, Delete or Field must
        // neither move the position nor fetch a row.
        t.ExpectState(c.after);
        // MoveFirst is the way out of each case. It takes row 1 from the cache, so the cached
        // count and the fully-fetched flag keep the values they had in c.after.
        t.RunSteps({{Move::First, 0, nullptr, {0, c.after.cached, F, F, c.after.fullyFetched, 1}}});
        EXPECT_EQ(10, t.Val());
        EXPECT_EQ(InitialRows(3), t.TableRows());
    }
}

// A pending edit belongs to its row, not to the recordset's position: Update fails while no row is
// current, but the failure must not discard the edit.
TEST_F(BufferedCurrentRow, UpdateOfAnEditLeftBehindFailsUntilTheRowIsCurrentAgain) {
    CreateTable(3);
    Apply(Move::Last);
    recordset->Edit();
    recordset->Field("VAL") = int32_t(99);
    Apply(Move::Next);  // the edit stays pending in the last row
    ExpectFailure<std::runtime_error>([&] { recordset->Update(); }, NoCurrentRow);
    EXPECT_EQ(InitialRows(3), TableRows());
    // Going back from position 3 to 2 makes row 3 current again with the unsaved 99 still in VAL,
    // so the next Update has a modified column to write.
    Apply(Move::Previous);
    EXPECT_EQ(99, Val());
    recordset->Update();
    std::vector<TableRow> expected = InitialRows(3);
    expected[2].second = 99;
    EXPECT_EQ(expected, TableRows());
}

TEST_F(BufferedCurrentRow, ClosedOrNeverOpenedRecordsetAnswersAsEmpty) {
    CreateTable(3);
    auto fresh = database->CreateRecordset(QVDB::FB_RW);
    // The never-opened recordset goes first; the fixture's own is moved to its last row and closed
    // in the second pass, so that a leftover position or cached row would show up in the same
    // checks.
    for (auto* rs : {fresh.get(), recordset.get()}) {
        if (rs == recordset.get()) {
            Apply(Move::Last);
            rs->Close();
        }
        EXPECT_TRUE(rs->IsEmpty());
        EXPECT_TRUE(rs->IsFullyFetched());
        EXPECT_EQ(-1, rs->GetAbsolutePosition());
        EXPECT_EQ(0, rs->GetCachedRowCount());
        // On an empty recordset MoveFirst is accepted without an error, while MoveNext and
        // MoveAbsolute are refused, each with its own message.
        rs->MoveFirst();
        ExpectFailure<std::runtime_error>([&] { rs->MoveNext(); }, "MoveNext() called when at EOF");
        ExpectFailure<std::runtime_error>([&] { rs->MoveAbsolute(0); },
                                          "MoveAbsolute() called for an empty recordset");
        for (const std::function<void()>& operation : std::vector<std::function<void()>>{
                 [&] { rs->Field("ID"); }, [&] { rs->Edit(); }, [&] { rs->Delete(); },
                 [&] { rs->Update(); }, [&] { rs->AddNew(); }})
            ExpectFailure<std::runtime_error>(operation, "This recordset is not opened");
    }
    // Neither Close nor the refused calls after it may leave anything behind: a reopened recordset
    // starts on row 1 at position 0 with one row cached.
    recordset->Open(SelectAll, "T", "ID");
    ExpectState({0, 1, F, F, F, 1});
}

TEST_F(BufferedCurrentRow, NegativeAbsolutePositionIsRefused) {
    CreateTable(3);
    Apply(Move::Next);
    // The refused move leaves the recordset on row 2 at position 1, with two rows cached.
    RunSteps({{Move::Absolute,
               -1,
               "MoveAbsolute() called with a negative position",
               {1, 2, F, F, F, 2}}});
}

// An inserted row goes to the front of the cache, so the position of the former row grows by one.
// From row 2 at position 1, the insertion gives position 2 while the new row 100 is current, and
// Next reaches row 3 at position 3. Before the first row the position stays -1, so Next lands on
// the new row at 0. After the last row, 3 becomes 4, and Previous finds row 3 at position 3.
TEST_F(BufferedCurrentRow, NewRowPositionKeepsDesignatingTheFormerRow) {
    struct Case {
        const char* name;
        std::vector<Move> moves;
        State afterInsertion;
        Move next;
        State afterNext;
    };
    const std::vector<Case> cases = {
        {"on a row", {Move::Next}, {2, 3, F, F, F, 100}, Move::Next, {3, 4, F, F, F, 3}},
        {"before the first row",
         {Move::Previous},
         {-1, 2, T, F, F, 100},
         Move::Next,
         {0, 2, F, F, F, 100}},
        {"after the last row",
         {Move::Last, Move::Next},
         {4, 4, F, T, T, 100},
         Move::Previous,
         {3, 4, F, F, T, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BufferedTable t;
        t.CreateTable(3);
        for (Move move : c.moves) t.Apply(move);
        t.Insert(100, 1000);
        t.ExpectState(c.afterInsertion);
        t.Apply(c.next);
        t.ExpectState(c.afterNext);
    }
}

// A move that lands where the deleted row stands never shows the removed row.
TEST_F(BufferedCurrentRow, MoveOntoTheDeletedRowsPositionShowsTheRowThatFollows) {
    // toTheRow leads to the row to delete, move is the one step made after the deletion, and
    // deletedId is the key that must be missing from the table at the end.
    struct Case {
        const char* name;
        int rows;
        std::vector<Step> toTheRow;
        Step move;
        int deletedId;
    };
    const std::vector<Case> cases = {
        {"first onto row 0", 3, {}, {Move::First, 0, nullptr, {0, 1, F, F, F, 2}}, 1},
        {"absolute onto its own position",
         5,
         {{Move::Next, 0, nullptr, {1, 2, F, F, F, 2}},
          {Move::Next, 0, nullptr, {2, 3, F, F, F, 3}}},
         {Move::Absolute, 2, nullptr, {2, 3, F, F, F, 4}},
         3},
        {"absolute onto the last row of a fetched result",
         3,
         {{Move::Last, 0, nullptr, {2, 3, F, F, T, 3}}},
         {Move::Absolute, 2, nullptr, {2, 2, F, T, T, 0}},
         3},
        {"previous from row 0", 3, {}, {Move::Previous, 0, nullptr, {-1, 0, T, F, F, 0}}, 1},
        {"first onto the only row", 1, {}, {Move::First, 0, nullptr, {0, 0, F, T, T, 0}}, 1},
        {"restore onto its own position",
         3,
         {{Move::Next, 0, nullptr, {1, 2, F, F, F, 2}},
          {Move::Save, 0, nullptr, {1, 2, F, F, F, 2}}},
         {Move::Restore, 0, nullptr, {1, 2, F, F, F, 3}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BufferedTable t;
        t.CreateTable(c.rows);
        t.RunSteps(c.toTheRow);
        // The deleted row leaves the cache with the following move, and the rows behind it close
        // up. With row 3 of five deleted at position 2, Absolute 2 drops it and fetches row 4 into
        // the same position, so the count is 3 again. When no row follows, the same move ends
        // after the last row, with two rows cached.
        t.recordset->Delete();
        t.RunSteps({c.move});
        EXPECT_EQ(InitialRows(c.rows, {c.deletedId}), t.TableRows());
    }
}

TEST_F(BufferedCurrentRow, DeleteBeforeTheFirstRowRemovesTheKeptRow) {
    for (Move move : {Move::Next, Move::First}) {
        BufferedTable t;
        t.CreateTable(3);
        // Moving before the first row changes the position to -1 but keeps row 1 as the current
        // row, so the Delete that follows still has a row to remove.
        t.Apply(Move::Previous);
        t.recordset->Delete();
        ExpectFailure<std::runtime_error>([&] { t.recordset->Field("ID"); }, RowDeleted);
        EXPECT_EQ(InitialRows(3, {1}), t.TableRows());
        // Both moves must land on row 2 at position 0 with one row cached, since row 1 has left
        // the cache.
        t.Apply(move);
        t.ExpectState({0, 1, F, F, F, 2});
    }
}

// The move counts from the row that was current before AddNew, here row 2 at position 1: Next
// gives row 3 and Previous gives row 1.
TEST_F(BufferedCurrentRow, MoveWhileAddingDropsTheNewRow) {
    struct Case {
        const char* name;
        Move move;
        int argument;
        State after;
    };
    const std::vector<Case> cases = {
        {"next", Move::Next, 0, {2, 3, F, F, F, 3}},
        {"previous", Move::Previous, 0, {0, 2, F, F, F, 1}},
        {"first", Move::First, 0, {0, 2, F, F, F, 1}},
        {"last", Move::Last, 0, {2, 3, F, F, T, 3}},
        {"absolute", Move::Absolute, 1, {1, 2, F, F, F, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BufferedTable t;
        t.CreateTable(3);
        t.Apply(Move::Next);
        t.recordset->AddNew();
        t.recordset->Field("ID") = int32_t(100);
        t.recordset->Field("VAL") = int32_t(1000);
        t.Apply(c.move, c.argument);
        t.ExpectState(c.after);
        // The move has ended the insertion, so Update finds nothing pending, and the values 100
        // and 1000 never reach the table.
        ExpectFailure<std::runtime_error>(
            [&] { t.recordset->Update(); },
            "Called Update() without a previous call to Edit() orAddNew()");
        EXPECT_EQ(InitialRows(3), t.TableRows());
    }
}

TEST_F(BufferedCurrentRow, MovingBeforeTheFirstRowWhileAddingKeepsNoRow) {
    CreateTable(3);
    recordset->AddNew();
    Apply(Move::Previous);
    // Unlike a plain move before the first row, which keeps row 1 current, this one starts from a
    // pending new row and leaves no current row.
    ExpectState({-1, 1, T, F, F, 0});
    Apply(Move::Next);
    ExpectState({0, 1, F, F, F, 1});
}

// After an insertion the new row is current while the position designates
// the former row: deleting it must take the new row out of the cache.
TEST_F(BufferedCurrentRow, DeletedNewRowLeavesTheCacheAndTheTable) {
    CreateTable(5);
    Apply(Move::Next);
    Apply(Move::Next);
    // Row 3 stood at position 2; the insertion shifts it to 3 and raises the count to 4. Once row
    // 100 is deleted, row 3 is back at 2, so Next must give row 4 at position 3, and the walk from
    // the start must not meet 100.
    Insert(100, 1000);
    recordset->Delete();
    EXPECT_EQ(InitialRows(5), TableRows());
    RunSteps({
        {Move::Next, 0, nullptr, {3, 4, F, F, F, 4}},
        {Move::First, 0, nullptr, {0, 4, F, F, F, 1}},
        {Move::Next, 0, nullptr, {1, 4, F, F, F, 2}},
        {Move::Next, 0, nullptr, {2, 4, F, F, F, 3}},
        {Move::Next, 0, nullptr, {3, 4, F, F, F, 4}},
        {Move::Next, 0, nullptr, {4, 5, F, F, F, 5}},
    });
}

TEST_F(BufferedCurrentRow, NewRowDeletedWhilePendingNeverJoinsTheCache) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "then cancelled" : "then moved");
        BufferedTable t;
        t.CreateTable(3);
        t.recordset->AddNew();
        t.recordset->Field("ID") = int32_t(100);
        // The new row has not been stored yet, so deleting it must leave the three table rows
        // alone. It still counts as deleted for Field until it is cancelled or a move drops it.
        t.recordset->Delete();
        ExpectFailure<std::runtime_error>([&] { t.recordset->Field("ID"); }, RowDeleted);
        if (cancel) {
            t.recordset->CancelUpdate();
            t.ExpectState({0, 1, F, F, F, 0});
        } else {
            t.Apply(Move::Next);
            t.ExpectState({1, 2, F, F, F, 2});
        }
        // The count tells the two ways apart: the move to row 2 had fetched a second row, while
        // cancelling fetched none.
        t.RunSteps({{Move::First, 0, nullptr, {0, cancel ? 1 : 2, F, F, F, 1}}});
        EXPECT_EQ(InitialRows(3), t.TableRows());
    }
}

// A reference from Field holds the current row's value from Open until
// Close: it follows every move, shows a new row while it is added, and stays
// usable whatever becomes of the row it showed (AddressSanitizer reports any
// use of freed memory).
TEST_F(BufferedCurrentRow, FieldReferenceShowsTheCurrentRowUntilClose) {
    CreateTable(3);
    QVDB::Variant& id = recordset->Field("ID");
    QVDB::Variant& val = recordset->Field("VAL");
    const auto shows = [&](int expectedId, int expectedVal) {
        EXPECT_EQ(expectedId, id.GetAsLong());
        EXPECT_EQ(expectedVal, val.GetAsLong());
    };
    Apply(Move::Next);
    shows(2, 20);
    Apply(Move::Last);
    shows(3, 30);
    Apply(Move::First);
    shows(1, 10);

    // References taken while a new row is added are the same storage; written
    // after the new row is gone, they reach no cached row.
    const auto addNew = [&]() -> QVDB::Variant& {
        recordset->AddNew();
        QVDB::Variant& added = recordset->Field("VAL");
        // The addresses are compared because equal values would not prove shared storage. The
        // lambda's explicit reference return type matters for the same reason: without it the
        // callers would receive a copy.
        EXPECT_EQ(&val, &added);
        EXPECT_TRUE(added.IsNull());
        return added;
    };
    QVDB::Variant& cancelled = addNew();
    cancelled = int32_t(5);
    recordset->CancelUpdate();
    // This write comes after the cancellation and must be lost: row 1 still shows 10 after
    // MoveFirst, so the shared storage was not copied back into the cache.
    cancelled = int32_t(6);
    Apply(Move::First);
    shows(1, 10);

    QVDB::Variant& refused = addNew();
    id = int32_t(2);  // a key in use
    refused = int32_t(7);
    EXPECT_THROW(recordset->Update(), CDataErrorException);
    refused = int32_t(8);
    Apply(Move::Next);
    shows(2, 20);

    QVDB::Variant& dropped = addNew();
    dropped = int32_t(9);
    Apply(Move::Next);
    shows(3, 30);
    // The reference taken for the dropped row now reads 30, the value of row 3, because it shows
    // whichever row is current.
    EXPECT_EQ(30, dropped.GetAsLong());

    // A reference taken on a deleted row outlives its removal from the cache.
    const QVDB::Variant& onDeletedRow = recordset->Field("VAL");
    recordset->Delete();
    Apply(Move::First);
    shows(1, 10);
    EXPECT_EQ(10, onDeletedRow.GetAsLong());

    // An edit made through the reference stays with its row across moves.
    recordset->Edit();
    val = int32_t(11);
    Apply(Move::Next);
    shows(2, 20);
    Apply(Move::Previous);
    shows(1, 11);
    // The modified flag must survive the moves along with the value: an UPDATE assigns only
    // modified columns, and without the flag there would be nothing to store.
    EXPECT_TRUE(val.IsModified());
    recordset->Update();

    Insert(4, 40);
    shows(4, 40);
    // The new row 4 took position 0 and pushed row 1 to position 1, so Next gives row 2 and First
    // returns to row 4.
    Apply(Move::Next);
    shows(2, 20);
    Apply(Move::First);
    shows(4, 40);
    EXPECT_EQ((std::vector<TableRow>{{1, 11}, {2, 20}, {4, 40}}), TableRows());
}

}  // namespace
}  // namespace buffered

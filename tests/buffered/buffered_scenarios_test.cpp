// Walks, positions and edits of the buffered recordset over small tables.
#include <memory>

#include "qvdb/detail/recordset_fb_rw.h"
#include "tests/buffered/buffered_table.h"

namespace buffered {
namespace {

const char* const AtEOF = "MoveNext() called when at EOF";
const char* const AtBOF = "MovePrevious() called when at BOF";

using BufferedScenarios = BufferedTest;

// Reaching the third row does not yet report a full fetch; the move past it does. The refused
// moves leave the state as it was, and going back reads the cache without changing its size.
TEST_F(BufferedScenarios, ThreeRowsAreFetchedLazilyAndWalkedBothWays) {
    CreateTable(3);
    // Open has already fetched the first row and made it current.
    ExpectState({0, 1, F, F, F, 1});
    RunSteps({
        // move, argument, error, {position, cached, bof, eof, fully fetched, id}
        {Move::Next, 0, nullptr, {1, 2, F, F, F, 2}},
        {Move::Next, 0, nullptr, {2, 3, F, F, F, 3}},
        {Move::Next, 0, nullptr, {3, 3, F, T, T, 0}},
        {Move::Next, 0, AtEOF, {3, 3, F, T, T, 0}},
        {Move::Absolute, 3, "MoveAbsolute() called for a non-cached row", {3, 3, F, T, T, 0}},
        {Move::Previous, 0, nullptr, {2, 3, F, F, T, 3}},
        {Move::Previous, 0, nullptr, {1, 3, F, F, T, 2}},
        {Move::Previous, 0, nullptr, {0, 3, F, F, T, 1}},
        {Move::Previous, 0, nullptr, {-1, 3, T, F, T, 1}},  // the row that was current is kept
        {Move::Previous, 0, AtBOF, {-1, 3, T, F, T, 1}},
        {Move::Next, 0, nullptr, {0, 3, F, F, T, 1}},
        {Move::Last, 0, nullptr, {2, 3, F, F, T, 3}},
        {Move::First, 0, nullptr, {0, 3, F, F, T, 1}},
        {Move::Absolute, 1, nullptr, {1, 3, F, F, T, 2}},
    });
}

// MoveLast passes the end to find it, so the full fetch is reported although the position is back
// on the last row. Called at EOF, it returns to that row.
TEST_F(BufferedScenarios, MoveLastFetchesEveryRow) {
    CreateTable(5);
    RunSteps({
        {Move::Last, 0, nullptr, {4, 5, F, F, T, 5}},
        {Move::Absolute, 5, "MoveAbsolute() called for a non-cached row", {4, 5, F, F, T, 5}},
        {Move::Next, 0, nullptr, {5, 5, F, T, T, 0}},
        {Move::Last, 0, nullptr, {4, 5, F, F, T, 5}},
    });
}

// Saves and restores pair up like a stack: with 1 and then 3 saved, the first restore gives 3 and
// the second 1. BOF and EOF are restored as such, not as the nearest row.
TEST_F(BufferedScenarios, SavedPositionsComeBackInReverseOrder) {
    CreateTable(5);
    RunSteps({
        {Move::Last, 0, nullptr, {4, 5, F, F, T, 5}},
        {Move::Absolute, 2, nullptr, {2, 5, F, F, T, 3}},
        {Move::Save, 0, nullptr, {2, 5, F, F, T, 3}},
        {Move::First, 0, nullptr, {0, 5, F, F, T, 1}},
        {Move::Restore, 0, nullptr, {2, 5, F, F, T, 3}},
        // saved before the first row
        {Move::First, 0, nullptr, {0, 5, F, F, T, 1}},
        {Move::Previous, 0, nullptr, {-1, 5, T, F, T, 1}},
        {Move::Save, 0, nullptr, {-1, 5, T, F, T, 1}},
        {Move::Next, 0, nullptr, {0, 5, F, F, T, 1}},
        {Move::Next, 0, nullptr, {1, 5, F, F, T, 2}},
        {Move::Restore, 0, nullptr, {-1, 5, T, F, T, 1}},
        // two saves, two restores
        {Move::Absolute, 1, nullptr, {1, 5, F, F, T, 2}},
        {Move::Save, 0, nullptr, {1, 5, F, F, T, 2}},
        {Move::Absolute, 3, nullptr, {3, 5, F, F, T, 4}},
        {Move::Save, 0, nullptr, {3, 5, F, F, T, 4}},
        {Move::First, 0, nullptr, {0, 5, F, F, T, 1}},
        {Move::Restore, 0, nullptr, {3, 5, F, F, T, 4}},
        {Move::Restore, 0, nullptr, {1, 5, F, F, T, 2}},
        // saved after the last row
        {Move::Last, 0, nullptr, {4, 5, F, F, T, 5}},
        {Move::Next, 0, nullptr, {5, 5, F, T, T, 0}},
        {Move::Save, 0, nullptr, {5, 5, F, T, T, 0}},
        {Move::Absolute, 2, nullptr, {2, 5, F, F, T, 3}},
        {Move::Restore, 0, nullptr, {5, 5, F, T, T, 0}},
    });
    // The five saves above have been matched by five restores, so none is left. This failure is a
    // logic_error, while RunSteps expects a runtime_error, hence the separate check.
    ExpectFailure<std::logic_error>(
        [&] { recordset->RestoreAbsolutePosition(); },
        "RestoreAbsolutePosition() called without previous SaveAbsolutePosition()");
}

// EOF was saved with three rows cached, but the reopened recordset has cached one. Restoring goes
// to the last cached row, index 0, and one further, which fetches ID 2 at index 1 instead of
// reaching the end.
TEST_F(BufferedScenarios, EndSavedBeforeAReopenLandsOnTheNextRowFetched) {
    CreateTable(3);
    RunSteps({
        {Move::Next, 0, nullptr, {1, 2, F, F, F, 2}},
        {Move::Next, 0, nullptr, {2, 3, F, F, F, 3}},
        {Move::Next, 0, nullptr, {3, 3, F, T, T, 0}},
        {Move::Save, 0, nullptr, {3, 3, F, T, T, 0}},
    });
    recordset->Close();
    recordset->Open(SelectAll, "T", "ID");  // the saved positions outlive a reopen
    RunSteps({{Move::Restore, 0, nullptr, {1, 2, F, F, F, 2}}});
}

// First, Last, Save and Restore succeed without effect here, while Next, Previous and Absolute
// fail.
TEST_F(BufferedScenarios, EmptyResultRefusesMovesAndStillTakesNewRows) {
    CreateTable(3, "SELECT ID, VAL FROM T WHERE ID < 0");
    EXPECT_TRUE(recordset->IsEmpty());
    RunSteps({
        {Move::First, 0, nullptr, {-1, 0, T, T, T, 0}},
        {Move::Last, 0, nullptr, {-1, 0, T, T, T, 0}},
        {Move::Absolute, 0, "MoveAbsolute() called for an empty recordset", {-1, 0, T, T, T, 0}},
        {Move::Next, 0, AtEOF, {-1, 0, T, T, T, 0}},
        {Move::Previous, 0, AtBOF, {-1, 0, T, T, T, 0}},
        {Move::Save, 0, nullptr, {-1, 0, T, T, T, 0}},
        {Move::Restore, 0, nullptr, {-1, 0, T, T, T, 0}},
    });
    Insert(50, 500);
    // The new row is readable and counted in the cache, yet position stays -1 and both end flags
    // stay set, so the recordset still calls itself empty. It is kept although ID 50 does not
    // match the query's condition.
    ExpectState({-1, 1, T, T, T, 50});
    EXPECT_TRUE(recordset->IsEmpty());
    std::vector<TableRow> expected = InitialRows(3);
    expected.emplace_back(50, 500);
    // TableRows reads the whole table, not the filtered query, so the three initial rows are there
    // as well.
    EXPECT_EQ(expected, TableRows());
}

TEST_F(BufferedScenarios, InsertedRowJoinsTheCacheAtTheFront) {
    CreateTable(5);
    RunSteps({
        {Move::Next, 0, nullptr, {1, 2, F, F, F, 2}},
        {Move::Next, 0, nullptr, {2, 3, F, F, F, 3}},
    });
    Insert(100, 1000);
    // ID 100 is current but sits at index 0. The position went from 2 to 3 because ID 3, the
    // former row, was shifted by one; MoveAbsolute(3) below finds it there.
    ExpectState({3, 4, F, F, F, 100});
    EXPECT_EQ(1000, Val());
    RunSteps({
        {Move::First, 0, nullptr, {0, 4, F, F, F, 100}},
        {Move::Absolute, 3, nullptr, {3, 4, F, F, F, 3}},
        {Move::Next, 0, nullptr, {4, 5, F, F, F, 4}},
    });
    // In the table the new row comes last by ID, although the cache has it first.
    std::vector<TableRow> expected = InitialRows(5);
    expected.emplace_back(100, 1000);
    EXPECT_EQ(expected, TableRows());
}

TEST_F(BufferedScenarios, DeletedRowLeavesTheCacheAtTheNextMove) {
    CreateTable(5);
    RunSteps({{Move::Next, 0, nullptr, {1, 2, F, F, F, 2}}});
    recordset->Delete();
    ExpectFailure<std::runtime_error>(
        [&] { recordset->Field("ID"); },
        "The current row has been deleted and it is not accessible any more");
    // The table has lost the row before any move; the cache follows at the next one.
    EXPECT_EQ(InitialRows(5, {2}), TableRows());
    // One row is fetched and one removed, so the count stays 2, and ID 3 takes index 1 from the
    // deleted row.
    RunSteps({
        {Move::Next, 0, nullptr, {1, 2, F, F, F, 3}},
        {Move::First, 0, nullptr, {0, 2, F, F, F, 1}},
    });
}

TEST_F(BufferedScenarios, CancelledNewRowLeavesTheFormerRowInPlace) {
    CreateTable(5);
    RunSteps({
        {Move::Next, 0, nullptr, {1, 2, F, F, F, 2}},
        {Move::Next, 0, nullptr, {2, 3, F, F, F, 3}},
    });
    recordset->AddNew();
    recordset->Field("ID") = int32_t(100);
    recordset->CancelUpdate();
    // The position is unchanged, but cancelling does not bring the former row back as current. A
    // move to the same index is needed to read it again.
    ExpectState({2, 3, F, F, F, 0});
    RunSteps({{Move::Absolute, 2, nullptr, {2, 3, F, F, F, 3}}});
    EXPECT_EQ(InitialRows(5), TableRows());
}

TEST_F(BufferedScenarios, EditedCachedRowKeepsTheWrittenValue) {
    CreateTable(3);
    RunSteps({{Move::Next, 0, nullptr, {1, 2, F, F, F, 2}}});
    recordset->Edit();
    recordset->Field("VAL") = int32_t(77);
    recordset->Update();
    // Leaves the row and comes back, so the value below is read from the cached row after a move.
    RunSteps({
        {Move::First, 0, nullptr, {0, 2, F, F, F, 1}},
        {Move::Absolute, 1, nullptr, {1, 2, F, F, F, 2}},
    });
    EXPECT_EQ(77, Val());
    // Update clears the flag, so the written value no longer counts as a pending change.
    EXPECT_FALSE(recordset->Field("VAL").IsModified());
    std::vector<TableRow> expected = InitialRows(3);
    // Index 1 holds ID 2, the row that was edited.
    expected[1].second = 77;
    EXPECT_EQ(expected, TableRows());
}

TEST_F(BufferedScenarios, RefusedAddNewKeepsThePendingEdit) {
    CreateTable(3);
    recordset->Edit();
    recordset->Field("VAL") = int32_t(5);
    ExpectFailure<std::runtime_error>([&] { recordset->AddNew(); },
                                      "Called AddNew() with recordset in Edit or AddNew mode");
    // The refusal replaces neither the current row nor its unsaved value, and Edit mode goes on,
    // so the Update below still writes the 5.
    ExpectState({0, 1, F, F, F, 1});
    EXPECT_EQ(5, Val());
    EXPECT_TRUE(recordset->Field("VAL").IsModified());
    recordset->Update();
    std::vector<TableRow> expected = InitialRows(3);
    expected[0].second = 5;
    EXPECT_EQ(expected, TableRows());
}

// Both kinds come from the same factory call and can read and move forward, but only the buffered
// one can step back.
TEST_F(BufferedScenarios, FactoryKindThreeMovesBackUnlikeKindTwo) {
    CreateTable(3);
    auto buffered = database->CreateRecordset(QVDB::FB_RW);
    // The cast gives null if the factory returned another class.
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<QVDB::Recordset_FB_RW>(buffered));
    buffered->Open(SelectAll, "T", "ID");
    buffered->MoveNext();
    buffered->MovePrevious();
    EXPECT_EQ(1, buffered->Field("ID").GetAsLong());
    buffered->Close();

    auto forward = database->CreateRecordset(QVDB::FO_RW);
    forward->Open(SelectAll, "T", "ID");
    forward->MoveNext();
    // Fails with a logic_error on the call itself, even though an earlier row was read.
    ExpectFailure<std::logic_error>([&] { forward->MovePrevious(); },
                                    "Undefined method for this object");
    forward->Close();
}

}  // namespace
}  // namespace buffered

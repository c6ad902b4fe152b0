/*
 * Drives read-write recordsets through Edit, AddNew, Update, CancelUpdate, Delete and the moves,
 * and checks each outcome in the row buffer through Field, in the table through Count, or in both.
 * A change goes from a field's setter into the buffer, which marks the field as modified, and from
 * there into the statement that Update runs. Edit or AddNew has to come before Update, and a
 * write, a cancel, a move or a refusal by the database ends that mode. Outside an explicit
 * transaction Count sees a write at once; inside one it sees nothing until Commit.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/recordset_base.h"
#include "qvdb/variant.h"
#include "tests/database/catch_data_error.h"
#include "tests/recordsets/recordset_fixture.h"
#include "tests/support/expect_failure.h"

using QVDB::RecordsetBase;
using QVDB::Variant;
using recordsettest::RecordsetTest;

namespace {

using recordsettest::SelectT;
using recordsettest::UpdateWithoutEdit;

// Edit and Delete give this text when the recordset stands on no row. Update gives
// UpdateWithoutEdit there instead, since no edit is pending.
const char* const NoCurrentRow = "There is no current row";

}  // namespace

class EditableRecordsetTest : public RecordsetTest {
protected:
    // The key column is fixed to K, so a query passed here has to select K of the given table;
    // opening is refused without it. The defaults walk T, whose keys run from 1 to 6.
    std::shared_ptr<RecordsetBase> Editable(const std::string& sql = SelectT,
                                            const std::string& table = "T") {
        return Opened(QVDB::FO_RW, sql, table, "K");
    }
};

// Without an explicit transaction every Update is committed at once.
TEST_F(EditableRecordsetTest, EditWritesTheModifiedFields) {
    const auto recordset = Editable();
    recordset->Edit();
    recordset->Field("B").SetString("uno", false);
    recordset->Update();
    // A successful Update clears the modified mark but leaves the new value in the buffer, so it
    // can be read back without moving.
    EXPECT_FALSE(recordset->Field("B").IsModified());
    EXPECT_EQ(recordset->Field("B").GetAsString(), "uno");
    // A = 10 in the condition shows that the column not set kept its value.
    EXPECT_EQ(Count("T WHERE K = 1 AND B = 'uno' AND A = 10"), 1);
}

// FROZEN refuses any UPDATE, so an Update that ran one would fail.
TEST_F(EditableRecordsetTest, UpdateWithNothingModifiedRunsNoStatement) {
    const auto recordset = Editable("SELECT K, A FROM FROZEN", "FROZEN");
    recordset->Edit();
    EXPECT_NO_THROW(recordset->Update());
    // The first Update ended the edit although it had nothing to write, so a second one is refused
    // like any Update without Edit.
    ExpectFailure<std::runtime_error>([&] { recordset->Update(); }, UpdateWithoutEdit);
}

// Only the fields set are inserted; C gets its default.
TEST_F(EditableRecordsetTest, AddNewInsertsTheFieldsSet) {
    const auto recordset = Editable();
    recordset->AddNew();
    // Null fields show that nothing of row 1 is carried into the new row. Unmodified ones are left
    // out of the INSERT, which is what lets C take its default: a null written explicitly would
    // suppress it.
    for (const char* column : {"K", "A", "B", "C"}) {
        EXPECT_TRUE(recordset->Field(column).IsNull()) << column;
        EXPECT_FALSE(recordset->Field(column).IsModified()) << column;
    }
    recordset->Field("K").SetLong(9);
    recordset->Field("B").SetString("nine", false);
    recordset->Update();
    EXPECT_EQ(Count("T WHERE K = 9 AND A IS NULL AND B = 'nine' AND C = 'dflt'"), 1);
    EXPECT_EQ(recordset->Field("K").GetAsLong(), 9);
    // The new row takes no place in the result. The recordset stood on K = 1 at AddNew, so the
    // next move leads to K = 2, not to a row after 9.
    recordset->MoveNext();
    EXPECT_EQ(recordset->Field("K").GetAsLong(), 2);
}

// AddNew needs no current row, so it works on an empty result. The refused Update has to end the
// new-row mode as well, or the second AddNew would be refused as a repeated one.
TEST_F(EditableRecordsetTest, EmptyNewRowIsRefusedAndTheModeIsNoneAgain) {
    const auto recordset = Editable("SELECT K, A FROM EMPTY_T", "EMPTY_T");
    EXPECT_TRUE(recordset->IsEmpty());
    recordset->AddNew();
    ExpectFailure<std::runtime_error>([&] { recordset->Update(); },
                                      "Called Update() with nothing to store in the database");
    EXPECT_NO_THROW(recordset->AddNew());
    recordset->Field("K").SetLong(1);
    recordset->Update();
    EXPECT_EQ(Count("EMPTY_T"), 1);
}

// A cancelled edit stays in the buffer and is written by the next Update.
TEST_F(EditableRecordsetTest, CancelledEditIsWrittenLater) {
    const auto recordset = Editable();
    recordset->Edit();
    recordset->Field("A").SetLong(11);
    recordset->CancelUpdate();
    // The cancel ends the mode only: A keeps both the value 11 and its modified mark. The next
    // Edit does not reset them, so Update writes 11 although no field was set after that Edit.
    EXPECT_TRUE(recordset->Field("A").IsModified());
    recordset->Edit();
    recordset->Update();
    EXPECT_EQ(Count("T WHERE K = 1 AND A = 11"), 1);
}

// A second Edit is refused and the first stays pending.
TEST_F(EditableRecordsetTest, RefusedEditKeepsThePendingOne) {
    const auto recordset = Editable();
    recordset->Edit();
    recordset->Field("A").SetLong(12);
    // Both refusals have to come before the buffer is touched: A still reads 12 afterwards, and
    // the Update below writes it.
    EXPECT_THROW(recordset->Edit(), std::runtime_error);
    EXPECT_THROW(recordset->AddNew(), std::runtime_error);
    EXPECT_EQ(recordset->Field("A").GetAsLong(), 12);
    recordset->Update();
    EXPECT_EQ(Count("T WHERE K = 1 AND A = 12"), 1);
}

// Delete removes the row from the table at once but does not move. Until MoveNext, reading a field
// throws instead of showing the old values.
TEST_F(EditableRecordsetTest, DeletedRowIsGoneUntilTheNextMove) {
    const auto recordset = Editable();
    recordset->Delete();
    EXPECT_EQ(Count("T WHERE K = 1"), 0);
    EXPECT_THROW(recordset->Field("K"), std::runtime_error);
    recordset->MoveNext();
    EXPECT_EQ(recordset->Field("K").GetAsLong(), 2);
}

TEST_F(EditableRecordsetTest, CancelUpdateMakesADeletedRowReadableAgain) {
    const auto recordset = Editable();
    recordset->Delete();
    // This lifts the refusal to read, and the buffer still holds the values of the deleted row. It
    // concerns the buffer alone: the DELETE has already run.
    recordset->CancelUpdate();
    EXPECT_EQ(recordset->Field("B").GetAsString(), "one");
}

// Delete is accepted while editing and uses the edited key.
TEST_F(EditableRecordsetTest, DeleteWhileEditingUsesTheEditedKey) {
    const auto recordset = Editable();
    recordset->Edit();
    // The recordset stands on row 1, but the DELETE takes its key from the buffer, now 2. So row 1
    // stays and row 2 goes.
    recordset->Field("K").SetLong(2);
    recordset->Delete();
    EXPECT_EQ(Count("T WHERE K = 1"), 1);
    EXPECT_EQ(Count("T WHERE K = 2"), 0);
}

// A reference taken once shows each new row after a move.
TEST_F(EditableRecordsetTest, FieldReferenceFollowsTheMoves) {
    const auto recordset = Editable();
    // Taken once, before any move. It stays usable only because a move refills the same Variant;
    // one that put new objects in place would leave this reference dangling.
    const Variant& key = recordset->Field("K");
    for (int expected = 1; expected <= 6; ++expected) {
        EXPECT_EQ(key.GetAsLong(), expected);
        EXPECT_FALSE(key.IsModified());
        recordset->MoveNext();
    }
    // The sixth move passes the last row. The loop reads the key before each move, so it does not
    // read past the end.
    EXPECT_TRUE(recordset->IsEOF());
}

// A move drops a pending new row without writing it.
TEST_F(EditableRecordsetTest, MoveDropsAPendingNewRow) {
    const auto recordset = Editable();
    recordset->AddNew();
    recordset->Field("K").SetLong(20);
    // The recordset was on K = 1 when the new row was begun, so the move leads to K = 2. It also
    // ends the new-row mode, hence the refused Update below.
    recordset->MoveNext();
    EXPECT_EQ(recordset->Field("K").GetAsLong(), 2);
    ExpectFailure<std::runtime_error>([&] { recordset->Update(); }, UpdateWithoutEdit);
    EXPECT_EQ(Count("T WHERE K = 20"), 0);
}

// Without a current row the buffer holds values of no row of the table:
// Edit and Delete are refused and the table keeps every row as it was.
TEST_F(EditableRecordsetTest, WithoutACurrentRowNothingIsEditedOrDeleted) {
    // Three ways to lose the current row. Each involves key 3, which exists in T, so an Edit or
    // Delete let through with a leftover key would have a real row to damage.
    const struct {
        const char* name;
        std::function<void(RecordsetBase&)> leaveTheRow;
    } cases[] = {
        {"after the last row",
         [](RecordsetBase& r) {
             while (!r.IsEOF()) r.MoveNext();
         }},
        {"after a cancelled new row",
         [](RecordsetBase& r) {
             r.AddNew();
             r.Field("K").SetLong(3);
             r.CancelUpdate();
         }},
        {"after a new row the database refused",
         [](RecordsetBase& r) {
             r.AddNew();
             r.Field("K").SetLong(3);  // a key in use
             // The refused INSERT ends the new-row mode too; otherwise the Update further down
             // would run it again instead of being refused.
             EXPECT_THROW(r.Update(), CDataErrorException);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto recordset = Editable("SELECT K, A, B, C FROM T WHERE K <= 3 ORDER BY K");
        c.leaveTheRow(*recordset);
        ExpectFailure<std::runtime_error>([&] { recordset->Delete(); }, NoCurrentRow);
        ExpectFailure<std::runtime_error>([&] { recordset->Edit(); }, NoCurrentRow);
        ExpectFailure<std::runtime_error>([&] { recordset->Update(); }, UpdateWithoutEdit);
        // Three rows show that nothing was deleted, and the values of row 3 that nothing was
        // overwritten.
        EXPECT_EQ(Count("T WHERE K <= 3"), 3);
        EXPECT_EQ(Count("T WHERE K = 3 AND A = 30 AND B = 'three' AND C = 'c3'"), 1);
        // Reached by the two cases that began a new row while on K = 1. Their place in the result
        // is kept, so one move leads to K = 2, a current row that can be edited again.
        if (!recordset->IsEOF()) {
            recordset->MoveNext();
            EXPECT_EQ(recordset->Field("K").GetAsLong(), 2);
            EXPECT_NO_THROW(recordset->Edit());
        }
    }
}

// A row inserted after the last row is the current row until the next move.
TEST_F(EditableRecordsetTest, RowInsertedAfterTheLastRowCanBeEditedAndDeleted) {
    // The result is empty, so no row is current at first. Only the stored new row becomes one, and
    // Edit and Delete then work on its key 1.
    const auto recordset = Editable("SELECT K, A FROM EMPTY_T", "EMPTY_T");
    recordset->AddNew();
    recordset->Field("K").SetLong(1);
    recordset->Update();
    recordset->Edit();
    recordset->Field("A").SetString("edited", false);
    recordset->Update();
    EXPECT_EQ(Count("EMPTY_T WHERE K = 1 AND A = 'edited'"), 1);
    recordset->Delete();
    EXPECT_EQ(Count("EMPTY_T"), 0);
}

// A value that equals the stored one only once narrowed is a change, and the
// UPDATE writes it.
TEST_F(EditableRecordsetTest, ValuesThatOnlyNarrowingMakesEqualAreWritten) {
    // Each stored value collapses into the one set below when narrowed: 4294967301 is 2^32 + 5,
    // whose low 32 bits are 5; 70000 - 65536 is 4464; and 0.1 rounded to float is 0.1f.
    connection->Execute("UPDATE TYPES SET L = 4294967301, I = 70000, D = 0.1 WHERE ID = 1");
    // As a double, 0.1f is about 0.10000000149, inside the bounds given for D. The stored 0.1 lies
    // below them, so the row is counted only if the new value was written.
    const struct {
        const char* column;
        std::function<void(Variant&)> set;
        const char* written;
    } cases[] = {
        {"L", [](Variant& v) { v.SetLong(5); }, "L = 5"},
        {"I", [](Variant& v) { v.SetShort(4464); }, "I = 4464"},
        {"D", [](Variant& v) { v.SetFloat(0.1f); }, "D > 0.1000000014 AND D < 0.1000000015"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const auto recordset =
            Opened(QVDB::FO_RW, "SELECT ID, L, I, D FROM TYPES WHERE ID = 1", "TYPES", "ID");
        recordset->Edit();
        c.set(recordset->Field(c.column));
        // A comparison made after narrowing would find the values equal, leave the field
        // unmodified, and Update would then run no statement.
        EXPECT_TRUE(recordset->Field(c.column).IsModified());
        recordset->Update();
        EXPECT_EQ(Count(std::string("TYPES WHERE ID = 1 AND ") + c.written), 1);
    }
}

// The key's value comes from the table's key column itself, also when
// another column carries its name as an alias.
TEST_F(EditableRecordsetTest, KeyColumnByItsOwnNameIsPreferredToAnAlias) {
    // In the rows below B holds the key of the other row: (1, 3) and (3, 1). A key wrongly read
    // from B would therefore hit an existing row, and the counts would show it.
    connection->Execute("CREATE TABLE W (K INTEGER NOT NULL PRIMARY KEY, B INTEGER, I INTEGER)");
    for (QVDB::RecordsetType kind : {QVDB::FO_RW, QVDB::FB_RW}) {
        // In the first query the alias K stands before the real K. In the second the real key
        // appears only as X, while the result's K is B.
        for (const char* sql : {"SELECT B AS K, K, I FROM W ORDER BY I",
                                "SELECT K AS X, B AS K, I FROM W ORDER BY I"}) {
            SCOPED_TRACE(sql);
            // Each pass needs both rows afresh, since the one before changed row 1 and then
            // deleted it.
            connection->Execute("DELETE FROM W");
            connection->Execute("INSERT INTO W VALUES (1, 3, 10)");
            connection->Execute("INSERT INTO W VALUES (3, 1, 30)");
            const auto recordset = Opened(kind, sql, "W", "K");
            recordset->Edit();
            recordset->Field("I").SetLong(11);
            recordset->Update();
            EXPECT_EQ(Count("W WHERE K = 1 AND I = 11"), 1);
            recordset->Delete();
            EXPECT_EQ(Count("W WHERE K = 1"), 0);
            EXPECT_EQ(Count("W WHERE K = 3 AND I = 30"), 1);
        }
    }
}

// Unlike CancelUpdate, a refused Update drops the changes: the buffer goes back to 5 and 'five'
// with no modified mark. The row stays current, so a new Edit is accepted.
TEST_F(EditableRecordsetTest, RefusedUpdateShowsTheValuesAsRead) {
    const auto recordset = Editable("SELECT K, QTY, NOTE FROM POSITIVE", "POSITIVE");
    recordset->Edit();
    recordset->Field("QTY").SetLong(-3);
    recordset->Field("NOTE").SetString("minus", false);
    EXPECT_EQ(CatchDataError([&] { recordset->Update(); }).GetErrorType(), detCheckConstraint);
    EXPECT_EQ(recordset->Field("QTY").GetAsLong(), 5);
    EXPECT_EQ(recordset->Field("NOTE").GetAsString(), "five");
    EXPECT_FALSE(recordset->Field("QTY").IsModified());
    ExpectFailure<std::runtime_error>([&] { recordset->Update(); }, UpdateWithoutEdit);
    EXPECT_NO_THROW(recordset->Edit());
}

// After a refused DELETE the row is still there and the mode is None.
TEST_F(EditableRecordsetTest, RefusedDeleteLeavesTheRow) {
    connection->Execute(
        "CREATE TABLE CHILD (ID INTEGER NOT NULL PRIMARY KEY, "
        "K INTEGER REFERENCES T (K))");
    // This row refers to K = 1, the row the recordset opens on, so the foreign key refuses its
    // DELETE.
    connection->Execute("INSERT INTO CHILD VALUES (1, 1)");
    const auto recordset = Editable();
    EXPECT_EQ(CatchDataError([&] { recordset->Delete(); }).GetErrorType(), detForeignKey);
    EXPECT_EQ(recordset->Field("K").GetAsLong(), 1);
    EXPECT_NO_THROW(recordset->Edit());
}

// Inside the explicit transaction the writes wait for its commit.
TEST_F(EditableRecordsetTest, WritesInsideTheExplicitTransactionWaitForItsCommit) {
    connection->BeginTransaction();
    const auto recordset = Editable();
    recordset->Edit();
    recordset->Field("A").SetLong(100);
    recordset->Update();
    recordset->AddNew();
    recordset->Field("K").SetLong(30);
    recordset->Update();
    // Closing the recordset does not commit: the count below is still 0. After Commit it is 2, the
    // row changed to A = 100 and the new row K = 30.
    recordset->Close();
    EXPECT_EQ(Count("T WHERE A = 100 OR K = 30"), 0);
    connection->Commit();
    EXPECT_EQ(Count("T WHERE A = 100 OR K = 30"), 2);
}

// The import's copy: for every source row a new destination row, fields
// assigned from the source values, Update; all inside one explicit
// transaction per connection, the destination committed once at the end.
TEST_F(EditableRecordsetTest, CopyLoopInsideOneTransaction) {
    const auto source = Connected();
    source->BeginTransaction();
    connection->BeginTransaction();
    const auto from = source->CreateRecordset(QVDB::FO_RO);
    from->Open("SELECT ID, NAME, PRICE, STAMP, ACTIVE FROM SOURCE ORDER BY ID", "", "");
    const auto to = connection->CreateRecordset(QVDB::FO_RW);
    // NOTE is selected but not assigned in the loop, so the INSERT leaves it out and its default
    // 'new' is stored, as the last check expects.
    to->Open("SELECT ID, DESCR, PRICE, CREATED, FLAG, NOTE FROM DEST", "DEST", "ID");
    int copied = 0;
    while (!from->IsEOF()) {
        to->AddNew();
        to->Field("ID") = from->Field("ID").GetAsLong();
        to->Field("DESCR") = from->Field("NAME").GetAsString();
        to->Field("PRICE") = from->Field("PRICE").GetAsDouble();
        to->Field("CREATED") = from->Field("STAMP").GetAsTimestamp();
        // The comparison makes a bool of the source's number; the destination stores it as 'T' or
        // 'F'.
        to->Field("FLAG") = from->Field("ACTIVE").GetAsShort() != 0;
        to->Update();
        from->MoveNext();
        ++copied;
    }
    from->Close();
    to->Close();
    EXPECT_EQ(copied, 3000);
    EXPECT_EQ(Count("DEST"), 0);
    source->Commit();
    connection->Commit();
    EXPECT_EQ(Count("DEST"), 3000);
    // The join compares every copied column with its source row, so a value left in the buffer
    // from an earlier row would lower the count.
    EXPECT_EQ(Count("DEST D JOIN SOURCE S ON S.ID = D.ID WHERE D.DESCR = S.NAME AND "
                    "D.PRICE = S.PRICE AND D.CREATED = S.STAMP AND "
                    "D.FLAG = IIF(S.ACTIVE = 1, 'T', 'F') AND D.NOTE = 'new'"),
              3000);
}

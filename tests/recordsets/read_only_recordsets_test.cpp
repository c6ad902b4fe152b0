#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fbclient/ibpp.h"
#include "qvdb/recordset_base.h"
#include "tests/database/catch_data_error.h"
#include "tests/recordsets/recordset_fixture.h"
#include "tests/support/expect_failure.h"

using QVDB::RecordsetBase;
using recordsettest::RecordsetTest;

namespace {

// The read loop: every value of the column until the end of the data.
std::vector<std::string> ReadAll(RecordsetBase& recordset, const char* column) {
    std::vector<std::string> values;
    while (!recordset.IsEOF()) {
        values.push_back(recordset.Field(column).GetAsString());
        recordset.MoveNext();
    }
    return values;
}

// The rows left from the current one to the end of the data.
int RowsLeft(RecordsetBase& recordset) {
    int rows = 0;
    for (; !recordset.IsEOF(); recordset.MoveNext()) ++rows;
    return rows;
}

}  // namespace

TEST_F(RecordsetTest, ReadOnlyKindsReportTheEndOfData) {
    const struct {
        const char* sql;
        std::vector<std::string> values;
    } cases[] = {
        {"SELECT A FROM EMPTY_T", {}},
        {"SELECT B FROM T WHERE K = 2", {"two"}},
        {"SELECT B FROM T WHERE K > 3 ORDER BY K", {"four", "five", "six"}},
    };
    for (QVDB::RecordsetType kind : {QVDB::FO_RO, QVDB::RFO_RO}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sql);
            const auto recordset = Opened(kind, c.sql);
            const bool empty = c.values.empty();
            EXPECT_EQ(recordset->IsEOF(), empty);
            EXPECT_EQ(recordset->IsBOF(), empty);
            EXPECT_EQ(recordset->IsEmpty(), empty);
            const char* column = empty ? "A" : "B";
            EXPECT_EQ(ReadAll(*recordset, column), c.values);
            EXPECT_TRUE(recordset->IsEOF());
            EXPECT_EQ(recordset->IsBOF(), empty);
            EXPECT_EQ(recordset->IsEmpty(), empty);
            recordset->Close();
        }
    }
}

TEST_F(RecordsetTest, FieldByTextOrStringGivesTheSameValue) {
    const auto recordset = Opened(QVDB::FO_RO, "SELECT K, B FROM T WHERE K = 3");
    EXPECT_EQ(recordset->Field("B").GetAsString(), "three");
    EXPECT_EQ(recordset->Field(std::string("B")).GetAsString(), "three");
    EXPECT_EQ(&recordset->Field("K"), &recordset->Field(std::string("B")));
}

// The position of a column is its place in the query's result, whatever
// the table's order; the field there is the one Field finds by the name, on
// every row, and a position outside the result is refused.
TEST_F(RecordsetTest, EveryKindReadsAFieldAtThePositionOfItsName) {
    for (QVDB::RecordsetType kind : {QVDB::FO_RO, QVDB::RFO_RO, QVDB::FO_RW, QVDB::FB_RW}) {
        SCOPED_TRACE(kind);
        const auto recordset =
            Opened(kind, "SELECT B, A, K FROM T WHERE K IN (2, 3) ORDER BY K", "T", "K");
        EXPECT_EQ(recordset->ColumnIndex("K"), 2);
        EXPECT_EQ(recordset->ColumnIndex("B"), 0);
        for (int outside : {-1, 3}) EXPECT_ANY_THROW(recordset->FieldAt(outside)) << outside;
        for (const char* expected : {"two", "three"}) {
            EXPECT_EQ(recordset->FieldAt(0).GetAsString(), expected);
            EXPECT_EQ(recordset->FieldAt(1).GetAsLong(), recordset->Field("A").GetAsLong());
            EXPECT_EQ(recordset->FieldAt(2).GetAsLong() * 10, recordset->FieldAt(1).GetAsLong());
            recordset->MoveNext();
        }
        recordset->Close();
        // Opened again, the positions are of the new result's columns.
        recordset->Open("SELECT K, B FROM T WHERE K = 2", "T", "K");
        EXPECT_EQ(recordset->FieldAt(0).GetAsLong(), 2);
        EXPECT_EQ(recordset->FieldAt(1).GetAsString(), "two");
        recordset->Close();
    }
}

// A field read into the caller's Variant stays there past the next move; an
// editable kind gives the row as edited, the others the cursor's row.
TEST_F(RecordsetTest, EveryKindReadsAFieldIntoAVariantThatOutlivesTheRow) {
    for (QVDB::RecordsetType kind : {QVDB::FO_RO, QVDB::RFO_RO, QVDB::FO_RW, QVDB::FB_RW}) {
        SCOPED_TRACE(kind);
        const auto recordset =
            Opened(kind, "SELECT B, K FROM T WHERE K IN (2, 3) ORDER BY K", "T", "K");
        QVDB::Variant held;
        recordset->ReadFieldAt(0, held);
        QVDB::Variant key;
        recordset->ReadFieldAt(1, key);
        recordset->MoveNext();
        EXPECT_EQ(held.GetAsString(), "two");
        EXPECT_EQ(key.GetAsLong(), 2);
        recordset->ReadFieldAt(0, held);
        EXPECT_EQ(held.GetAsString(), "three");
        EXPECT_ANY_THROW(recordset->ReadFieldAt(2, held));
        if (kind == QVDB::FO_RW || kind == QVDB::FB_RW) {
            recordset->Edit();
            recordset->FieldAt(0) = std::string("edited");
            recordset->ReadFieldAt(0, held);
            EXPECT_EQ(held.GetAsString(), "edited");
            recordset->CancelUpdate();
        }
        recordset->Close();
    }
}

TEST_F(RecordsetTest, ClosedRecordsetReopensOnAnotherQuery) {
    const auto recordset = Opened(QVDB::FO_RO, "SELECT B FROM T ORDER BY K");
    recordset->MoveNext();
    recordset->Close();
    recordset->Open("SELECT B FROM T ORDER BY K DESC", "", "");
    EXPECT_EQ(ReadAll(*recordset, "B"),
              (std::vector<std::string>{"six", "five", "four", "three", "two", "one"}));
}

// Once opened, Field answers through the statement interface, whose lookup
// after Close reports the name.
TEST_F(RecordsetTest, FieldAfterCloseIsADataErrorNamingTheColumn) {
    const auto recordset = Opened(QVDB::FO_RO, "SELECT B FROM T");
    recordset->Close();
    const CDataErrorException error = CatchDataError([&] { recordset->Field("B"); });
    const std::string text = error.what();
    EXPECT_NE(text.find("\n\nADDITIONAL INFO: column name: B"), std::string::npos) << text;
}

// A failed Open keeps the text but leaves the recordset closed.
TEST_F(RecordsetTest, FailedOpenLeavesTheRecordsetClosed) {
    const auto recordset = connection->CreateRecordset(QVDB::FO_RO);
    EXPECT_THROW(recordset->Open("SELECT NOPE FROM T", "", ""), CDataErrorException);
    ExpectFailure<std::runtime_error>([&] { recordset->IsEOF(); }, "This recordset is not opened");
    recordset->Open("SELECT B FROM T WHERE K = 1", "", "");
    EXPECT_EQ(recordset->Field("B").GetAsString(), "one");
}

// Past the end of data the client library's misuse error comes out as a
// data error, as every fetch's does.
TEST_F(RecordsetTest, MoveNextPastTheEndFailsInTheClientLibrary) {
    const auto recordset = Opened(QVDB::FO_RO, "SELECT K FROM T WHERE K = 1");
    recordset->MoveNext();
    EXPECT_THROW(recordset->MoveNext(), CDataErrorException);
}

// MoveFirst runs the query again in a new snapshot: rows committed by others
// meanwhile appear then, not before.
TEST_F(RecordsetTest, RepeatableKindStartsAgainFromTheFirstRow) {
    const auto recordset = Opened(QVDB::RFO_RO, "SELECT K FROM T ORDER BY K");
    recordset->MoveNext();
    EXPECT_EQ(recordset->Field("K").GetAsLong(), 2);
    Connected()->Execute("INSERT INTO T (K) VALUES (7)");
    recordset->MoveFirst();
    EXPECT_EQ(recordset->Field("K").GetAsLong(), 1);
    EXPECT_EQ(RowsLeft(*recordset), 7);
    recordset->Close();
    EXPECT_EQ(Count("T"), 7);
}

TEST_F(RecordsetTest, RepeatableKindReadsItsOwnSnapshot) {
    const auto recordset = Opened(QVDB::RFO_RO, "SELECT K FROM T ORDER BY K");
    Connected()->Execute("INSERT INTO T (K) VALUES (7)");
    EXPECT_EQ(RowsLeft(*recordset), 6);
}

TEST_F(RecordsetTest, TwoRecordsetsOfOneConnectionKeepTheirOwnPlace) {
    const auto outer = Opened(QVDB::FO_RO, "SELECT K FROM T ORDER BY K");
    const auto writer = Opened(QVDB::FO_RW, "SELECT K, A FROM T WHERE K = 6", "T", "K");
    EXPECT_EQ(outer->Field("K").GetAsLong(), 1);
    const auto inner = Opened(QVDB::FO_RO, "SELECT B FROM T ORDER BY K DESC");
    EXPECT_EQ(ReadAll(*inner, "B").size(), 6u);
    writer->Edit();
    writer->Field("A").SetLong(66);
    writer->Update();
    outer->MoveNext();
    EXPECT_EQ(outer->Field("K").GetAsLong(), 2);
    EXPECT_EQ(writer->Field("K").GetAsLong(), 6);
    EXPECT_EQ(Count("T WHERE A = 66"), 1);
}

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/variant.h"
#include "tests/database/catch_data_error.h"
#include "tests/recordsets/recordset_fixture.h"

using QVDB::DbInterfaceFirebird;
using QVDB::ParametersImpl;
using QVDB::ParametersPtr;
using QVDB::Variant;
using recordsettest::RecordsetTest;

namespace {

ParametersPtr NoParameters() {
    return std::make_shared<ParametersImpl>();
}

// Reads the interface's whole current row into a new row array.
std::unique_ptr<Variant[]> CurrentRow(DbInterfaceFirebird& dbInterface) {
    auto row = std::make_unique<Variant[]>(dbInterface.ColumnCount());
    dbInterface.ReadRow(row.get());
    return row;
}

}  // namespace

// IsBOF is fixed by the first fetch; IsEOF follows every fetch.
TEST_F(RecordsetTest, EndFlagsFollowTheFetches) {
    const struct {
        const char* sql;
        int rows;
    } cases[] = {
        {"SELECT K FROM EMPTY_T", 0},
        {"SELECT K FROM T WHERE K = 1", 1},
        {"SELECT K FROM T WHERE K < 4", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto dbInterface = Interface();
        dbInterface->Open(QVDB::FO_RO, c.sql, NoParameters(), "", "");
        EXPECT_TRUE(dbInterface->IsOpened());
        EXPECT_EQ(dbInterface->IsBOF(), c.rows == 0);
        EXPECT_EQ(dbInterface->IsEOF(), c.rows == 0);
        for (int fetched = 1; fetched <= c.rows; ++fetched) {
            EXPECT_EQ(dbInterface->MoveNext(), fetched == c.rows);
            EXPECT_EQ(dbInterface->IsEOF(), fetched == c.rows);
            EXPECT_EQ(dbInterface->IsBOF(), false);
        }
        dbInterface->Close();
        EXPECT_FALSE(dbInterface->IsOpened());
    }
}

// The key is a result column by its own name or by its alias, letter case
// included.
TEST_F(RecordsetTest, KeyColumnIsFoundByNameOrAlias) {
    const struct {
        const char* sql;
        const char* key;
    } cases[] = {
        {"SELECT K, A FROM T", "K"},
        {"SELECT A, K AS KEY_ALIAS FROM T", "KEY_ALIAS"},
        {"SELECT A, K AS KEY_ALIAS FROM T", "K"},
    };
    for (QVDB::RecordsetType kind : {QVDB::FO_RW, QVDB::FB_RW}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.sql) + " key " + c.key);
            const auto dbInterface = Interface();
            dbInterface->Open(kind, c.sql, NoParameters(), "T", c.key);
            EXPECT_TRUE(dbInterface->IsOpened());
        }
    }
}

// A null list runs the text directly; a list is bound to the markers.
TEST_F(RecordsetTest, QueryParametersAreBound) {
    const auto direct = Interface();
    direct->Open(QVDB::FO_RO, "SELECT B FROM T WHERE K = 2", ParametersPtr(), "", "");
    EXPECT_EQ(direct->Field("B").GetAsString(), "two");

    auto parameters = NoParameters();
    Variant key;
    key.SetLong(3);
    parameters->Add(key);
    const auto prepared = Interface();
    prepared->Open(QVDB::FO_RO, "SELECT B FROM T WHERE K = ?", parameters, "", "");
    EXPECT_EQ(prepared->Field("B").GetAsString(), "three");

    EXPECT_EQ(CatchDataError([&] {
                  Interface()->Open(QVDB::FO_RO, "SELECT NOPE FROM T", NoParameters(), "", "");
              }).GetErrorType(),
              detGeneric);
}

TEST_F(RecordsetTest, ColumnValuesBecomeVariantsOfTheirType) {
    const auto dbInterface = Interface();
    dbInterface->Open(QVDB::FO_RO, "SELECT ID, S, SM, I, L, F, D, TS, BL FROM TYPES ORDER BY ID",
                      NoParameters(), "", "");
    const auto row = CurrentRow(*dbInterface);
    const struct {
        int index;
        QVDB::VariantType type;
    } types[] = {{0, QVDB::vtLong},   {1, QVDB::vtString},    {2, QVDB::vtShort},
                 {3, QVDB::vtLong},   {4, QVDB::vtLargeInt},  {5, QVDB::vtFloat},
                 {6, QVDB::vtDouble}, {7, QVDB::vtTimestamp}, {8, QVDB::vtBlob}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.index);
        EXPECT_EQ(row[t.index].GetType(), t.type);
        EXPECT_FALSE(row[t.index].IsModified());
        EXPECT_TRUE(row[t.index].GetKeepOldValue());
    }
    EXPECT_EQ(row[1].GetAsString(), "text");
    EXPECT_EQ(row[2].GetAsShort(), -12);
    EXPECT_EQ(row[3].GetAsLong(), 123456);
    EXPECT_EQ(row[4].GetAsLargeInt(), 9007199254740993LL);
    EXPECT_EQ(row[5].GetAsFloat(), 1.5f);
    EXPECT_EQ(row[6].GetAsDouble(), 2.25);
    const QVDB::Timestamp stamp = row[7].GetAsTimestamp();
    EXPECT_EQ(stamp.GetDate(), QVDB::Timestamp(2024, 3, 5, 0, 0, 0, 0).GetDate());
    EXPECT_EQ(stamp.GetTime(), QVDB::Timestamp(2024, 1, 1, 7, 8, 9, 12).GetTime());
    const unsigned char* bytes = nullptr;
    uint32_t length = 0;
    row[8].GetAsBlob(bytes, length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), "bytes");

    dbInterface->MoveNext();
    dbInterface->ReadRow(row.get());
    for (int index = 1; index < dbInterface->ColumnCount(); ++index) {
        EXPECT_TRUE(row[index].IsNull()) << index;
        EXPECT_FALSE(row[index].IsModified()) << index;
    }
}

// A DATE is its day at midnight, a TIME its time of day on 31 December 1899,
// whatever the target held before.
TEST_F(RecordsetTest, DateAndTimeColumnsBecomeTimestamps) {
    const auto dbInterface = Interface();
    dbInterface->Open(QVDB::FO_RO, "SELECT DT, TM FROM TYPES WHERE ID = 1", NoParameters(), "", "");
    Variant row[2];
    row[0].SetLong(7);
    row[1].SetString("previous", false);
    dbInterface->ReadRow(row);
    EXPECT_EQ(row[0].GetAsTimestamp().GetDate(), QVDB::Timestamp(2024, 3, 5, 0, 0, 0, 0).GetDate());
    EXPECT_EQ(row[0].GetAsTimestamp().GetTime(), 0);
    EXPECT_EQ(row[1].GetAsTimestamp().GetDate(), 0);
    EXPECT_EQ(row[1].GetAsTimestamp().GetTime(),
              QVDB::Timestamp(1899, 12, 31, 7, 8, 9, 0).GetTime());
    EXPECT_EQ(dbInterface->Field("TM").GetAsTimestamp().GetTime(),
              row[1].GetAsTimestamp().GetTime());
}

// No Variant holds an array: the column is refused by name, NULL or not, and
// the value buffer keeps nothing of the column read before it.
TEST_F(RecordsetTest, AnArrayColumnIsRefusedByName) {
    const auto dbInterface = Interface();
    dbInterface->Open(QVDB::FO_RO, "SELECT K, NUMBERS FROM ARRAYS", NoParameters(), "", "");
    const Variant& buffer = dbInterface->Field("K");
    ASSERT_EQ(buffer.GetAsLong(), 1);
    const std::string message = CatchDataError([&] { dbInterface->Field("NUMBERS"); }).what();
    EXPECT_NE(message.find("Column NUMBERS is of type ARRAY"), std::string::npos) << message;
    EXPECT_NE(message.find("ADDITIONAL INFO: column name: NUMBERS"), std::string::npos) << message;
    EXPECT_TRUE(buffer.IsNull());
}

// What a text column holds, as its values arrive through a connection of
// character set UTF8: bytes in a column of NONE, characters in a column of a
// declared set.
TEST_F(RecordsetTest, TextCapacityCountsBytesForNoneAndCharactersOtherwise) {
    using Unit = QVDB::TextCapacity::Unit;
    const auto utf8 = Connected("UTF8");
    const auto recordset = utf8->CreateRecordset(QVDB::FO_RO);
    recordset->Open("SELECT K, N, W, U, L FROM TEXTS", "", "");
    const std::pair<const char*, QVDB::TextCapacity> cases[] = {
        {"N", {Unit::Bytes, 10}},
        {"W", {Unit::Characters, 10}},
        {"U", {Unit::Characters, 10}},
        {"L", {Unit::Characters, 10}},
    };
    for (const auto& [name, expected] : cases) {
        const auto capacity = recordset->ColumnTextCapacity(name);
        ASSERT_TRUE(capacity) << name;
        EXPECT_EQ(capacity->unit, expected.unit) << name;
        EXPECT_EQ(capacity->length, expected.length) << name;
    }
    EXPECT_FALSE(recordset->ColumnTextCapacity("K"));
    recordset->Close();
}

// Field hands out the interface's single value buffer, overwritten by every
// call, with the modified flag the read left on it.
TEST_F(RecordsetTest, FieldReturnsTheInterfaceBuffer) {
    const auto dbInterface = Interface();
    dbInterface->Open(QVDB::FO_RO, "SELECT K, B FROM T ORDER BY K", NoParameters(), "", "");
    Variant& first = dbInterface->Field("K");
    EXPECT_EQ(first.GetAsLong(), 1);
    EXPECT_TRUE(first.IsModified());
    Variant& second = dbInterface->Field("b");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.GetAsString(), "one");
    EXPECT_EQ(dbInterface->ColumnIndex("B"), 1);
}

TEST_F(RecordsetTest, UnknownColumnIsADataErrorNamingIt) {
    const auto dbInterface = Interface();
    dbInterface->Open(QVDB::FO_RO, "SELECT K FROM T", NoParameters(), "", "");
    for (const auto& lookup : {std::function<void()>([&] { dbInterface->ColumnIndex("NOPE"); }),
                               std::function<void()>([&] { dbInterface->Field("NOPE"); })}) {
        const CDataErrorException error = CatchDataError(lookup);
        EXPECT_EQ(error.GetErrorType(), detGeneric);
        const std::string text = error.what();
        const std::string ending = "\n\nADDITIONAL INFO: column name: NOPE";
        ASSERT_GE(text.size(), ending.size());
        EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    }
}

// Inside the explicit transaction a read sees the connection's own changes
// and its Close leaves the transaction to the connection.
TEST_F(RecordsetTest, CloseInsideTheExplicitTransactionCommitsNothing) {
    connection->BeginTransaction();
    connection->Execute("INSERT INTO EMPTY_T (K) VALUES (1)");
    const auto dbInterface = Interface();
    dbInterface->Open(QVDB::FO_RO, "SELECT K FROM EMPTY_T", NoParameters(), "", "");
    EXPECT_FALSE(dbInterface->IsEOF());
    dbInterface->Close();
    EXPECT_TRUE(QVDB::StateOf(*connection)->transactionStarted);
    EXPECT_EQ(Count("EMPTY_T"), 0);
    connection->Rollback();
    EXPECT_EQ(connection->ExecuteScalarLong("SELECT COUNT(*) FROM EMPTY_T"), 0);
}

// The interface commits only a transaction of its own: one opened inside the
// explicit transaction closes cleanly after the connection has committed it.
TEST_F(RecordsetTest, CloseAfterTheConnectionCommittedItsTransaction) {
    connection->BeginTransaction();
    const auto dbInterface = Interface();
    dbInterface->Open(QVDB::FO_RO, "SELECT K FROM T", NoParameters(), "", "");
    connection->Commit();
    EXPECT_NO_THROW(dbInterface->Close());
    EXPECT_FALSE(dbInterface->IsOpened());
}

// A closed interface opens again on another query, in a new transaction.
TEST_F(RecordsetTest, InterfaceReopensOnAnotherQuery) {
    const auto dbInterface = Interface();
    dbInterface->Open(QVDB::FO_RO, "SELECT K FROM T ORDER BY K", NoParameters(), "", "");
    dbInterface->Close();
    dbInterface->Open(QVDB::FO_RO, "SELECT B FROM T ORDER BY K DESC", NoParameters(), "", "");
    EXPECT_EQ(dbInterface->ColumnCount(), 1);
    EXPECT_EQ(dbInterface->Field("B").GetAsString(), "six");
}

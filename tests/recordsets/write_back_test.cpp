#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fbclient/engine_codes.h"
#include "qvdb/detail/sql_literals.h"
#include "qvdb/variant.h"
#include "tests/database/catch_data_error.h"
#include "tests/recordsets/recordset_fixture.h"

using QVDB::DbInterfaceFirebird;
using QVDB::Variant;
using recordsettest::RecordsetTest;

namespace {

unsigned char* CopyOf(const std::string& bytes) {
    auto* copy = new unsigned char[bytes.size()];
    std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

std::string BytesOf(const Variant& value) {
    const unsigned char* data = nullptr;
    uint32_t length = 0;
    value.GetAsBlob(data, length);
    return std::string(reinterpret_cast<const char*>(data), length);
}

// Bytes that differ from one position and one size to the next.
std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) & 0xFF);
    return bytes;
}

// A row of an editable result as the interface reads it.
struct ReadRow {
    std::unique_ptr<DbInterfaceFirebird> dbInterface;
    std::unique_ptr<Variant[]> row;
};

// A new row: every column NULL and not modified.
void MakeNew(Variant* row, int columns) {
    for (int index = 0; index < columns; ++index) {
        row[index].SetNull();
        row[index].ClearModified();
    }
}

}  // namespace

class WriteBackTest : public RecordsetTest {
protected:
    ReadRow Read(const std::string& sql, const std::string& table, const std::string& key) {
        ReadRow read{Interface(), nullptr};
        read.dbInterface->Open(QVDB::FO_RW, sql, std::make_shared<QVDB::ParametersImpl>(), table,
                               key);
        read.row = std::make_unique<Variant[]>(read.dbInterface->ColumnCount());
        if (!read.dbInterface->IsEOF()) read.dbInterface->ReadRow(read.row.get());
        return read;
    }
};

// An INSERT has a marker for every column but a NULL one with a default
// (C has one) and one the new row never set; an UPDATE carries its values as
// literals.
TEST_F(WriteBackTest, InsertsHaveMarkersAndUpdatesLiterals) {
    const char* const RowOfT = "SELECT K, A, B, C FROM T WHERE K = 5";
    const char* const RowOfBlobs = "SELECT K, DATA1, DATA2, NOTE FROM BLOBS WHERE K = 1";
    const char* const NoRowOfBlobs = "SELECT K, DATA1, DATA2, NOTE FROM BLOBS WHERE K = 0";
    const struct {
        const char* name;
        const char* sql;
        const char* table;
        bool insert;
        std::function<void(Variant*)> change;
        const char* statement;
    } cases[] = {
        {"new row with two values", RowOfT, "T", true,
         [](Variant* row) {
             MakeNew(row, 4);
             row[1].SetLong(1);
             row[2].SetString("x", false);
         },
         "INSERT INTO T (A, B) VALUES (?, ?)"},
        {"new row with NULLs set", RowOfT, "T", true,
         [](Variant* row) {
             MakeNew(row, 4);
             row[0].SetLong(9);
             row[1].SetNull();
             row[3].SetNull();
         },
         "INSERT INTO T (K, A) VALUES (?, ?)"},
        {"new row of NULLs", RowOfT, "T", true, [](Variant* row) { MakeNew(row, 4); }, ""},
        {"row as read: every value that is not NULL", RowOfT, "T", true, [](Variant*) {},
         "INSERT INTO T (K, A, B, C) VALUES (?, ?, ?, ?)"},
        {"new row with two buffers", NoRowOfBlobs, "BLOBS", true,
         [](Variant* row) {
             row[0].SetLong(2);
             row[1].SetBlob(CopyOf("first"), 5);
             row[2].SetBlob(CopyOf("second"), 6);
         },
         "INSERT INTO BLOBS (K, DATA1, DATA2) VALUES (?, ?, ?)"},
        {"one column set to NULL", RowOfT, "T", false, [](Variant* row) { row[3].SetNull(); },
         "UPDATE T SET C = NULL WHERE K = 5"},
        {"key changed", RowOfT, "T", false, [](Variant* row) { row[0].SetLong(6); },
         "UPDATE T SET K = 6 WHERE K = 5"},
        {"two columns, in column order", RowOfT, "T", false,
         [](Variant* row) {
             row[2].SetString("l'acqua", false);
             row[1].SetLong(7);
         },
         "UPDATE T SET A = 7, B = 'l''acqua' WHERE K = 5"},
        {"nothing modified", RowOfT, "T", false, [](Variant*) {}, ""},
        {"value set back to what was read", RowOfT, "T", false,
         [](Variant* row) { row[1].SetLong(50); }, ""},
        {"unmodified buffer is not assigned", RowOfBlobs, "BLOBS", false,
         [](Variant* row) { row[3].SetString("m", false); },
         "UPDATE BLOBS SET NOTE = 'm' WHERE K = 1"},
        {"modified buffer is a marker", RowOfBlobs, "BLOBS", false,
         [](Variant* row) { row[1].SetBlob(CopyOf("new"), 3); },
         "UPDATE BLOBS SET DATA1 = ? WHERE K = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReadRow read = Read(c.sql, c.table, "K");
        c.change(read.row.get());
        const std::string statement = c.insert
                                          ? read.dbInterface->BuildInsertStatement(read.row.get())
                                          : read.dbInterface->BuildUpdateStatement(read.row.get());
        EXPECT_EQ(statement, c.statement);
    }
}

TEST_F(WriteBackTest, InsertWritesTheValuesAndClearsTheFlags) {
    ReadRow read = Read("SELECT K, A, B, C FROM T WHERE K = 0", "T", "K");
    Variant* row = read.row.get();
    row[0].SetLong(10);
    row[2].SetString("ten", false);
    read.dbInterface->InsertRow(row);
    for (int index = 0; index < 4; ++index) EXPECT_FALSE(row[index].IsModified()) << index;
    EXPECT_EQ(row[0].GetAsLong(), 10);
    EXPECT_EQ(connection->ExecuteScalarString(
                  "SELECT B || '/' || COALESCE(A, 0) || '/' || C FROM T WHERE K = 10"),
              "ten/0/dflt");
}

TEST_F(WriteBackTest, UpdateMatchingNoRowSucceeds) {
    ReadRow read = Read("SELECT K, A FROM T WHERE K = 5", "T", "K");
    connection->Execute("DELETE FROM T WHERE K = 5");
    read.row[1].SetLong(99);
    read.dbInterface->UpdateRow(read.row.get());
    EXPECT_FALSE(read.row[1].IsModified());
    EXPECT_EQ(Count("T WHERE A = 99"), 0);
}

// The DELETE addresses the key as it stands, an unwritten edit included.
TEST_F(WriteBackTest, DeleteUsesTheEditedKey) {
    ReadRow read = Read("SELECT K, A FROM T WHERE K = 5", "T", "K");
    read.row[0].SetLong(6);
    read.dbInterface->DeleteRow(read.row.get());
    EXPECT_TRUE(read.row[0].IsModified());
    EXPECT_EQ(Count("T WHERE K = 5"), 1);
    EXPECT_EQ(Count("T WHERE K = 6"), 0);
}

TEST_F(WriteBackTest, FailedInsertWithoutExplicitTransactionLeavesNothing) {
    ReadRow read = Read("SELECT K, DATA1, NOTE FROM BLOBS WHERE K = 0", "BLOBS", "K");
    Variant* row = read.row.get();
    row[0].SetLong(1);
    row[1].SetBlob(CopyOf("duplicate"), 9);
    EXPECT_EQ(CatchDataError([&] { read.dbInterface->InsertRow(row); }).GetErrorType(),
              detDuplicateKey);
    EXPECT_TRUE(row[0].IsModified());
    EXPECT_EQ(Count("BLOBS"), 1);
    EXPECT_EQ(connection->ExecuteScalarString("SELECT NOTE FROM BLOBS WHERE K = 1"), "n");

    row[0].SetLong(2);
    read.dbInterface->InsertRow(row);
    EXPECT_EQ(Count("BLOBS"), 2);
}

TEST_F(WriteBackTest, FailedInsertLeavesTheExplicitTransactionActive) {
    connection->BeginTransaction();
    ReadRow read = Read("SELECT K FROM EMPTY_T", "EMPTY_T", "K");
    read.row[0].SetLong(1);
    read.dbInterface->InsertRow(read.row.get());
    EXPECT_EQ(Count("EMPTY_T"), 0);
    EXPECT_EQ(CatchDataError([&] { read.dbInterface->InsertRow(read.row.get()); }).GetErrorType(),
              detDuplicateKey);
    EXPECT_TRUE(QVDB::StateOf(*connection)->transactionStarted);
    read.dbInterface->Close();
    connection->Commit();
    EXPECT_EQ(Count("EMPTY_T"), 1);
}

// After a refused UPDATE the row shows the values read, none of them modified.
TEST_F(WriteBackTest, FailedUpdateRestoresTheReadValues) {
    ReadRow read = Read("SELECT K, QTY, NOTE FROM POSITIVE WHERE K = 1", "POSITIVE", "K");
    Variant* row = read.row.get();
    row[1].SetLong(-1);
    row[2].SetString("changed", false);
    EXPECT_EQ(CatchDataError([&] { read.dbInterface->UpdateRow(row); }).GetErrorType(),
              detCheckConstraint);
    EXPECT_EQ(row[1].GetAsLong(), 5);
    EXPECT_EQ(row[2].GetAsString(), "five");
    for (int index = 0; index < 3; ++index) EXPECT_FALSE(row[index].IsModified()) << index;
    EXPECT_EQ(Count("POSITIVE WHERE QTY = 5 AND NOTE = 'five'"), 1);
}

// Buffers of every size come back byte for byte, each in its own column.
TEST_F(WriteBackTest, BuffersRoundTripThroughTheDatabase) {
    const std::size_t sizes[] = {0, 1, 8191, 8192, 8193, 3 * 1024 * 1024 + 17};
    const auto writer = Opened(QVDB::FO_RW, "SELECT K, DATA1, DATA2 FROM BLOBS", "BLOBS", "K");
    int key = 10;
    for (std::size_t size : sizes) {
        writer->AddNew();
        writer->Field("K").SetLong(key++);
        const std::string first = Pattern(size, 1);
        const std::string second = Pattern(size + 3, 2);
        writer->Field("DATA1").SetBlob(CopyOf(first), static_cast<uint32_t>(first.size()));
        writer->Field("DATA2").SetBlob(CopyOf(second), static_cast<uint32_t>(second.size()));
        writer->Update();
    }
    writer->Close();

    const auto reader =
        Opened(QVDB::FO_RO, "SELECT DATA1, DATA2 FROM BLOBS WHERE K >= 10 ORDER BY K");
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        ASSERT_FALSE(reader->IsEOF());
        EXPECT_TRUE(BytesOf(reader->Field("DATA1")) == Pattern(size, 1));
        EXPECT_TRUE(BytesOf(reader->Field("DATA2")) == Pattern(size + 3, 2));
        reader->MoveNext();
    }
    EXPECT_TRUE(reader->IsEOF());
}

// Only the modified buffer is written by an UPDATE; the other keeps its bytes.
TEST_F(WriteBackTest, UpdateWritesOnlyTheModifiedBuffer) {
    const auto writer =
        Opened(QVDB::FO_RW, "SELECT K, DATA1, DATA2 FROM BLOBS WHERE K = 1", "BLOBS", "K");
    writer->Edit();
    writer->Field("DATA2").SetBlob(CopyOf("written"), 7);
    writer->Update();
    writer->Close();
    const auto reader = Opened(QVDB::FO_RO, "SELECT DATA1, DATA2 FROM BLOBS WHERE K = 1");
    EXPECT_EQ(BytesOf(reader->Field("DATA1")), "abc");
    EXPECT_EQ(BytesOf(reader->Field("DATA2")), "written");
}

// Amounts, prices and quantities as they are typed (up to 15 significant
// digits, up to four decimals) come back from the database bit for bit, and
// so do computed values whose exact text needs 17 significant digits, such as
// 0.1 + 0.2. (The engine's reading of a 17-digit literal is not correctly
// rounded for every double, so other values may still differ in the last bit:
// only parameters would carry every double exactly.)
TEST_F(WriteBackTest, DoublesArriveExactly) {
    std::vector<double> values = {0.1 + 0.2, 312.54499999999996, 1e15 + 0.25, 0.0};
    std::mt19937_64 generator(7);
    std::uniform_int_distribution<int64_t> units(-100000000000000, 100000000000000);
    const double scales[] = {1.0, 100.0, 1000.0, 10000.0};
    while (values.size() < 400)
        values.push_back(static_cast<double>(units(generator)) / scales[values.size() % 4]);
    ReadRow read = Read("SELECT ID, D FROM TYPES WHERE ID = 0", "TYPES", "ID");
    Variant* row = read.row.get();
    for (std::size_t index = 0; index < values.size(); ++index) {
        MakeNew(row, 2);
        row[0].SetLong(static_cast<int32_t>(100 + index));
        row[1].SetDouble(values[index]);
        read.dbInterface->InsertRow(row);
    }
    auto stored = connection->CreateRecordset(QVDB::FO_RO);
    stored->Open("SELECT ID, D FROM TYPES WHERE ID >= 100 ORDER BY ID", "", "");
    for (const double expected : values) {
        ASSERT_FALSE(stored->IsEOF());
        const double actual = stored->Field("D").GetAsDouble();
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
            << QVDB::SQLLiteral(row[1]) << " expected " << expected << " got " << actual;
        stored->MoveNext();
    }
    stored->Close();
}

// A zero byte inside a text literal stays part of the statement: the text
// arrives whole through a statement of its own and through the write-back
// of an edited and of a new row.
TEST_F(WriteBackTest, TextHoldingZeroBytesArrivesWhole) {
    const std::string bytes("a\0b'c\0", 6);
    Variant text;
    text.SetString(bytes, false);
    connection->Execute("INSERT INTO T (K, B) VALUES (20, " + connection->ConvertToSQLString(text) +
                        ")");
    const auto recordset = Opened(QVDB::FO_RW, recordsettest::SelectT, "T", "K");
    recordset->Edit();
    recordset->Field("B").SetString(bytes, false);
    recordset->Update();
    recordset->AddNew();
    recordset->Field("K").SetLong(21);
    recordset->Field("B").SetString(bytes, false);
    recordset->Update();
    recordset->Close();
    for (int key : {20, 1, 21}) {
        const auto read = Opened(QVDB::FO_RO, "SELECT B FROM T WHERE K = " + std::to_string(key));
        ASSERT_FALSE(read->IsEOF()) << key;
        EXPECT_EQ(read->Field("B").GetAsString(), bytes) << key;
    }
}

// A DATE column receives the day of a timestamp, a TIME column its time of
// day; the engine would refuse the whole timestamp's text in either.
TEST_F(WriteBackTest, DateAndTimeColumnsReceiveThePartTheyHold) {
    ReadRow read = Read("SELECT ID, TS, DT, TM FROM TYPES WHERE ID = 0", "TYPES", "ID");
    Variant* row = read.row.get();
    MakeNew(row, 4);
    row[0].SetLong(3);
    for (int index = 1; index < 4; ++index)
        row[index].SetTimestamp(QVDB::Timestamp(2024, 3, 5, 7, 8, 9, 12));
    EXPECT_EQ(read.dbInterface->BuildInsertStatement(row),
              "INSERT INTO TYPES (ID, TS, DT, TM) VALUES (?, ?, ?, ?)");
    read.dbInterface->InsertRow(row);
    const auto stored =
        Opened(QVDB::FO_RO,
               "SELECT CAST(TS AS VARCHAR(30)) AS TS, CAST(DT AS VARCHAR(30)) AS DT, "
               "CAST(TM AS VARCHAR(30)) AS TM FROM TYPES WHERE ID = 3");
    EXPECT_EQ(stored->Field("TS").GetAsString(), "2024-03-05 07:08:09.0012");
    EXPECT_EQ(stored->Field("DT").GetAsString(), "2024-03-05");
    EXPECT_EQ(stored->Field("TM").GetAsString(), "07:08:09.0012");
}

struct TextCase {
    const char* column;
    std::string written;
    std::string stored;  // the column's bytes, as a connection of character set NONE reads them
    const char* error;   // or a part of the data error
};

// Through a connection of character set UTF8, a text arrives as the same
// characters in a column of any character set, and in a column of NONE as the
// same bytes, also when they are not UTF-8; a character the column's set
// cannot hold, or bytes that a UTF8 column cannot hold, are refused.
TEST_F(WriteBackTest, TextsArriveAsTheSameCharactersWhateverTheColumnsCharacterSet) {
    const TextCase cases[] = {
        {"N", "Citt\xC3\xA0", "Citt\xC3\xA0", nullptr},
        {"W", "Citt\xC3\xA0", "Citt\xE0", nullptr},
        {"U", "Citt\xC3\xA0", "Citt\xC3\xA0", nullptr},
        {"L", "Citt\xC3\xA0", "Citt\xE0", nullptr},
        {"W", "\xE2\x82\xAC 10", "\x80 10", nullptr},
        {"N", std::string("a\0'b\xE0\xFF", 6), std::string("a\0'b\xE0\xFF", 6), nullptr},
        {"N", "\xC3'", "\xC3'", nullptr},  // a lead byte does not take the apostrophe
        {"U", std::string("a\0b", 3), std::string("a\0b", 3), nullptr},
        {"L", "\xE2\x82\xAC", "", "Cannot transliterate character between character sets"},
        {"U", "Citt\xE0", "", "Malformed string"},
    };
    const auto utf8 = Connected("UTF8");
    int key = 1;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.written);
        const auto writer = utf8->CreateRecordset(QVDB::FO_RW);
        writer->Open(std::string("SELECT K, ") + c.column + " FROM TEXTS", "TEXTS", "K");
        writer->AddNew();
        writer->Field("K").SetLong(key);
        writer->Field(c.column).SetString(c.written, false);
        if (c.error != nullptr) {
            const std::string message = CatchDataError([&] { writer->Update(); }).what();
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
            writer->Close();
            continue;
        }
        writer->Update();
        writer->Close();
        const auto reader = utf8->CreateRecordset(QVDB::FO_RO);
        reader->Open(
            std::string("SELECT ") + c.column + " FROM TEXTS WHERE K = " + std::to_string(key), "",
            "");
        EXPECT_TRUE(reader->Field(c.column).GetAsString() == c.written);
        reader->Close();
        EXPECT_TRUE(Connected()->ExecuteScalarString(
                        std::string("SELECT ") + c.column +
                        " FROM TEXTS WHERE K = " + std::to_string(key)) == c.stored);
        ++key;
    }
}

struct LongTextCase {
    const char* column;
    std::string written;
    bool parameter;  // sent as a parameter rather than as a literal
    bool tooLong;    // refused as longer than the column
};

const int32_t StringTruncation = IBPP::EngineCode::isc_string_truncation;

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Through a UTF8 connection the engine takes a literal of at most 16,383
// characters. A longer text travels as a parameter and arrives byte for
// byte where it fits; where it does not, it is refused as too long, as a
// literal is, and the explicit transaction goes on. Shorter texts, and bytes
// that are not UTF-8 (counted as bytes) up to 65,535, stay literals.
TEST_F(WriteBackTest, TextsPastTheLimitOfALiteralTravelAsParameters) {
    const LongTextCase cases[] = {
        {"NOTE", std::string(16383, 'x'), false, false},
        {"NOTE", std::string(16384, 'x'), true, false},
        {"NOTE", Repeated("\xC3\xA8'", 8500), true, false},
        {"NOTE", Repeated("\xC3\xA8'", 12000), true, false},
        {"BYTES", std::string(17000, '\xE0'), false, false},
        {"BYTES", Repeated("abcdef\xC3\xA8", 2400), true, false},
        {"SHORT_NOTE", std::string(32000, 'x'), true, true},
        {"SHORT_NOTE", std::string(2001, 'x'), false, true},
    };
    const auto utf8 = Connected("UTF8");
    utf8->BeginTransaction();
    int key = 1;
    for (const LongTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.written.size()));
        const auto writer = utf8->CreateRecordset(QVDB::FO_RW);
        writer->Open(std::string("SELECT K, ") + c.column + " FROM LONG_TEXTS", "LONG_TEXTS", "K");
        writer->AddNew();
        writer->Field("K").SetLong(key);
        writer->Field(c.column).SetString(c.written, false);
        EXPECT_EQ(c.parameter, QVDB::ExceedsLiteralLimit(c.written));
        Variant text;
        text.SetString(c.written, false);
        if (c.tooLong) {
            const CDataErrorException error = CatchDataError([&] { writer->Update(); });
            EXPECT_THAT(error.EngineCodes(), testing::Contains(StringTruncation)) << error.what();
            const CDataErrorException refused =
                CatchDataError([&] { writer->CheckColumnValue(c.column, text); });
            EXPECT_THAT(refused.EngineCodes(), testing::Contains(StringTruncation));
            writer->Close();
            continue;
        }
        EXPECT_NO_THROW(writer->CheckColumnValue(c.column, text));
        writer->Update();
        writer->Close();
        const auto reader = utf8->CreateRecordset(QVDB::FO_RO);
        reader->Open(
            std::string("SELECT ") + c.column + " FROM LONG_TEXTS WHERE K = " + std::to_string(key),
            "", "");
        const Variant& stored = reader->Field(c.column);
        const std::string bytes =
            stored.GetType() == QVDB::vtBlob ? BytesOf(stored) : stored.GetAsString();
        EXPECT_TRUE(bytes == c.written) << bytes.size();
        reader->Close();
        ++key;
    }
    utf8->Commit();
    EXPECT_EQ(6, Count("LONG_TEXTS"));
}

// The test of a column takes each value as the write sends it: a DATE
// column the day of a timestamp, a TIME column its time of day.
TEST_F(WriteBackTest, TheTestOfAColumnSendsTheValueAsTheWriteDoes) {
    const auto writer =
        Opened(QVDB::FO_RW, "SELECT ID, S, SM, TS, DT, TM FROM TYPES", "TYPES", "ID");
    Variant stamp;
    stamp.SetTimestamp(QVDB::Timestamp(2024, 3, 5, 7, 8, 9, 12));
    for (const char* column : {"TS", "DT", "TM"})
        EXPECT_NO_THROW(writer->CheckColumnValue(column, stamp)) << column;
    Variant tooLong, tooLarge;
    tooLong.SetString(std::string(21, 's'), false);
    tooLarge.SetLong(70000);
    EXPECT_THAT(CatchDataError([&] { writer->CheckColumnValue("S", tooLong); }).EngineCodes(),
                testing::Contains(IBPP::EngineCode::isc_arith_except));
    EXPECT_THAT(CatchDataError([&] { writer->CheckColumnValue("SM", tooLarge); }).EngineCodes(),
                testing::Contains(IBPP::EngineCode::isc_arith_except));
    EXPECT_EQ(0, Count("TYPES WHERE ID > 2"));
}

// The engine's own count of the statements this test's connections hold
// prepared on T, as another attachment sees them.
int PreparedInsertsOfT(const std::shared_ptr<QVDB::DatabaseFirebird>& monitor) {
    return monitor->ExecuteScalarLong(
        "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$SQL_TEXT LIKE 'INSERT INTO T %'");
}

// Rows of one shape share one prepared INSERT, a NULL set bound where the
// column has no default (B) and left out where it has one (C's 'dflt'
// applies), as is a column the rows never set (A); the statements go with the
// recordset.
TEST_F(WriteBackTest, OnePreparedInsertServesTheRowsOfAShapeUntilClose) {
    connection->BeginTransaction();
    const auto writer = Opened(QVDB::FO_RW, "SELECT K, A, B, C FROM T", "T", "K");
    const auto monitor = Connected();
    const auto firstStatement = [&] {
        return monitor->ExecuteScalarLong(
            "SELECT MIN(MON$STATEMENT_ID) FROM MON$STATEMENTS WHERE MON$SQL_TEXT LIKE "
            "'INSERT INTO T %'");
    };
    int prepared = 0;
    for (int key = 10; key < 16; ++key) {
        writer->AddNew();
        writer->Field("K").SetLong(key);
        if (key % 2 == 0)
            writer->Field("B").SetString("b" + std::to_string(key), false);
        else
            writer->Field("B").SetNull();
        if (key < 13) writer->Field("C").SetString("c", false);
        writer->Update();
        if (key == 10) prepared = firstStatement();
    }
    EXPECT_EQ(prepared, firstStatement());
    EXPECT_EQ(2, PreparedInsertsOfT(monitor));
    writer->Close();
    EXPECT_EQ(0, PreparedInsertsOfT(Connected()));
    connection->Commit();
    EXPECT_EQ(3, Count("T WHERE K >= 10 AND C = 'c'"));
    EXPECT_EQ(3, Count("T WHERE K >= 13 AND C = 'dflt'"));
    EXPECT_EQ(3, Count("T WHERE K >= 10 AND B IS NULL AND A IS NULL"));
    EXPECT_EQ(1, Count("T WHERE K = 14 AND B = 'b14'"));
}

// Each kind of value arrives as it was bound: numbers to the last digit,
// the texts of reals through their literal, a timestamp whole, NULLs.
TEST_F(WriteBackTest, EveryKindOfValueArrivesThroughThePreparedInsert) {
    connection->BeginTransaction();
    const auto writer =
        Opened(QVDB::FO_RW, "SELECT ID, S, SM, I, L, F, D, TS FROM TYPES", "TYPES", "ID");
    writer->AddNew();
    writer->Field("ID").SetLong(7);
    writer->Field("S").SetString("l'\xC3\xA8", false);
    writer->Field("SM").SetShort(-32768);
    writer->Field("I").SetLong(2147483647);
    writer->Field("L").SetLargeInt(-9223372036854775807LL);
    writer->Field("F").SetFloat(0.1f);
    writer->Field("D").SetDouble(0.30000000000000004);
    writer->Field("TS").SetTimestamp(QVDB::Timestamp(1899, 12, 31, 23, 59, 59, 9999));
    writer->Update();
    writer->Close();
    connection->Commit();
    const auto stored = Opened(QVDB::FO_RO, "SELECT * FROM TYPES WHERE ID = 7");
    EXPECT_EQ(stored->Field("S").GetAsString(), "l'\xC3\xA8");
    EXPECT_EQ(stored->Field("SM").GetAsLargeInt(), -32768);
    EXPECT_EQ(stored->Field("I").GetAsLargeInt(), 2147483647);
    EXPECT_EQ(stored->Field("L").GetAsLargeInt(), -9223372036854775807LL);
    EXPECT_EQ(stored->Field("F").GetAsFloat(), 0.1f);
    EXPECT_EQ(stored->Field("D").GetAsDouble(), 0.30000000000000004);
    EXPECT_EQ(QVDB::SQLLiteral(stored->Field("TS")), "'1899-12-31 23:59:59.9999'");
    EXPECT_TRUE(stored->Field("DT").IsNull());
    EXPECT_TRUE(stored->Field("BL").IsNull());
}

struct WideTextCase {
    const char* column;
    std::string written;
    std::string stored;  // the column's bytes; empty when refused
    int32_t refusal;     // the code of the refusal, or 0
};

// A column of a single-byte set holds more characters than a text parameter
// of the set UTF8 carries (8,191): a text that it holds arrives, as the same
// characters or, not being UTF-8, as the same bytes; a longer one is refused
// as too long, by the write and by the test of the column alike.
TEST_F(WriteBackTest, TextsArriveWheneverTheirSingleByteColumnHoldsThem) {
    const WideTextCase cases[] = {
        {"W", Repeated("\xC3\xA0", 9000), std::string(9000, '\xE0'), 0},
        {"W", Repeated("\xE2\x82\xAC", 10000), std::string(10000, '\x80'), 0},
        {"L", Repeated("\xC3\xA8", 32765), std::string(32765, '\xE8'), 0},
        {"W", std::string(9000, '\xE0'), std::string(9000, '\xE0'), 0},
        {"W", "Citt\xE0", "Citt\xE0", 0},
        {"W", std::string(10001, 'a'), "", StringTruncation},
        {"L", std::string(70000, '\xE8'), "", IBPP::EngineCode::isc_blob_truncation},
    };
    const auto utf8 = Connected("UTF8");
    utf8->BeginTransaction();
    int key = 1;
    for (const WideTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.written.size()));
        const auto writer = utf8->CreateRecordset(QVDB::FO_RW);
        // No row is read: such a text is as long, read through the set UTF8.
        writer->Open(std::string("SELECT K, ") + c.column + " FROM WIDE_TEXTS WHERE K = 0",
                     "WIDE_TEXTS", "K");
        writer->AddNew();
        writer->Field("K").SetLong(key);
        writer->Field(c.column).SetString(c.written, false);
        Variant text;
        text.SetString(c.written, false);
        if (c.refusal != 0) {
            const CDataErrorException refused = CatchDataError([&] { writer->Update(); });
            EXPECT_THAT(refused.EngineCodes(), testing::Contains(c.refusal));
            EXPECT_EQ(ErrorKind::TextTooLong, refused.Kind());
            EXPECT_THAT(
                CatchDataError([&] { writer->CheckColumnValue(c.column, text); }).EngineCodes(),
                testing::Contains(c.refusal));
        } else {
            EXPECT_NO_THROW(writer->CheckColumnValue(c.column, text));
            writer->Update();
        }
        writer->Close();
        ++key;
    }
    utf8->Commit();
    key = 1;
    const auto bytes = Connected();
    for (const WideTextCase& c : cases) {
        const std::string where = " FROM WIDE_TEXTS WHERE K = " + std::to_string(key++);
        if (c.stored.empty())
            EXPECT_EQ(0, Count(where.substr(6)));
        else
            EXPECT_TRUE(bytes->ExecuteScalarString(std::string("SELECT CAST(") + c.column +
                                                   " AS VARCHAR(32765) CHARACTER SET OCTETS)" +
                                                   where) == c.stored)
                << c.column << " " << c.written.size();
    }
}

// A row that the engine refuses in the middle of a table leaves the prepared
// INSERT to the rows after it, and the test of each column finds the value
// refused, as the import's search for the refused value asks it.
TEST_F(WriteBackTest, ARefusedRowLeavesThePreparedInsertToTheNextRows) {
    connection->BeginTransaction();
    const auto writer = Opened(QVDB::FO_RW, "SELECT K, A, B, C FROM T", "T", "K");
    for (int key = 20; key < 25; ++key) {
        writer->AddNew();
        writer->Field("K").SetLong(key);
        writer->Field("A").SetLong(key);
        writer->Field("B").SetString(std::string(key == 22 ? 21 : 20, 'b'), false);
        if (key != 22) {
            writer->Update();
            continue;
        }
        EXPECT_THAT(CatchDataError([&] { writer->Update(); }).EngineCodes(),
                    testing::Contains(StringTruncation));
        EXPECT_NO_THROW(writer->CheckColumnValue("A", writer->Field("A")));
        EXPECT_THAT(CatchDataError([&] {
                        writer->CheckColumnValue("B", writer->Field("B"));
                    }).EngineCodes(),
                    testing::Contains(StringTruncation));
    }
    EXPECT_EQ(1, PreparedInsertsOfT(Connected()));
    writer->Close();
    connection->Commit();
    EXPECT_EQ(4, Count("T WHERE K >= 20"));
    EXPECT_EQ(0, Count("T WHERE K = 22"));
}

// Each kind of parameter value bound, stored and read back.
#include <limits>
#include <string>

#include "tests/fbclient/column_reader.h"
#include "tests/fbclient/engine_fixture.h"
#include "tests/support/test_database.h"

namespace {

using Binder = std::function<void(IBPP::IStatement&)>;

// The lambda keeps its own copy of the value, so the binder may outlive the argument it was made
// from. T also picks the overload of Set: int16_t{-7} is bound as a 16-bit value even when the
// column is a BIGINT.
template <class T>
Binder Binds(T value) {
    return [value](IBPP::IStatement& st) { st.Set(1, value); };
}

// Apostrophes, every byte value and trailing blanks.
std::string AwkwardText() {
    // The whole text comes to 18 + 256 + 2 = 276 bytes, which fits the 300 of NAME. It contains a
    // zero byte, so a binding or a read that stops at a terminator would lose the rest.
    std::string text = "l'acqua ''dolce'' ";
    for (int byte = 0; byte < 256; ++byte) text += static_cast<char>(byte);
    return text + "  ";
}

// One case of the table below. The column goes into the SQL text as it stands, so it must be a
// column of ITEMS; bind fills parameter 1 and check looks at column 1.
struct RoundTrip {
    const char* what;
    const char* column;
    Binder bind;
    ColumnCheck check;
};

class ParameterTest : public EngineTest {
protected:
    // Inserts a row with the bound value in column, then reads it back.
    void CheckRoundTrip(const RoundTrip& c) {
        SCOPED_TRACE(c.what);
        // Each case inserts ID 1 and selects without a WHERE clause, so a row left by the case
        // before would break the primary key.
        Run("DELETE FROM ITEMS");
        IBPP::Transaction tr = IBPP::TransactionFactory(db);
        tr->Start();
        IBPP::Statement st = IBPP::StatementFactory(db, tr);
        st->Prepare(std::string("INSERT INTO ITEMS (ID, ") + c.column + ") VALUES (1, ?)");
        c.bind(*st);
        st->Execute();
        // The same transaction reads its own insert before the commit, and the statement object
        // takes a new text in place of the prepared one.
        st->Execute(std::string("SELECT ") + c.column + " FROM ITEMS");
        // A failed assertion returns from this helper only, so the loop over the cases goes on.
        ASSERT_TRUE(st->Fetch());
        EXPECT_FALSE(st->IsNull(1));
        c.check(*st, 1);
        tr->Commit();
    }
};

TEST_F(ParameterTest, ValuesComeBackAsBound) {
    using Limits16 = std::numeric_limits<int16_t>;
    using Limits32 = std::numeric_limits<int32_t>;
    using Limits64 = std::numeric_limits<int64_t>;
    // The last part counts ten-thousandths of a second. In the engine's units this time is (7 *
    // 3600 + 8 * 60 + 9) * 10000 + 12 = 256890012, the number used in the engine cases.
    const IBPP::Timestamp moment(2024, 3, 5, 7, 8, 9, 12);
    const IBPP::Timestamp first(1, 1, 1);
    // The last moment of a day is 86399 * 10000 + 9999 = 863999999 in engine units.
    const IBPP::Timestamp last(9999, 12, 31, 23, 59, 59, 9999);
    // Several cases read a value as another type than they bound, so that an error in one
    // direction isn't undone by the same error in the other: 19.99 goes in as a double and must
    // come out as the text 19.99. CODE pads "ab" with four blanks to its six characters, and a
    // DATE column drops the time of day.
    const RoundTrip cases[] = {
        {"text bytes", "NAME", Binds(AwkwardText()), Reads(AwkwardText())},
        {"empty text", "NAME", Binds(std::string()), Reads(std::string())},
        {"char padded", "CODE", Binds(std::string("ab")), Reads(std::string("ab    "))},
        {"smallint low", "S", Binds(Limits16::min()), Reads(Limits16::min())},
        {"smallint high", "S", Binds(Limits16::max()), Reads(Limits16::max())},
        {"integer low", "I", Binds(Limits32::min()), Reads(Limits32::min())},
        {"integer high", "I", Binds(Limits32::max()), Reads(Limits32::max())},
        {"bigint low", "L", Binds(Limits64::min()), Reads(Limits64::min())},
        {"bigint high", "L", Binds(Limits64::max()), Reads(Limits64::max())},
        {"bigint from smallint", "L", Binds(int16_t{-7}), Reads(int64_t{-7})},
        {"integer from text", "I", Binds(std::string("123")), Reads(int32_t{123})},
        {"float", "F", Binds(1.1f), Reads(1.1f)},
        {"double", "D", Binds(0.1), Reads(0.1)},
        {"double huge", "D", Binds(-1e300), Reads(-1e300)},
        {"timestamp", "TS", Binds(moment), ReadsTimestamp(moment)},
        {"timestamp first", "TS", Binds(first), ReadsTimestamp(first)},
        {"timestamp last", "TS", Binds(last), ReadsTimestamp(last)},
        {"date", "DT", Binds(moment), ReadsTimestamp(IBPP::Timestamp(2024, 3, 5))},
        // The engine counts days from 17 November 1858: 2024-03-05 is its day
        // 60374, 0001-01-01 its day -678575, 9999-12-31 its day 2973483.
        {"engine timestamp", "TS", Binds(IBPP::EngineTimestamp{60374, 256890012}),
         ReadsTimestamp(moment)},
        {"engine timestamp read", "TS", Binds(moment), ReadsEngineTimestamp(60374, 256890012)},
        {"engine timestamp first", "TS", Binds(first), ReadsEngineTimestamp(-678575, 0)},
        {"engine timestamp last", "TS", Binds(IBPP::EngineTimestamp{2973483, 863999999}),
         ReadsTimestamp(last)},
        {"engine date", "DT", Binds(IBPP::EngineTimestamp{60374, 256890012}),
         ReadsEngineTimestamp(60374, 0)},
        {"numeric from integer", "PRICE", Binds(int32_t{42}), Reads(42.0)},
        {"numeric from double", "PRICE", Binds(19.99), Reads(std::string("19.99"))},
        {"numeric from text", "PRICE", Binds(std::string("12.34")), Reads(12.34)},
        {"numeric 18,4", "AMOUNT", Binds(-12.3456), Reads(std::string("-12.3456"))},
    };
    for (const auto& c : cases) CheckRoundTrip(c);
}

TEST_F(ParameterTest, NullInEveryColumn) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Prepare("INSERT INTO ITEMS VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // ITEMS has fifteen columns and ID is given as 1, which leaves fourteen markers. The INSERT
    // names no columns, so a column added to the schema changes this count and the loops below.
    ASSERT_EQ(st->Parameters(), 14);
    for (int p = 1; p <= 14; ++p) {
        st->Set(p, int32_t{1});  // a value first, then NULL replaces it
        st->SetNull(p);
    }
    st->Execute();
    st->Execute("SELECT * FROM ITEMS");
    ASSERT_TRUE(st->Fetch());
    // Parameter p went into column p + 1, so the null columns are 2 to 15.
    for (int column = 2; column <= 15; ++column) {
        EXPECT_TRUE(st->IsNull(column)) << column;
        std::string text = "unchanged";
        int32_t number = 77;
        // Get returns true for a null and leaves its output argument alone, which the two starting
        // values make visible.
        EXPECT_TRUE(st->Get(column, text));
        EXPECT_TRUE(st->Get(column, number));
        EXPECT_EQ(text, "unchanged");
        EXPECT_EQ(number, 77);
    }
}

TEST_F(ParameterTest, RefusedConversionIsAnEngineError) {
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Prepare("INSERT INTO ITEMS (ID, I) VALUES (1, ?)");
    st->Set(1, std::string("not a number"));
    EXPECT_ENGINE_ERROR(st->Execute(), 335544569);  // isc_dsql_error: conversion error
    st->Prepare("INSERT INTO ITEMS (ID, CODE) VALUES (1, ?)");
    // Eight characters for a CHAR(6), and the two in excess aren't blanks, so the engine refuses
    // to cut them.
    st->Set(1, std::string("too long"));
    EXPECT_ENGINE_ERROR(st->Execute(), 335544569);  // isc_dsql_error: string truncation
    // A refused INSERT undoes only itself: the transaction still commits, and the count taken
    // afterwards finds no row.
    tr->Commit();
    EXPECT_EQ(QueryInteger("SELECT COUNT(*) FROM ITEMS"), 0);
}

// In an attachment of set UTF8 a text told to be UTF-8 reaches a column of set
// NONE as its bytes, and one of a declared set as its characters, bound again
// row after row ("à" is two bytes in UTF-8 and one in WIN1252).
TEST_F(ParameterTest, AUtf8TextStoresItsBytesInNoneAndItsCharactersInADeclaredSet) {
    // N names no character set and takes the default of the database, while W declares its own.
    Run("CREATE TABLE SETS (ID INTEGER, N VARCHAR(4), W VARCHAR(4) CHARACTER SET WIN1252)");
    // The character set is given when the database object is made, so changing it takes a new
    // object and a new connection.
    db->Disconnect();
    db = IBPP::DatabaseFactory("", path, testsupport::TestUser, testsupport::TestPassword, "",
                               "UTF8", "");
    db->Connect();
    // The byte lengths 2, 3 and 0 differ from row to row, so a length kept from the row before
    // would show.
    const std::string texts[] = {"\xC3\xA0", "a\xC3\xA0", ""};
    IBPP::Transaction tr = IBPP::TransactionFactory(db);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Prepare("INSERT INTO SETS (ID, N, W) VALUES (?, ?, ?)");
    for (int32_t row = 0; row < 3; ++row) {
        st->Set(1, row);
        st->Set(2, texts[row], IBPP::csUtf8);
        st->Set(3, texts[row], IBPP::csUtf8);
        st->Execute();
    }
    // Without this commit the rows would be rolled back when the attachment ends.
    tr->Commit();
    db->Disconnect();
    db = NewDatabase();  // of set NONE: every column's bytes as stored
    db->Connect();
    // The old transaction and statement belong to the database object just replaced, so both are
    // made anew.
    tr = IBPP::TransactionFactory(db);
    tr->Start();
    st = IBPP::StatementFactory(db, tr);
    st->Execute("SELECT N, W FROM SETS ORDER BY ID");
    const std::string storedInWin1252[] = {"\xE0", "a\xE0", ""};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(st->Fetch());
        Reads(texts[row])(*st, 1);
        Reads(storedInWin1252[row])(*st, 2);
    }
}

}  // namespace

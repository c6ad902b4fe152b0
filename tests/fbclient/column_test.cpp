// Describing the columns of a result and reading them in various types.
#include <string>

#include "tests/fbclient/column_reader.h"
#include "tests/fbclient/engine_fixture.h"
#include "tests/support/test_database.h"

namespace {

// Holds the transaction and the statement as members, so the row fetched by Open stays current
// while the test body reads its columns.
class ColumnTest : public EngineTest {
protected:
    // Opens query on a row holding a value in every column.
    void Open(const std::string& query) {
        // There is no column list, so the values must follow the column order of the table. 40000
        // is above the 16-bit limit of 32767 and 5000000000 above the 32-bit limit of 2147483647,
        // which the refusal cases need. 2.5 and 0.25 are exact in binary, so they can be compared
        // with ==.
        Run("INSERT INTO ITEMS VALUES (1, 'name', 'x', 7, 40000, 5000000000, 2.5, 0.25,"
            " 0.50, -12.3456, '2024-02-29 13:14:15.1617', '2024-02-29', '13:14:15', 'blob',"
            " TRUE)");
        tr = IBPP::TransactionFactory(db);
        tr->Start();
        st = IBPP::StatementFactory(db, tr);
        st->Execute(query);
        ASSERT_TRUE(st->Fetch());
    }

    IBPP::Transaction tr;
    IBPP::Statement st;
};

TEST_F(ColumnTest, NamesAliasesAndNumbers) {
    Open("SELECT ID, NAME AS LABEL, CODE, I AS NAME FROM ITEMS");
    EXPECT_EQ(st->Columns(), 4);
    EXPECT_STREQ(st->ColumnName(2), "NAME");
    EXPECT_STREQ(st->ColumnAlias(2), "LABEL");
    EXPECT_STREQ(st->ColumnAlias(3), "CODE");
    // Lookup ignores case and tries aliases before names. Column 4 is found both by its alias NAME
    // and by its own name I, while column 2 has to be asked for as LABEL.
    const std::pair<const char*, int> lookups[] = {
        {"ID", 1},   {"id", 1},   {"label", 2},
        {"Code", 3}, {"NAME", 4},  // the alias of column 4 comes before the name of column 2
        {"i", 4},
    };
    for (const auto& [name, number] : lookups) EXPECT_EQ(st->ColumnNum(name), number) << name;
    // LABE is a prefix of an alias and must not match; only whole names count.
    for (const char* unknown : {"MISSING", "", "LABE"}) {
        try {
            st->ColumnNum(unknown);
            ADD_FAILURE() << "found " << unknown;
        } catch (const IBPP::LogicException& error) {
            EXPECT_EQ(error.Origin(), "Statement::ColumnNum");
        }
    }
    // Column numbers run from 1 to 4 here, so 5 and 0 are the nearest values outside the range.
    EXPECT_THROW(st->ColumnName(5), IBPP::LogicException);
    EXPECT_THROW(st->ColumnType(0), IBPP::LogicException);
}

TEST_F(ColumnTest, TypesOfTheColumns) {
    // Grouping by all fifteen table columns lets COUNT(*) stand beside them and still gives one
    // row. The CAST adds a computed scaled number that has no table column behind it.
    Open(
        "SELECT ID, NAME, CODE, S, I, L, F, D, PRICE, AMOUNT, TS, DT, TM, B, FLAG, COUNT(*),"
        " CAST(1.5 AS NUMERIC(4,1)) FROM ITEMS GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    // Scaled numbers (PRICE, AMOUNT and the CAST) are described as sdDouble, and the boolean FLAG
    // as sdString.
    const IBPP::SDT expected[] = {
        IBPP::sdInteger,   IBPP::sdString, IBPP::sdString, IBPP::sdSmallint, IBPP::sdInteger,
        IBPP::sdLargeint,  IBPP::sdFloat,  IBPP::sdDouble, IBPP::sdDouble,   IBPP::sdDouble,
        IBPP::sdTimestamp, IBPP::sdDate,   IBPP::sdTime,   IBPP::sdBlob,     IBPP::sdString,
        IBPP::sdLargeint,  IBPP::sdDouble,
    };
    ASSERT_EQ(st->Columns(), static_cast<int>(std::size(expected)));
    for (int column = 1; column <= st->Columns(); ++column)
        EXPECT_EQ(st->ColumnType(column), expected[column - 1]) << st->ColumnName(column);
}

TEST_F(ColumnTest, ReadsWithConversionOrRefuses) {
    Open("SELECT * FROM ITEMS");
    // The type given to Reads or Refuses selects the Get overload under test. A scaled number is
    // rounded when read as an integer, 0.50 to 1 and -12.3456 to -12, but a DOUBLE such as D is
    // refused. Text is not parsed into numbers, and CODE keeps its blanks up to six characters.
    const std::pair<const char*, ColumnCheck> cases[] = {
        {"S", Reads(int64_t{7})},
        {"S", Reads(7.0)},
        {"I", Refuses<int16_t>()},  // 40000 does not fit
        {"I", Reads(int64_t{40000})},
        {"L", Refuses<int32_t>()},
        {"L", Reads(std::string("5000000000"))},
        {"F", Reads(2.5)},
        {"D", Reads(0.25f)},
        {"D", Refuses<int64_t>()},
        {"PRICE", Reads(0.5)},
        {"PRICE", Reads(std::string("0.50"))},
        {"PRICE", Reads(int16_t{1})},  // rounded half away from zero
        {"AMOUNT", Reads(-12.3456)},
        {"AMOUNT", Reads(std::string("-12.3456"))},
        {"AMOUNT", Reads(int32_t{-12})},
        {"TS", ReadsTimestamp(IBPP::Timestamp(2024, 2, 29, 13, 14, 15, 1617))},
        {"TS", Refuses<double>()},
        {"DT", ReadsTimestamp(IBPP::Timestamp(2024, 2, 29))},
        {"TM", ReadsTimestamp(IBPP::Timestamp(1900, 1, 1, 13, 14, 15))},
        {"NAME", Refuses<int32_t>()},
        {"CODE", Reads(std::string("x     "))},
        {"B", Refuses<std::string>()},
        {"I", Refuses<IBPP::Blob>()},
        {"FLAG", Reads(std::string("TRUE"))},
        {"FLAG", Refuses<int32_t>()},
    };
    for (const auto& [column, check] : cases) {
        SCOPED_TRACE(column);
        // Looking the number up by name keeps the table independent of the column order of SELECT
        // *.
        check(*st, st->ColumnNum(column));
    }
}

TEST_F(ColumnTest, ATimeKeepsTheDateOfTheTimestampItIsReadInto) {
    Open("SELECT TM FROM ITEMS");
    // Every part differs from the stored time, so the check shows that hours, minutes, seconds and
    // subseconds are all replaced (the 7 becomes 0) while year, month and day stay.
    IBPP::Timestamp value(2001, 2, 3, 4, 5, 6, 7);
    EXPECT_FALSE(st->Get(1, value));
    EXPECT_EQ(PartsOf(value), PartsOf(IBPP::Timestamp(2001, 2, 3, 13, 14, 15)));
}

// In an attachment whose character set is UTF8 a text column of a declared
// character set arrives in UTF8, four bytes a character, and one of NONE or
// OCTETS as it is stored. A CHAR arrives with its own blanks only.
TEST_F(ColumnTest, TextsOfAUtf8AttachmentKeepTheirCharactersAndTheirLength) {
    Run("CREATE TABLE TEXTS (N CHAR(3), W CHAR(3) CHARACTER SET WIN1252,"
        " U CHAR(3) CHARACTER SET UTF8, V VARCHAR(5) CHARACTER SET WIN1252 COLLATE PXW_INTL,"
        " O VARCHAR(3) CHARACTER SET OCTETS, I INTEGER, B BLOB SUB_TYPE TEXT)");
    // Written through an attachment of character set NONE: the bytes as given.
    Run("INSERT INTO TEXTS VALUES ('\xE0', '\xE0', '\xC3\xA0', '\xE0 ', '\xE0', 1, NULL)");
    // The character set is fixed when a Database is made, so reading in UTF8 takes a new object
    // and a new attachment.
    db->Disconnect();
    db = IBPP::DatabaseFactory("", path, testsupport::TestUser, testsupport::TestPassword, "",
                               "UTF8", "");
    db->Connect();
    tr = IBPP::TransactionFactory(db);
    tr->Start();
    st = IBPP::StatementFactory(db, tr);
    st->Execute("SELECT N, W, U, V, O, I, B FROM TEXTS");
    ASSERT_TRUE(st->Fetch());

    struct Expected {
        int subtype;
        int size;
        std::string value;
    };
    // Sizes are the declared characters times the bytes a character may take: CHAR(3) gives 3 * 4
    // = 12 and VARCHAR(5) gives 5 * 4 = 20. The value of W is still only four bytes, two for the
    // letter and two blanks, not padded to 12. The collation of V does not show in its subtype.
    const Expected expected[] = {
        {IBPP::csNone, 3, "\xE0  "},
        {IBPP::csUtf8, 12, "\xC3\xA0  "},
        {IBPP::csUtf8, 12, "\xC3\xA0  "},
        {IBPP::csUtf8, 20, "\xC3\xA0 "},
        {IBPP::csOctets, 3, "\xE0"},
        {0, 4, ""},
        {1, 8, ""},  // a text blob
    };
    for (int column = 1; column <= 7; ++column) {
        const Expected& e = expected[column - 1];
        SCOPED_TRACE(st->ColumnName(column));
        EXPECT_EQ(e.subtype, st->ColumnSubtype(column));
        EXPECT_EQ(e.size, st->ColumnSize(column));
        // An entry with an empty value has only its subtype and size checked.
        if (!e.value.empty()) Reads(e.value)(*st, column);
    }
}

// Needs no database. These factors are the ones behind the column sizes in the test above.
TEST(CharacterSets, BytesACharacterTakes) {
    const std::pair<int, int> cases[] = {{IBPP::csNone, 1},
                                         {IBPP::csOctets, 1},
                                         {IBPP::csUnicodeFss, 3},
                                         {IBPP::csUtf8, 4},
                                         {53, 1},
                                         {5, 2}};  // WIN1252, SJIS_0208
    for (const auto& [set, bytes] : cases) EXPECT_EQ(bytes, IBPP::CharacterSetBytes(set)) << set;
}

}  // namespace

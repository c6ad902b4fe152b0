// Describing the columns of a result and reading them in various types.
#include <string>

#include "tests/fbclient/column_reader.h"
#include "tests/fbclient/engine_fixture.h"

namespace {

class ColumnTest : public EngineTest {
protected:
    // Opens query on a row holding a value in every column.
    void Open(const std::string& query) {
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
    const std::pair<const char*, int> lookups[] = {
        {"ID", 1},   {"id", 1},   {"label", 2},
        {"Code", 3}, {"NAME", 4},  // the alias of column 4 comes before the name of column 2
        {"i", 4},
    };
    for (const auto& [name, number] : lookups) EXPECT_EQ(st->ColumnNum(name), number) << name;
    for (const char* unknown : {"MISSING", "", "LABE"}) {
        try {
            st->ColumnNum(unknown);
            ADD_FAILURE() << "found " << unknown;
        } catch (const IBPP::LogicException& error) {
            EXPECT_EQ(error.Origin(), "Statement::ColumnNum");
        }
    }
    EXPECT_THROW(st->ColumnName(5), IBPP::LogicException);
    EXPECT_THROW(st->ColumnType(0), IBPP::LogicException);
}

TEST_F(ColumnTest, TypesOfTheColumns) {
    Open(
        "SELECT ID, NAME, CODE, S, I, L, F, D, PRICE, AMOUNT, TS, DT, TM, B, FLAG, COUNT(*),"
        " CAST(1.5 AS NUMERIC(4,1)) FROM ITEMS GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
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
        {"TM", Refuses<IBPP::Timestamp>()},
        {"NAME", Refuses<int32_t>()},
        {"CODE", Reads(std::string("x     "))},
        {"B", Refuses<std::string>()},
        {"I", Refuses<IBPP::Blob>()},
        {"FLAG", Reads(std::string("TRUE"))},
        {"FLAG", Refuses<int32_t>()},
    };
    for (const auto& [column, check] : cases) {
        SCOPED_TRACE(column);
        check(*st, st->ColumnNum(column));
    }
}

}  // namespace

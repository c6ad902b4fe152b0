/*
 * Runs SQL on a live Firebird connection and checks how values reach the markers, what happens
 * when no values are given, and how scalar results are read back. Each test gets its own
 * connection from Connected(), and those with values build the list from setter lambdas. Effects
 * of a statement are mostly verified by a scalar query on the same connection, so a fault in
 * ExecuteScalarLong or ExecuteScalarString can also make the binding tests fail.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/datetime.h"
#include "qvdb/parameters.h"
#include "qvdb/variant.h"
#include "tests/database/catch_data_error.h"
#include "tests/database/connection_fixture.h"

using connectiontest::ConnectionTest;
using QVDB::ParametersImpl;
using QVDB::ParametersPtr;
using QVDB::Variant;

namespace {

// Takes setters rather than values because the setter called is what gives a Variant its type.
// They run in list order, so the first one fills the first marker.
ParametersPtr Parameters(std::initializer_list<std::function<void(Variant&)>> setters) {
    auto parameters = std::make_shared<ParametersImpl>();
    for (const auto& set : setters) {
        // A new Variant for each setter keeps the type and value of one parameter from carrying
        // over to the next.
        Variant value;
        set(value);
        parameters->Add(value);
    }
    return parameters;
}

}  // namespace

// Each value goes to its own marker, in list order, with its own type.
TEST_F(ConnectionTest, ParametersAreBoundToTheirMarkersByType) {
    const auto connection = Connected();
    connection->Execute(
        "INSERT INTO VALS (N, S, SM, I, L, F, D, TS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        Parameters({
            [](Variant& v) { v.SetNull(); },
            [](Variant& v) { v.SetString("abc", false); },
            [](Variant& v) { v.SetShort(-7); },
            [](Variant& v) { v.SetLong(42); },
            [](Variant& v) { v.SetLargeInt(9007199254740993LL); },
            [](Variant& v) { v.SetFloat(1.5f); },
            [](Variant& v) { v.SetDouble(2.25); },
            [](Variant& v) { v.SetTimestamp(QVDB::Timestamp(2024, 3, 5, 7, 8, 9, 12)); },
        }));
    // The values are chosen to expose a detour through another type: 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, while 1.5 and 2.25 are exact in binary and so can be compared
    // with "=". The timestamp's last argument counts ten-thousandths of a second: 12 reads back as
    // .0012.
    const char* const conditions[] = {
        "N IS NULL",
        "S = 'abc'",
        "SM = -7",
        "I = 42",
        "L = 9007199254740993",
        "F = 1.5",
        "D = 2.25",
        "TS = TIMESTAMP '2024-03-05 07:08:09.0012'",
    };
    for (const char* condition : conditions) {
        SCOPED_TRACE(condition);
        // One row was inserted, so 0 here means that this column received a different value;
        // SCOPED_TRACE names the condition.
        EXPECT_EQ(connection->ExecuteScalarLong(std::string("SELECT COUNT(*) FROM VALS WHERE ") +
                                                condition),
                  1);
    }
}

TEST_F(ConnectionTest, ScalarQueriesTakeParameters) {
    const auto connection = Connected();
    // The same list serves both queries, so executing a statement must leave its parameters usable
    // again.
    const auto key = Parameters({[](Variant& v) { v.SetLong(2); }});
    EXPECT_EQ(connection->ExecuteScalarString("SELECT A FROM T WHERE K = ?", key), "two");
    EXPECT_EQ(connection->ExecuteScalarLong("SELECT K * 10 FROM T WHERE K = ?", key), 20);
}

// An empty or null list executes the text directly: a "?" in it is then an
// error of the text itself.
TEST_F(ConnectionTest, WithoutParametersTheTextIsExecutedDirectly) {
    const auto connection = Connected();
    // The first pass has a list with no elements, the second a null pointer.
    for (const ParametersPtr& none : {std::make_shared<ParametersImpl>(), ParametersPtr()}) {
        connection->Execute("UPDATE T SET A = 'x' WHERE K = 1", none);
        EXPECT_EQ(CatchDataError([&] {
                      connection->Execute("UPDATE T SET A = ? WHERE K = 1", none);
                  }).GetErrorType(),
                  detGeneric);
    }
    // Still "x" after both passes, so the refused statements changed nothing.
    EXPECT_EQ(connection->ExecuteScalarString("SELECT A FROM T WHERE K = 1"), "x");
}

TEST_F(ConnectionTest, BufferParameterStaysUnsetAndTheStatementFails) {
    const auto connection = Connected();
    const auto parameters = Parameters({
        [](Variant& v) { v.SetLong(1); },
        [](Variant& v) {
            v.SetBlob(new unsigned char[3]{1, 2, 3}, 3);
        },
    });
    // The first marker gets a usable value, so the failure comes from the buffer alone.
    const CDataErrorException error = CatchDataError(
        [&] { connection->Execute("INSERT INTO BLOBS (K, DATA) VALUES (?, ?)", parameters); });
    EXPECT_EQ(error.GetErrorType(), detGeneric);
    EXPECT_EQ(std::string(error.what()).find("ADDITIONAL INFO"), std::string::npos);
    // No row with K = 1 may be left behind with its DATA missing.
    EXPECT_EQ(connection->ExecuteScalarLong("SELECT COUNT(*) FROM BLOBS"), 0);
}

// A timestamp holding the null date cannot be read for binding: the value's
// own error comes out, not a data error.
TEST_F(ConnectionTest, ValueErrorsWhileBindingPassUnchanged) {
    const auto connection = Connected();
    // Built outside EXPECT_THROW: storing the null date must succeed, and only Execute may throw.
    const auto parameters = Parameters({[](Variant& v) { v.SetTimestamp(QVDB::Timestamp()); }});
    EXPECT_THROW(connection->Execute("UPDATE VALS SET TS = ?", parameters),
                 QVDB::LogicExceptionImpl);
}

// Column 1 of the first row, cut to 32 bits; NULL and no row give 0.
TEST_F(ConnectionTest, ScalarLongReadsColumnOneOfTheFirstRow) {
    const auto connection = Connected();
    // 4294967301 is 2^32 + 5, so its low 32 bits give 5. The descending order puts key 4 first,
    // which tells the first row from the last.
    const struct {
        const char* sql;
        int32_t value;
    } cases[] = {
        {"SELECT COUNT(*) FROM T", 4},
        {"SELECT K FROM T ORDER BY K DESC", 4},
        {"SELECT CAST(4294967301 AS BIGINT) FROM RDB$DATABASE", 5},
        {"SELECT CAST(-7 AS BIGINT) FROM RDB$DATABASE", -7},
        {"SELECT CAST(NULL AS INTEGER) FROM RDB$DATABASE", 0},
        {"SELECT K FROM T WHERE K < 0", 0},
        {"EXECUTE PROCEDURE P_ANSWER", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(connection->ExecuteScalarLong(c.sql), c.value);
    }
}

// Column 1 of the first row as text; NULL and no row give the empty text.
TEST_F(ConnectionTest, ScalarStringReadsColumnOneOfTheFirstRow) {
    const auto connection = Connected();
    // The last two cases expect the same empty text, so a caller cannot tell a NULL from a missing
    // row by the result.
    const struct {
        const char* sql;
        const char* value;
    } cases[] = {
        {"SELECT A FROM T WHERE K = 1", "one"},
        {"SELECT A FROM T WHERE K = 3", ""},
        {"SELECT A FROM T WHERE K < 0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(connection->ExecuteScalarString(c.sql), c.value);
    }
}

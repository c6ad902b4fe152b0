/*
 * Tests the conversion of values to SQL text by SQLLiteral, DateLiteral, TimeLiteral and
 * Int2String. One table of setters and expected texts is run in the locale the process has and
 * again under one that writes decimal commas and thousands points, because the SQL text must not
 * depend on it. A random run adds that a double's literal reads back as the same value. Values
 * without a literal, such as infinities, must raise an exception.
 */
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/database_firebird.h"
#include "qvdb/detail/sql_literals.h"
#include "qvdb/errors.h"
#include "qvdb/variant.h"
#include "tests/support/expect_failure.h"
#include "tests/values/variant_description.h"

using QVDB::DatabaseFirebird;
using QVDB::DateLiteral;
using QVDB::SQLLiteral;
using QVDB::TimeLiteral;
using QVDB::Timestamp;
using QVDB::Variant;

namespace {

// Numbers as an Italian locale writes them: "1.234,5".
class CommaDecimals : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte 3 groups digits by threes, repeated to the left: 1234567 would print as 1.234.567,
    // which the "large long" row would catch.
    std::string do_grouping() const override { return "\3"; }
};

// Makes the comma locale the process's global C++ locale (and the C library's
// numeric locale, where an Italian or German one is installed) while it lives.
class CommaLocale {
public:
    // std::locale::global returns the locale it replaces, which is how the old one is saved. The
    // new locale owns the facet and deletes it with its last copy.
    CommaLocale()
        : previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))),
          previousNumeric(std::setlocale(LC_NUMERIC, nullptr)) {
        // The first installed name wins; if none is installed, this loop leaves LC_NUMERIC alone
        // and the C++ locale still has the comma.
        for (const char* name : {"it_IT.UTF-8", "de_DE.UTF-8", "it_IT", "de_DE"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
        }
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, previousNumeric.c_str());
        std::locale::global(previous);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    std::locale previous;
    std::string previousNumeric;
};

struct LiteralCase {
    const char* description;
    // Acts on a fresh Variant, which is NULL, so the "null" row can leave it alone.
    std::function<void(Variant&)> set;
    // A std::string rather than a char pointer, so that the text after a zero byte is compared
    // too.
    std::string literal;
};

// Apostrophes are doubled inside the quotes, so a text of two gives six in all. Doubles get 16
// significant digits without trailing zeros, and a 17th if 16 would read back as another value:
// 0.1 + 0.2 needs it, 0.1 does not. A float shows the digits of its widened value,
// 0.1000000014901161. Exponents below -4 or from 16 up turn to scientific form, hence 0.0001 but
// 1e-05.
const LiteralCase literalCases[] = {
    {"null", [](Variant&) {}, "NULL"},
    {"text", [](Variant& v) { v = "abc"; }, "'abc'"},
    {"apostrophe", [](Variant& v) { v = "l'acqua"; }, "'l''acqua'"},
    {"two apostrophes", [](Variant& v) { v = "''"; }, "''''''"},
    {"empty text", [](Variant& v) { v = ""; }, "''"},
    {"UTF-8 as it is", [](Variant& v) { v = "a\\b\"c\xC3\xA0\n"; }, "'a\\b\"c\xC3\xA0\n'"},
    {"zero byte", [](Variant& v) { v = std::string("a\0b", 3); }, std::string("'a\0b'", 5)},
    // Bytes that are not UTF-8 go as they are, introduced as NONE.
    {"bytes as they are", [](Variant& v) { v = "a\\b\"c\xE0\n"; }, "_NONE 'a\\b\"c\xE0\n'"},
    {"apostrophe after a lead byte", [](Variant& v) { v = "\xC3'"; }, "_NONE '\xC3'''"},
    {"short", [](Variant& v) { v = int16_t{-32768}; }, "-32768"},
    {"long", [](Variant& v) { v = int32_t{-42}; }, "-42"},
    {"large long", [](Variant& v) { v = int32_t{1234567}; }, "1234567"},
    {"largeint beyond double precision", [](Variant& v) { v = int64_t{9007199254740993}; },
     "9007199254740993"},
    {"smallest largeint", [](Variant& v) { v = std::numeric_limits<int64_t>::min(); },
     "-9223372036854775808"},
    {"double 1234.5", [](Variant& v) { v = 1234.5; }, "1234.5"},
    {"double 0.1", [](Variant& v) { v = 0.1; }, "0.1"},
    {"float 0.1", [](Variant& v) { v = 0.1f; }, "0.1000000014901161"},
    {"double 0.0001", [](Variant& v) { v = 0.0001; }, "0.0001"},
    {"double 0.00001", [](Variant& v) { v = 0.00001; }, "1e-05"},
    {"double 1e20", [](Variant& v) { v = 1e20; }, "1e+20"},
    // 16 digits would give 1.234567890123457e+17, another double: 17 keep it.
    {"double 123456789012345678", [](Variant& v) { v = 123456789012345678.0; },
     "1.2345678901234568e+17"},
    {"double that needs 17 digits", [](Variant& v) { v = 312.54499999999996; },
     "312.54499999999996"},
    {"sum that needs 17 digits", [](Variant& v) { v = 0.1 + 0.2; }, "0.30000000000000004"},
    {"largest double", [](Variant& v) { v = 1.7976931348623157e308; }, "1.7976931348623157e+308"},
    {"smallest subnormal double", [](Variant& v) { v = 5e-324; }, "4.940656458412465e-324"},
    {"double 1e15 stays fixed", [](Variant& v) { v = 1e15; }, "1000000000000000"},
    {"double 1e16 turns scientific", [](Variant& v) { v = 1e16; }, "1e+16"},
    {"negative double", [](Variant& v) { v = -2.5; }, "-2.5"},
    {"zero", [](Variant& v) { v = 0.0; }, "0"},
    {"timestamp", [](Variant& v) { v = Timestamp(2024, 3, 5, 7, 8, 9, 12); },
     "'2024-03-05 07:08:09.0012'"},
    {"early timestamp", [](Variant& v) { v = Timestamp(99, 1, 1, 0, 0, 0, 0); },
     "'0099-01-01 00:00:00.0000'"},
    {"last timestamp", [](Variant& v) { v = Timestamp(9999, 12, 31, 23, 59, 59, 9999); },
     "'9999-12-31 23:59:59.9999'"},
    {"blob",
     [](Variant& v) {
         // The apostrophe and the zero byte would need care in a quoted text; a blob gives a
         // parameter marker instead, whatever its bytes.
         v.SetBlob(NewBuffer({'\'', 0, 'x'}), 3);
     },
     "?"},
    {"empty blob", [](Variant& v) { v.SetBlob(NewBuffer({}), 0); }, "?"},
};

void ExpectLiterals() {
    for (const auto& c : literalCases) {
        SCOPED_TRACE(c.description);
        Variant value;
        c.set(value);
        EXPECT_EQ(SQLLiteral(value), c.literal);
    }
}

}  // namespace

TEST(SQLLiteralTest, EachTypeGivesItsLiteral) {
    ExpectLiterals();
}

TEST(SQLLiteralTest, TheProcessLocaleChangesNothing) {
    const CommaLocale comma;
    // Without this check the test could pass with the comma locale not in force.
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    ExpectLiterals();
    EXPECT_EQ(DatabaseFirebird::Int2String(12345, 8), "00012345");
}

// Doubles spread over the whole range: every literal reads back as the very
// same double.
TEST(SQLLiteralTest, EveryDoubleLiteralReadsBackExactly) {
    // A fixed seed gives the same bit patterns on each run. Random patterns spread the exponents
    // evenly, where a uniform range of values would hardly reach tiny numbers.
    std::mt19937_64 bits(20261215);
    for (int i = 0; i < 20000; ++i) {
        double original;
        // Patterns with all exponent bits set are infinities or NaNs, which have no literal, so
        // they are drawn again.
        do {
            const uint64_t pattern = bits();
            std::memcpy(&original, &pattern, sizeof original);
        } while (!std::isfinite(original));
        Variant value;
        value = original;
        const std::string literal = SQLLiteral(value);
        std::istringstream in(literal);
        // Reading must expect a decimal point whatever the global locale is.
        in.imbue(std::locale::classic());
        double readBack = 0;
        in >> readBack;
        ASSERT_FALSE(in.fail()) << literal;
        ASSERT_EQ(readBack, original) << literal;
    }
}

TEST(SQLLiteralTest, UnwritableValuesAreRefused) {
    const struct {
        const char* description;
        std::function<void(Variant&)> set;
    } nonFinite[] = {
        {"infinity", [](Variant& v) { v = std::numeric_limits<double>::infinity(); }},
        {"negative infinity", [](Variant& v) { v = -std::numeric_limits<float>::infinity(); }},
        {"not a number", [](Variant& v) { v = std::numeric_limits<double>::quiet_NaN(); }},
    };
    for (const auto& c : nonFinite) {
        SCOPED_TRACE(c.description);
        Variant value;
        c.set(value);
        ExpectFailure<std::runtime_error>([&] { SQLLiteral(value); },
                                          "Conversion error: ConvertToSQLString(double)");
    }

    Variant nullDate;
    // Storing the null timestamp succeeds; the refusal comes when its literal is made.
    nullDate = Timestamp();
    ExpectFailure<QVDB::LogicExceptionImpl>([&] { SQLLiteral(nullDate); },
                                            "Date::SetDate - Out of range");
}

TEST(SQLLiteralTest, DateAndTimeColumnsGetTheirPartOfATimestamp) {
    const Timestamp value(2024, 3, 5, 7, 8, 9, 12);
    EXPECT_EQ(DateLiteral(value), "'2024-03-05'");
    EXPECT_EQ(TimeLiteral(value), "'07:08:09.0012'");
    EXPECT_EQ(DateLiteral(Timestamp(99, 1, 1, 0, 0, 0, 0)), "'0099-01-01'");
    EXPECT_EQ(TimeLiteral(Timestamp(1899, 12, 31, 23, 59, 59, 9999)), "'23:59:59.9999'");
}

TEST(Int2StringTest, FillsWithZerosAndNeverCuts) {
    // The width is a minimum and counts the minus sign: -5 at width 3 becomes -05, at width 1 it
    // stays -5. The smallest int32_t has no positive counterpart, so its row also covers code that
    // would negate first.
    const struct {
        int32_t value;
        unsigned width;
        const char* text;
    } cases[] = {
        {7, 2, "07"},
        {2024, 2, "2024"},
        {0, 4, "0000"},
        {2024, 4, "2024"},
        {12, 0, "12"},
        {1234567, 4, "1234567"},
        {-5, 3, "-05"},
        {-5, 1, "-5"},
        {std::numeric_limits<int32_t>::min(), 2, "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DatabaseFirebird::Int2String(c.value, c.width), c.text)
            << c.value << " width " << c.width;
    }
}

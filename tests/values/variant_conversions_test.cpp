/*
 * Pushes one value of each stored type through the getters of Variant and compares the results
 * with a table. A read that throws is turned into its message, so success and failure are checked
 * in the same way, as text. ConvertEveryWay gathers the results for one variant, and the table
 * test sets them against the expected row, then checks that reading left the variant as it was.
 * Two smaller tests cover text comparison and a timestamp that can be stored but not read.
 */
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qvdb/variant.h"
#include "tests/values/variant_description.h"

using QVDB::Timestamp;
using QVDB::Variant;

namespace {

// N, T and B are compared with the whole exception text, so a reworded message in the library
// fails each row that uses it.
const std::string N = "Attempt to convert a null variant to another type";
const std::string T = "Attempt to read an incompatible data type from a Variant variable";
const std::string B = "Variant::GetAsBool() called with a wrong internal string value";

template <typename Number>
std::string Text(Number value, int precision = 17) {
    // The precision only affects floating-point values; integers come out in full. 17 significant
    // digits are enough to tell any two doubles apart, and 9 do the same for floats, which is why
    // the float getter passes 9.
    std::ostringstream out;
    out << std::setprecision(precision) << value;
    return out.str();
}

// Every conversion of a Variant, each giving its result as text or the
// message of its failure.
struct Outcomes {
    // The rows of the table fill these fields by position, so a change of order here has to be
    // repeated in each row.
    std::string asString, asFloat, asDouble, asShort, asLong, asLargeInt, asBool, asWxString,
        asTimestamp, asBlob;
};

// Only exceptions derived from std::exception become text; anything else leaves the function and
// fails the test.
std::string Outcome(const std::function<std::string()>& read) {
    try {
        return read();
    } catch (const std::exception& error) {
        return error.what();
    }
}

Outcomes ConvertEveryWay(const Variant& value) {
    Outcomes result;
    result.asString = Outcome([&] { return value.GetAsString(); });
    result.asFloat = Outcome([&] { return Text(value.GetAsFloat(), 9); });
    result.asDouble = Outcome([&] { return Text(value.GetAsDouble()); });
    result.asShort = Outcome([&] { return Text(value.GetAsShort()); });
    result.asLong = Outcome([&] { return Text(value.GetAsLong()); });
    result.asLargeInt = Outcome([&] { return Text(value.GetAsLargeInt()); });
    result.asBool = Outcome([&] { return std::string(value.GetAsBool() ? "true" : "false"); });
    // utf8_str() gives a temporary buffer that ends with this statement, so the bytes are copied
    // into a string.
    result.asWxString = Outcome([&] { return std::string(value.GetAsWxString().utf8_str()); });
    result.asTimestamp = Outcome([&] {
        const Timestamp stamp = value.GetAsTimestamp();
        return Text(stamp.GetDate()) + "/" + Text(stamp.GetTime());
    });
    result.asBlob = Outcome([&] {
        const unsigned char* data = nullptr;
        uint32_t length = 0;
        value.GetAsBlob(data, length);
        // Built from pointer and length, because a blob may hold zero bytes that would otherwise
        // end the text early.
        return std::string(reinterpret_cast<const char*>(data), length);
    });
    return result;
}

struct ConversionCase {
    const char* stored;
    // Runs on a newly made Variant. The null row does nothing here, which leaves the variant in
    // its initial null state.
    std::function<void(Variant&)> set;
    Outcomes expected;
};

}  // namespace

TEST(VariantConversionTest, EachStoredTypeConvertsOnlyWithinItsFamily) {
    // Numbers convert only within their own group, integers or floating point, and narrowing keeps
    // the low bits without an error: 70000 as a short is 70000 - 65536 = 4464, and 2^32+5 as a
    // long is 5. Text reads as a bool only for a capital T or F, with trailing blanks allowed in
    // the "T" row. A null reads as empty text but fails elsewhere. The timestamp's time part
    // counts ten-thousandths of a second: 7:08:09 is 25689 seconds, so with 12 more units it is
    // 256890012.
    const ConversionCase cases[] = {
        {"null", [](Variant&) {}, {"", N, N, N, N, N, B, "", N, N}},
        {"text T and blanks",
         [](Variant& v) { v = "T   "; },
         {"T   ", T, T, T, T, T, "true", "T   ", T, T}},
        {"text F", [](Variant& v) { v = "F"; }, {"F", T, T, T, T, T, "false", "F", T, T}},
        {"text blank T", [](Variant& v) { v = " T"; }, {" T", T, T, T, T, T, B, " T", T, T}},
        {"text t", [](Variant& v) { v = "t"; }, {"t", T, T, T, T, T, B, "t", T, T}},
        {"text TRUE", [](Variant& v) { v = "TRUE"; }, {"TRUE", T, T, T, T, T, B, "TRUE", T, T}},
        {"empty text", [](Variant& v) { v = ""; }, {"", T, T, T, T, T, B, "", T, T}},
        {"float",
         [](Variant& v) { v = 0.1f; },
         {T, "0.100000001", "0.10000000149011612", T, T, T, T, T, T, T}},
        {"double",
         [](Variant& v) { v = 0.1; },
         {T, "0.100000001", "0.10000000000000001", T, T, T, T, T, T, T}},
        {"short -1", [](Variant& v) { v = int16_t{-1}; }, {T, T, T, "-1", "-1", "-1", T, T, T, T}},
        {"long 70000",
         [](Variant& v) { v = int32_t{70000}; },
         {T, T, T, "4464", "70000", "70000", T, T, T, T}},
        {"long -1", [](Variant& v) { v = int32_t{-1}; }, {T, T, T, "-1", "-1", "-1", T, T, T, T}},
        {"largeint 2^32+5",
         [](Variant& v) { v = int64_t{4294967301}; },
         {T, T, T, "5", "5", "4294967301", T, T, T, T}},
        {"largeint -(2^32+1)",
         [](Variant& v) { v = int64_t{-4294967297}; },
         {T, T, T, "-1", "-1", "-4294967297", T, T, T, T}},
        {"timestamp",
         [](Variant& v) { v = Timestamp(2024, 3, 5, 7, 8, 9, 12); },
         {T, T, T, T, T, T, T, T, "45355/256890012", T}},
        {"blob",
         [](Variant& v) {
             // The zero in the middle shows that the given length counts, not a terminator.
             v.SetBlob(NewBuffer({'a', 0, 'b'}), 3);
         },
         {T, T, T, T, T, T, T, T, T, std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Variant value;
        c.set(value);
        const std::string before = DescribeState(value);
        const Outcomes actual = ConvertEveryWay(value);
        EXPECT_EQ(actual.asString, c.expected.asString);
        // Text() has to agree with GetAsString() in its failures too, not only in its results.
        EXPECT_EQ(Outcome([&] { return value.Text(); }), c.expected.asString);
        EXPECT_EQ(actual.asFloat, c.expected.asFloat);
        EXPECT_EQ(actual.asDouble, c.expected.asDouble);
        EXPECT_EQ(actual.asShort, c.expected.asShort);
        EXPECT_EQ(actual.asLong, c.expected.asLong);
        EXPECT_EQ(actual.asLargeInt, c.expected.asLargeInt);
        EXPECT_EQ(actual.asBool, c.expected.asBool);
        EXPECT_EQ(actual.asWxString, c.expected.asWxString);
        EXPECT_EQ(actual.asTimestamp, c.expected.asTimestamp);
        EXPECT_EQ(actual.asBlob, c.expected.asBlob);
        // The getters must not touch the value, the flags or the old value, even when they throw.
        EXPECT_EQ(DescribeState(value), before);
    }
}

TEST(VariantConversionTest, EqualsStringComparesStoredTextOnly) {
    Variant value;
    // Null is not the same as empty text here, although GetAsString() gives "" for both.
    EXPECT_FALSE(value.EqualsString(""));
    value = std::string("ab\0c", 4);
    EXPECT_TRUE(value.EqualsString(std::string("ab\0c", 4)));
    // A comparison that stopped at the zero byte would wrongly find these equal.
    EXPECT_FALSE(value.EqualsString("ab"));
    value = int32_t{1};
    // A number is simply unequal to its text form; it is neither converted nor refused with an
    // exception.
    EXPECT_FALSE(value.EqualsString("1"));
}

TEST(VariantConversionTest, AStoredNullDateFailsWhenRead) {
    Variant value;
    // Assigning a default Timestamp succeeds and sets the type; the error comes only on reading,
    // where DescribeValue catches it and puts its message in parentheses.
    value = Timestamp();
    EXPECT_EQ(value.GetType(), QVDB::vtTimestamp);
    EXPECT_EQ(DescribeValue(value), "timestamp (Date::SetDate - Out of range)");
}

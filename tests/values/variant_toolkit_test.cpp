/*
 * Checks how Variant exchanges text and date-times with wxWidgets. Text has to pass between UTF-8
 * bytes and wxString without loss, and malformed bytes give an empty string. Date-times carry the
 * timestamp's wall clock in their UTC fields, so the tests read them in UTC while changing the
 * time zone of the process, which must have no effect. The remaining tests fix what happens to
 * nulls, fractions of a second and dates outside the calendar.
 */
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/errors.h"
#include "qvdb/variant.h"
#include "tests/support/expect_failure.h"
#include "tests/values/variant_description.h"

using QVDB::Timestamp;
using QVDB::Variant;

namespace {

#ifdef _WIN32
// The Windows C library knows no IANA zone names: there every test runs in
// the machine's own zone.
class TimeZoneSetting {
public:
    explicit TimeZoneSetting(const char*) {}
};
#else
// Sets the process time zone for the life of the object.
class TimeZoneSetting {
public:
    explicit TimeZoneSetting(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned. hadZone keeps an unset TZ apart from one set to an empty text.
        if (const char* previous = std::getenv("TZ")) saved = previous, hadZone = true;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ at once.
        tzset();
    }
    // Puts back the earlier zone, or the absence of one, whichever way the scope is left, so later
    // tests in the process don't inherit it.
    ~TimeZoneSetting() {
        if (hadZone) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would reset the zone at its own end, while the first object was still meant to hold
    // it.
    TimeZoneSetting(const TimeZoneSetting&) = delete;
    TimeZoneSetting& operator=(const TimeZoneSetting&) = delete;

private:
    std::string saved;
    bool hadZone = false;
};
#endif

Variant TimestampVariant(const Timestamp& stamp) {
    Variant value;
    value = stamp;
    return value;
}

}  // namespace

// One bad sequence discards the whole text, not just the bad bytes: "a" followed by a cut-off
// character decodes to "", not to "a". No exception is thrown.
TEST(VariantTextTest, TextIsDecodedAsStrictUtf8) {
    const struct {
        const char* description;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"ascii", "abc", true},
        {"empty", "", true},
        {"two-byte", "citt\xC3\xA0", true},
        {"three-byte", "\xE2\x82\xAC", true},
        {"four-byte", "\xF0\x9F\x98\x80", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"embedded zero", std::string("a\0b", 3), true},
        {"lone lead byte", "\xE0", false},
        {"truncated at the end", "a\xC3", false},
        {"lone continuation byte", "\x80", false},
        {"overlong zero", "\xC0\x80", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above the highest code point", "\xF4\x90\x80\x80", false},
        {"five-byte form", "\xF8\x88\x80\x80\x80", false},
        {"latin-1 text", "citt\xE0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Variant value;
        value = c.bytes;
        const wxString decoded = value.GetAsWxString();
        const wxScopedCharBuffer encoded = decoded.utf8_str();
        // The explicit length keeps the embedded zero in the comparison.
        EXPECT_EQ(std::string(encoded.data(), encoded.length()), c.valid ? c.bytes : "");
    }
    Variant accented;
    accented = "citt\xC3\xA0";
    const wxString decoded = accented.GetAsWxString();
    // Six bytes have to become five characters, the last two bytes being one. The assertion ends
    // the test before GetChar(4) could read past a shorter text.
    ASSERT_EQ(decoded.length(), 5u);
    EXPECT_EQ(decoded.GetChar(4).GetValue(), 0xE0u);
}

TEST(VariantTextTest, ToolkitTextIsStoredAsUtf8) {
    // An empty wxString is stored as empty text, not as null. The last case lies above 0xFFFF and
    // must become one four-byte sequence, also where wxString holds it as two units.
    const struct {
        wxString text;
        std::string bytes;
    } cases[] = {
        {wxString("abc"), "abc"},
        {wxString(), ""},
        {wxString("citt") + wxUniChar(0xE0), "citt\xC3\xA0"},
        {wxString(wxUniChar(0x1F600)), "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        Variant value;
        value = c.text;
        EXPECT_EQ(value.GetType(), QVDB::vtString);
        EXPECT_TRUE(value.EqualsString(c.bytes)) << c.bytes;
        EXPECT_TRUE(value.IsModified());
        EXPECT_EQ(value.GetAsWxString(), c.text);
    }
}

TEST(VariantDateTimeTest, NullIsTheInvalidDateTimeBothWays) {
    Variant value;
    EXPECT_FALSE(value.GetAsWxDateTime().IsValid());
    value = Timestamp(2024, 1, 1, 0, 0, 0, 0);
    // Makes the timestamp the settled value, so that the null set next counts as a change and the
    // timestamp shows up as the old value.
    value.ClearModified();
    value.SetWxDateTime(wxDefaultDateTime);
    EXPECT_EQ(DescribeState(value), "null, modified, keeps old, old timestamp 45291/0");
    // Only null maps to the invalid date-time; another type is refused.
    value = int32_t{1};
    ExpectFailure<std::runtime_error>(
        [&] { value.GetAsWxDateTime(); },
        "Attempt to read an incompatible data type from a Variant variable");
}

// The round trip keeps date and time to the second in any time zone, also for
// local times that a daylight-saving change skips or repeats.
TEST(VariantDateTimeTest, RoundTripKeepsTheWallClockInAnyTimeZone) {
    // The other cases sit on edges: the first and last second of the calendar, both sides of the
    // 1970 epoch (one second before it is -1, which C time functions also use for failure), a day
    // that the switch to the Gregorian calendar left out in 1582, the first second that a signed
    // 32-bit time cannot hold, and a leap day.
    const Timestamp cases[] = {
        Timestamp(2024, 3, 31, 2, 30, 0, 0),   // skipped in Europe/Rome
        Timestamp(2024, 10, 27, 2, 30, 0, 0),  // repeated in Europe/Rome
        Timestamp(1, 1, 1, 0, 0, 0, 0),         Timestamp(9999, 12, 31, 23, 59, 59, 0),
        Timestamp(1969, 12, 31, 23, 59, 59, 0), Timestamp(1970, 1, 1, 0, 0, 0, 0),
        Timestamp(1582, 10, 10, 12, 0, 0, 0),   Timestamp(2038, 1, 19, 3, 14, 8, 0),
        Timestamp(2000, 2, 29, 12, 30, 45, 0),
    };
    for (const char* zone : {"Europe/Rome", "UTC", "America/New_York"}) {
        const TimeZoneSetting setting(zone);
        for (const auto& stamp : cases) {
            SCOPED_TRACE(testing::Message() << zone << " " << stamp.Year() << "-" << stamp.Month()
                                            << "-" << stamp.Day() << " " << stamp.GetTime());
            const wxDateTime converted = TimestampVariant(stamp).GetAsWxDateTime();
            // Read in UTC because the wall clock is stored there unshifted: 02:30 on 31 March 2024
            // stays 02:30, though Rome has no such local time.
            const wxDateTime::Tm fields = converted.GetTm(wxDateTime::UTC);
            EXPECT_EQ(fields.year, stamp.Year());
            // wxDateTime counts months from 0, Timestamp from 1, so March is 2 on the left before
            // the addition.
            EXPECT_EQ(fields.mon + 1, stamp.Month());
            EXPECT_EQ(fields.mday, stamp.Day());
            EXPECT_EQ(fields.hour, stamp.Hours());
            EXPECT_EQ(fields.min, stamp.Minutes());
            EXPECT_EQ(fields.sec, stamp.Seconds());
            EXPECT_EQ(fields.msec, 0);

            Variant back;
            back.SetWxDateTime(converted);
            EXPECT_EQ(DescribeValue(back), DescribeValue(TimestampVariant(stamp)));
        }
    }
}

TEST(VariantDateTimeTest, FractionsOfASecondAreDropped) {
    const TimeZoneSetting setting("Europe/Rome");
    // Fractions go in both directions: here the 1234 ten-thousandths are lost on the way out, and
    // below 678 milliseconds are lost on the way in.
    const wxDateTime converted =
        TimestampVariant(Timestamp(2024, 6, 1, 12, 30, 45, 1234)).GetAsWxDateTime();
    EXPECT_EQ(converted.GetTm(wxDateTime::UTC).msec, 0);

    Variant value;
    value.SetWxDateTime(converted + wxTimeSpan::Milliseconds(678));
    EXPECT_EQ(DescribeValue(value),
              DescribeValue(TimestampVariant(Timestamp(2024, 6, 1, 12, 30, 45, 0))));

    // just before 1970 the dropped fraction still leaves the same second
    const wxDateTime beforeEpoch =
        TimestampVariant(Timestamp(1970, 1, 1, 0, 0, 0, 0)).GetAsWxDateTime() -
        wxTimeSpan::Milliseconds(1);
    // One millisecond before the epoch must round down to 23:59:59. Plain integer division of -1
    // by 1000 gives 0 and would move the result to 1 January 1970.
    value.SetWxDateTime(beforeEpoch);
    EXPECT_EQ(DescribeValue(value),
              DescribeValue(TimestampVariant(Timestamp(1969, 12, 31, 23, 59, 59, 0))));
}

TEST(VariantDateTimeTest, DateTimesBeyondTheCalendarAreRefused) {
    const wxDateTime last =
        TimestampVariant(Timestamp(9999, 12, 31, 23, 59, 59, 0)).GetAsWxDateTime();
    const wxDateTime first = TimestampVariant(Timestamp(1, 1, 1, 0, 0, 0, 0)).GetAsWxDateTime();
    // The upper edge is passed by a full second, since a single extra millisecond would be dropped
    // and leave a valid time. Below the first moment one millisecond is enough, because rounding
    // down lands in the previous day. The third value is millions of years away, to check that
    // large counts are refused and not wrapped into a valid date.
    const wxDateTime outside[] = {
        last + wxTimeSpan::Seconds(1), first - wxTimeSpan::Milliseconds(1),
        last + wxTimeSpan::Milliseconds(wxLongLong(wxLL(4000000000000000000)))};
    for (const auto& dateTime : outside) {
        Variant value;
        value = "kept";
        const std::string before = DescribeState(value);
        ExpectFailure<QVDB::LogicExceptionImpl>([&] { value.SetWxDateTime(dateTime); },
                                                "Date::SetDate - Out of range");
        // A refused date-time must leave the value, the flags and the old value untouched.
        EXPECT_EQ(DescribeState(value), before);
    }
}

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

Variant TimestampVariant(const Timestamp& stamp) {
    Variant value;
    value = stamp;
    return value;
}

// The stored parts come back as the local parts of the date-time, and the
// date-time goes back to the same stored value.
void ExpectLocalRoundTrip(const Timestamp& stamp) {
    SCOPED_TRACE(testing::Message() << stamp.Year() << "-" << stamp.Month() << "-" << stamp.Day()
                                    << " " << stamp.GetTime());
    const Variant stored = TimestampVariant(stamp);
    const wxDateTime converted = stored.GetAsWxDateTime();
    const wxDateTime::Tm fields = converted.GetTm();
    EXPECT_EQ(fields.year, stamp.Year());
    EXPECT_EQ(fields.mon + 1, stamp.Month());
    EXPECT_EQ(fields.mday, stamp.Day());
    EXPECT_EQ(fields.hour, stamp.Hours());
    EXPECT_EQ(fields.min, stamp.Minutes());
    EXPECT_EQ(fields.sec, stamp.Seconds());
    EXPECT_EQ(fields.msec, 0);

    Variant back;
    back.SetWxDateTime(converted);
    EXPECT_EQ(DescribeValue(back), DescribeValue(stored));
}

}  // namespace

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
        EXPECT_EQ(std::string(encoded.data(), encoded.length()), c.valid ? c.bytes : "");
    }
    Variant accented;
    accented = "citt\xC3\xA0";
    const wxString decoded = accented.GetAsWxString();
    ASSERT_EQ(decoded.length(), 5u);
    EXPECT_EQ(decoded.GetChar(4).GetValue(), 0xE0u);
}

TEST(VariantTextTest, ToolkitTextIsStoredAsUtf8) {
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
    value.ClearModified();
    value.SetWxDateTime(wxDefaultDateTime);
    EXPECT_EQ(DescribeState(value), "null, modified, keeps old, old timestamp 45291/0");
    value = int32_t{1};
    ExpectFailure<std::runtime_error>(
        [&] { value.GetAsWxDateTime(); },
        "Attempt to read an incompatible data type from a Variant variable");
}

// The local parts go in and come out as they are; the fraction of a second
// is dropped both ways.
TEST(VariantDateTimeTest, LocalPartsAreStoredAndShownAsTheyAre) {
    Variant value;
    value.SetWxDateTime(wxDateTime(5, wxDateTime::Mar, 2024, 12, 30, 45, 678));
    EXPECT_EQ(DescribeValue(value),
              DescribeValue(TimestampVariant(Timestamp(2024, 3, 5, 12, 30, 45, 0))));

    const wxDateTime shown =
        TimestampVariant(Timestamp(2024, 7, 1, 8, 0, 0, 1234)).GetAsWxDateTime();
    EXPECT_EQ(shown.GetYear(), 2024);
    EXPECT_EQ(shown.GetMonth(), wxDateTime::Jul);
    EXPECT_EQ(shown.GetDay(), 1);
    EXPECT_EQ(shown.GetHour(), 8);
    EXPECT_EQ(shown.GetMinute(), 0);
    EXPECT_EQ(shown.GetSecond(), 0);
    EXPECT_EQ(shown.GetMillisecond(), 0);

    const wxDateTime now = wxDateTime::Now();
    value.SetWxDateTime(now);
    EXPECT_EQ(value.GetAsWxDateTime(), now - wxTimeSpan::Milliseconds(now.GetMillisecond()));

    // just before 1970 the dropped fraction still leaves the same second
    value.SetWxDateTime(wxDateTime(1, wxDateTime::Jan, 1970) - wxTimeSpan::Milliseconds(1));
    EXPECT_EQ(DescribeValue(value),
              DescribeValue(TimestampVariant(Timestamp(1969, 12, 31, 23, 59, 59, 0))));
}

TEST(VariantDateTimeTest, DateTimesBeyondTheCalendarAreRefused) {
    const wxDateTime last =
        TimestampVariant(Timestamp(9999, 12, 31, 23, 59, 59, 0)).GetAsWxDateTime();
    const wxDateTime first = TimestampVariant(Timestamp(1, 1, 1, 0, 0, 0, 0)).GetAsWxDateTime();
    const wxDateTime outside[] = {
        last + wxTimeSpan::Seconds(1), first - wxTimeSpan::Milliseconds(1),
        last + wxTimeSpan::Milliseconds(wxLongLong(wxLL(4000000000000000000)))};
    for (const auto& dateTime : outside) {
        Variant value;
        value = "kept";
        const std::string before = DescribeState(value);
        ExpectFailure<QVDB::LogicExceptionImpl>([&] { value.SetWxDateTime(dateTime); },
                                                "Date::SetDate - Out of range");
        EXPECT_EQ(DescribeState(value), before);
    }
}

// Before 1970 and after 2037 wxWidgets applies the standard offset of the
// zone the process had when it first asked for it, so these dates are tried
// in the process's own zone only.
TEST(VariantDateTimeTest, RoundTripKeepsTheWholeCalendar) {
    const Timestamp cases[] = {
        Timestamp(1, 1, 1, 0, 0, 0, 0),         Timestamp(9999, 12, 31, 23, 59, 59, 0),
        Timestamp(1969, 12, 31, 23, 59, 59, 0), Timestamp(1970, 1, 1, 0, 0, 0, 0),
        Timestamp(1582, 10, 10, 12, 0, 0, 0),   Timestamp(2038, 7, 1, 12, 0, 0, 0),
        Timestamp(2024, 7, 1, 8, 0, 0, 0),
    };
    for (const auto& stamp : cases) ExpectLocalRoundTrip(stamp);
}

// The C library of Windows does not know the IANA names of time zones.
#if defined(__linux__)

namespace {

// Sets the process time zone for the life of the object.
class TimeZoneSetting {
public:
    explicit TimeZoneSetting(const char* zone) {
        if (const char* previous = std::getenv("TZ")) saved = previous, hadZone = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneSetting() {
        if (hadZone) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZoneSetting(const TimeZoneSetting&) = delete;
    TimeZoneSetting& operator=(const TimeZoneSetting&) = delete;

private:
    std::string saved;
    bool hadZone = false;
};

}  // namespace

// Under a time zone of its own each case shows that the parts are local: the
// same instant seen in UTC has another hour.
TEST(VariantDateTimeTest, PartsAreThoseOfTheLocalTimeZone) {
    const struct {
        const char* zone;
        Timestamp stamp;
        int utcHour;
    } cases[] = {
        {"Europe/Rome", Timestamp(2024, 3, 5, 12, 30, 45, 0), 11},
        {"Europe/Rome", Timestamp(2024, 7, 1, 8, 0, 0, 0), 6},
        {"America/New_York", Timestamp(2024, 7, 1, 8, 0, 0, 0), 12},
        {"UTC", Timestamp(2024, 7, 1, 8, 0, 0, 0), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.zone << " " << c.stamp.Month() << " " << c.stamp.Hours());
        const TimeZoneSetting setting(c.zone);
        const wxDateTime shown = TimestampVariant(c.stamp).GetAsWxDateTime();
        EXPECT_EQ(shown.GetHour(), c.stamp.Hours());
        EXPECT_EQ(shown.GetHour(wxDateTime::UTC), c.utcHour);

        Variant value;
        value.SetWxDateTime(
            wxDateTime(static_cast<wxDateTime::wxDateTime_t>(c.stamp.Day()),
                       static_cast<wxDateTime::Month>(c.stamp.Month() - 1), c.stamp.Year(),
                       static_cast<wxDateTime::wxDateTime_t>(c.stamp.Hours()),
                       static_cast<wxDateTime::wxDateTime_t>(c.stamp.Minutes()),
                       static_cast<wxDateTime::wxDateTime_t>(c.stamp.Seconds()), 678));
        EXPECT_EQ(DescribeValue(value), DescribeValue(TimestampVariant(c.stamp)));
    }
}

// Every time the local clock shows, a repeated one included, comes back with
// the same parts. These dates lie where wxWidgets asks the C library, which
// knows each zone's rules; see RoundTripKeepsTheWholeCalendar for the others.
TEST(VariantDateTimeTest, RoundTripKeepsEveryTimeTheLocalClockShows) {
    const Timestamp cases[] = {
        Timestamp(2024, 10, 27, 2, 30, 0, 0),  // repeated in Europe/Rome
        Timestamp(2024, 3, 31, 1, 59, 59, 0),  // the last second before Rome skips an hour
        Timestamp(2024, 3, 31, 3, 0, 0, 0),    // the first second after it
        Timestamp(2024, 11, 3, 1, 30, 0, 0),   // repeated in America/New_York
        Timestamp(1971, 1, 1, 0, 0, 0, 0),     Timestamp(2037, 12, 31, 23, 59, 59, 0),
        Timestamp(2000, 2, 29, 12, 30, 45, 0),
    };
    for (const char* zone : {"Europe/Rome", "UTC", "America/New_York"}) {
        const TimeZoneSetting setting(zone);
        for (const auto& stamp : cases) {
            SCOPED_TRACE(testing::Message() << zone);
            ExpectLocalRoundTrip(stamp);
        }
    }
}

// A time the local clock skips has no local date-time: it is refused rather
// than shown as another hour. Elsewhere the same value converts.
TEST(VariantDateTimeTest, TimeTheLocalClockSkipsIsRefused) {
    const struct {
        const char* zone;
        Timestamp stamp;
    } cases[] = {
        {"Europe/Rome", Timestamp(2024, 3, 31, 2, 0, 0, 0)},
        {"Europe/Rome", Timestamp(2024, 3, 31, 2, 30, 0, 0)},
        {"Europe/Rome", Timestamp(2024, 3, 31, 2, 59, 59, 0)},
        {"America/New_York", Timestamp(2024, 3, 10, 2, 30, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.stamp.GetTime());
        const Variant value = TimestampVariant(c.stamp);
        {
            const TimeZoneSetting setting(c.zone);
            ExpectFailure<std::runtime_error>([&] { value.GetAsWxDateTime(); },
                                              "Variant::GetAsWxDateTime() called for a time that "
                                              "the local time zone cannot show");
        }
        const TimeZoneSetting utc("UTC");
        EXPECT_EQ(value.GetAsWxDateTime().GetHour(), c.stamp.Hours());
    }
}

#endif

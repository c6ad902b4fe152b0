/*
 * Tests Date, Time and Timestamp through the counts they store: a day number whose day 0 is
 * 1899-12-31, and ten-thousandths of a second since midnight. Values go in as parts or as a count
 * and are read back both ways. Refused input must raise LogicExceptionImpl with the expected
 * message and leave the old value in place. A default Date holds the day number just below the
 * valid range: its parts cannot be read, and a Timestamp in that state cannot be copied.
 */
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "qvdb/datetime.h"
#include "qvdb/errors.h"
#include "tests/support/expect_failure.h"

using QVDB::Date;
using QVDB::LogicExceptionImpl;
using QVDB::Time;
using QVDB::Timestamp;

namespace {

const char* const SetDateMessage = "Date::SetDate - Out of range";
const char* const PartsMessage = "Time::SetTime - Invalid hour, minute, second values";
const char* const CountMessage = "Time::SetTime - Invalid time value";

// Gregorian rule carried back to year 1: 1900 fails on the century test, 2000 passes through the
// 400 test.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so the caller must have checked that it lies in 1 to 12.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

struct CalendarCase {
    int year, month, day;
    int32_t dayNumber;
    int decodedYear, decodedMonth, decodedDay;
};

}  // namespace

TEST(DateTest, CalendarDatesGiveTheirDayNumbersAndBack) {
    // Overflowing parts count on from the start of their month or year: in 2020, a leap year,
    // February 30 is one day past the 29th and gives March 1, month 13 is January 2021, and day 0
    // of March is February 29.
    const CalendarCase cases[] = {
        {1, 1, 1, -693594, 1, 1, 1},
        {9999, 12, 31, 2958464, 9999, 12, 31},
        {1899, 12, 31, 0, 1899, 12, 31},
        {1899, 12, 30, -1, 1899, 12, 30},
        {1900, 1, 1, 1, 1900, 1, 1},
        {1900, 3, 1, 60, 1900, 3, 1},  // 1900 is not a leap year
        {2000, 1, 1, 36525, 2000, 1, 1},
        {2000, 2, 29, 36584, 2000, 2, 29},
        {1970, 1, 1, 25568, 1970, 1, 1},
        // parts beyond their range roll over
        {2020, 2, 30, 43890, 2020, 3, 1},
        {2020, 13, 1, 44196, 2021, 1, 1},
        {2020, 0, 1, 43799, 2019, 12, 1},
        {2020, 3, 0, 43889, 2020, 2, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        Date date;
        date.SetDate(c.year, c.month, c.day);
        EXPECT_EQ(date.GetDate(), c.dayNumber);
        EXPECT_EQ(date.Year(), c.decodedYear);
        EXPECT_EQ(date.Month(), c.decodedMonth);
        EXPECT_EQ(date.Day(), c.decodedDay);
        int year = 0;
        int month = 0;
        int day = 0;
        date.GetDate(year, month, day);
        EXPECT_EQ(year, c.decodedYear);
        EXPECT_EQ(month, c.decodedMonth);
        EXPECT_EQ(day, c.decodedDay);
    }
}

TEST(DateTest, EveryValidDayNumberDecodesToARealDateThatEncodesBack) {
    Date date;
    Date encoded;
    // Walks all 3,652,059 days from 0001-01-01 to 9999-12-31; the ASSERT macros stop at the first
    // bad one instead of reporting each.
    for (int32_t dayNumber = Date::MinDay; dayNumber <= Date::MaxDay; ++dayNumber) {
        date.SetDate(dayNumber);
        const int year = date.Year();
        const int month = date.Month();
        const int day = date.Day();
        // The month test stands before DaysInMonth because && then keeps a bad month from indexing
        // outside its table.
        ASSERT_TRUE(year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= DaysInMonth(year, month))
            << dayNumber << ": " << year << "-" << month << "-" << day;
        encoded.SetDate(year, month, day);
        ASSERT_EQ(encoded.GetDate(), dayNumber);
    }
}

TEST(DateTest, OutOfRangeDatesAreRefusedAndLeaveTheValue) {
    // The range applies to the day that the parts add up to: 0-12-31 and 1-1-0 both mean the day
    // before MinDay, 9999-12-32 the day after MaxDay. The INT_MAX and INT_MIN rows must not wrap
    // round into a valid day.
    const std::function<void(Date&)> refused[] = {
        [](Date& d) { d.SetDate(10000, 1, 1); },
        [](Date& d) { d.SetDate(0, 12, 31); },
        [](Date& d) { d.SetDate(1, 1, 0); },
        [](Date& d) { d.SetDate(9999, 12, 32); },
        [](Date& d) { d.SetDate(INT_MAX, INT_MAX, INT_MAX); },
        [](Date& d) { d.SetDate(INT_MIN, INT_MIN, INT_MIN); },
        [](Date& d) { d.SetDate(Date::MinDay - 1); },
        [](Date& d) { d.SetDate(Date::MaxDay + 1); },
        [](Date& d) { d.SetDate(INT32_MIN); },
    };
    for (const auto& action : refused) {
        Date date;
        // A valid day, 2000-01-01, that differs from the null day, so a setter that reset the
        // object on failure would show.
        date.SetDate(36525);
        ExpectFailure<LogicExceptionImpl>([&] { action(date); }, SetDateMessage);
        EXPECT_EQ(date.GetDate(), 36525);
    }
}

TEST(DateTest, PartsOfAnInvalidDayNumberAreRefused) {
    const Date nullDate;
    // This is MinDay - 1, since 0001-01-01 has number -693594.
    EXPECT_EQ(nullDate.GetDate(), -693595);
    ExpectFailure<LogicExceptionImpl>([&] { nullDate.Year(); }, "Date::Year - Out of range");
    ExpectFailure<LogicExceptionImpl>([&] { nullDate.Month(); }, "Date::Month - Out of range");
    ExpectFailure<LogicExceptionImpl>([&] { nullDate.Day(); }, "Date::Day - Out of range");
    int year = 0;
    int month = 0;
    int day = 0;
    ExpectFailure<LogicExceptionImpl>([&] { nullDate.GetDate(year, month, day); },
                                      "Date::GetDate - Out of range");
}

TEST(TimeTest, PartsGiveTheCountAndBack) {
    struct Case {
        int hour, minute, second, tenThousandths;
        // (hour * 3600 + minute * 60 + second) * 10000 + tenThousandths; for 12:32:03.4567 that is
        // 45123 * 10000 + 4567 = 451234567.
        int32_t count;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {23, 59, 59, 9999, 863999999},
        {12, 32, 3, 4567, 451234567},
        {7, 8, 9, 12, 256890012},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Time time;
        time.SetTime(c.hour, c.minute, c.second, c.tenThousandths);
        EXPECT_EQ(time.GetTime(), c.count);
        EXPECT_EQ(time.Hours(), c.hour);
        EXPECT_EQ(time.Minutes(), c.minute);
        EXPECT_EQ(time.Seconds(), c.second);
        EXPECT_EQ(time.SubSeconds(), c.tenThousandths);
        Time fromCount;
        fromCount.SetTime(c.count);
        EXPECT_EQ(fromCount.GetTime(), c.count);
    }
}

// Unlike the parts of a date, those of a time do not roll over: 60 minutes is an error, not an
// hour. As a count, 864000000 is 24 hours and the first value past the range, 863999999 being the
// last valid one.
TEST(TimeTest, InvalidTimesAreRefusedAndLeaveTheValue) {
    struct Case {
        std::function<void(Time&)> action;
        const char* message;
    };
    const Case cases[] = {
        {[](Time& t) { t.SetTime(24, 0, 0, 0); }, PartsMessage},
        {[](Time& t) { t.SetTime(0, 60, 0, 0); }, PartsMessage},
        {[](Time& t) { t.SetTime(0, 0, 60, 0); }, PartsMessage},
        {[](Time& t) { t.SetTime(0, 0, 0, 10000); }, PartsMessage},
        {[](Time& t) { t.SetTime(-1, 0, 0, 0); }, PartsMessage},
        {[](Time& t) { t.SetTime(0, -1, 0, 0); }, PartsMessage},
        {[](Time& t) { t.SetTime(0, 0, -1, 0); }, PartsMessage},
        {[](Time& t) { t.SetTime(0, 0, 0, -1); }, PartsMessage},
        {[](Time& t) { t.SetTime(864000000); }, CountMessage},
        {[](Time& t) { t.SetTime(-1); }, CountMessage},
    };
    for (const auto& c : cases) {
        Time time;
        time.SetTime(451234567);
        ExpectFailure<LogicExceptionImpl>([&] { c.action(time); }, c.message);
        EXPECT_EQ(time.GetTime(), 451234567);
    }
}

TEST(TimestampTest, ConstructionSetsDateAndTime) {
    const Timestamp value(2024, 2, 29, 13, 14, 15, 1617);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    // 13:14:15 is second 47655 of the day, and 1617 ten-thousandths follow.
    EXPECT_EQ(value.GetTime(), 476551617);

    const Timestamp empty;
    EXPECT_EQ(empty.GetDate(), Date::NullDay);
    EXPECT_EQ(empty.GetTime(), 0);
}

TEST(TimestampTest, InvalidConstructionAndCopyAreRefused) {
    ExpectFailure<LogicExceptionImpl>([] { Timestamp(2024, 2, 29, 25, 0, 0, 0); }, PartsMessage);
    ExpectFailure<LogicExceptionImpl>([] { Timestamp(10000, 1, 1, 0, 0, 0, 0); }, SetDateMessage);
    const Timestamp empty;
    ExpectFailure<LogicExceptionImpl>([&] { Timestamp copy(empty); }, SetDateMessage);

    Timestamp target(2024, 3, 5, 7, 8, 9, 12);
    // The date is refused, and the time part must not have been taken over either: both still show
    // the earlier value.
    ExpectFailure<LogicExceptionImpl>([&] { target = empty; }, SetDateMessage);
    EXPECT_EQ(target.GetDate(), Timestamp(2024, 3, 5, 0, 0, 0, 0).GetDate());
    EXPECT_EQ(target.GetTime(), 256890012);
}

TEST(TimestampTest, ValidCopiesKeepBothParts) {
    // Lowest day with highest time, so that both range checks are met at their limits.
    const Timestamp source(1, 1, 1, 23, 59, 59, 9999);
    Timestamp copy(source);
    Timestamp assigned;
    assigned = source;
    for (Timestamp* value : {&copy, &assigned}) {
        EXPECT_EQ(value->GetDate(), Date::MinDay);
        EXPECT_EQ(value->GetTime(), Time::MaxCount);
    }
}

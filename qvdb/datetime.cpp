/*
 * Converts between calendar parts and the counts that Date and Time store: a day number and
 * ten-thousandths of a second. The setters check a value before storing it and throw
 * LogicExceptionImpl on a bad one, so a failed call leaves the object unchanged. Reading a date's
 * parts checks the stored day again before converting it. Timestamp builds and copies itself
 * through these same setters.
 */
#include "qvdb/datetime.h"

#include "fbclient/calendar.h"
#include "qvdb/errors.h"

namespace QVDB {

namespace {

// Takes 64 bits so that a computed day can be tested before it is narrowed to int32_t.
bool IsValidDay(int64_t dayNumber) {
    return dayNumber >= Date::MinDay && dayNumber <= Date::MaxDay;
}

using IBPP::CalendarDate;

CalendarDate CalendarDateOf(int32_t dayNumber) {
    return IBPP::CalendarDateOfEngineDay(int64_t{dayNumber} + Date::EngineDayOfDay0);
}

CalendarDate CheckedCalendarDate(int32_t dayNumber, const char* failureMessage) {
    if (!IsValidDay(dayNumber)) throw LogicExceptionImpl(failureMessage);
    return CalendarDateOf(dayNumber);
}

constexpr const char* SetDateFailure = "Date::SetDate - Out of range";

}  // namespace

void Date::SetDate(int32_t newDayNumber) {
    if (!IsValidDay(newDayNumber)) throw LogicExceptionImpl(SetDateFailure);
    dayNumber = newDayNumber;
}

// Parts beyond their normal range roll over: only the resulting day number is
// checked. The arithmetic is 64-bit so that any int arguments stay defined.
void Date::SetDate(int year, int month, int day) {
    int64_t y = year;
    int64_t m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    // 1 March 1900 gives 1 + 0 + 693500 + 475 - 19 + 4 - 693901 = 60.
    const int64_t n = day + (153 * m - 457) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 693901;
    if (!IsValidDay(n)) throw LogicExceptionImpl(SetDateFailure);
    dayNumber = static_cast<int32_t>(n);
}

void Date::GetDate(int& year, int& month, int& day) const {
    const CalendarDate date = CheckedCalendarDate(dayNumber, "Date::GetDate - Out of range");
    year = date.year;
    month = date.month;
    day = date.day;
}

int Date::Year() const {
    return CheckedCalendarDate(dayNumber, "Date::Year - Out of range").year;
}

int Date::Month() const {
    return CheckedCalendarDate(dayNumber, "Date::Month - Out of range").month;
}

int Date::Day() const {
    return CheckedCalendarDate(dayNumber, "Date::Day - Out of range").day;
}

void Time::SetTime(int32_t newCount) {
    if (newCount < 0 || newCount > MaxCount) {
        throw LogicExceptionImpl("Time::SetTime - Invalid time value");
    }
    count = newCount;
}

void Time::SetTime(int hour, int minute, int second, int tenThousandths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        tenThousandths < 0 || tenThousandths > 9999) {
        throw LogicExceptionImpl("Time::SetTime - Invalid hour, minute, second values");
    }
    // 12:30:00 gives 45000 seconds, stored as 450000000; the largest accepted parts give
    // 863999999, which fits in 32 bits.
    count = ((hour * 60 + minute) * 60 + second) * 10000 + tenThousandths;
}

Timestamp::Timestamp(int year, int month, int day, int hour, int minute, int second,
                     int tenThousandths) {
    // 30 February 1900 becomes 2 March here, whereas hour 24 is refused below.
    SetDate(year, month, day);
    SetTime(hour, minute, second, tenThousandths);
}

Timestamp::Timestamp(const Timestamp& other) : Date(), Time() {
    SetDate(other.GetDate());
    SetTime(other.GetTime());
}

// Checked through a copy first, so that a refused value leaves this one as it was.
Timestamp& Timestamp::operator=(const Timestamp& other) {
    const Timestamp checked(other);
    Date::operator=(checked);
    Time::operator=(checked);
    return *this;
}

}  // namespace QVDB

/*
 * Converts between calendar fields and the engine's timestamps, which hold a day number and a time
 * in ten-thousandths of a second. Decoding splits the time in one helper and ends in the Timestamp
 * constructor, so engine values pass the same range checks as values given by a caller. Encoding
 * goes through the client library by way of std::tm, with the fraction added afterwards.
 */
#include "fbclient/detail/timestamp.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace IBPP {

namespace {

// ISC_TIME counts ten-thousandths of a second since midnight.
constexpr ISC_TIME TicksPerSecond = 10000;

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The message is only composed for a part that is out of range: every
// timestamp column of every fetched row passes here.
void Require(bool condition, const char* part, int value) {
    if (!condition)
        throw LogicException("Timestamp::Timestamp",
                             std::string(part) + " out of range: " + std::to_string(value));
}

// For 452966789 the whole seconds are 45296, which give 12:34:56, and the remainder is 6789. A
// time of 864000000 or more gives hour 24 or above, which the constructor refuses.
Timestamp AtTimeOfDay(const CalendarDate& date, ISC_TIME time) {
    const ISC_TIME seconds = time / TicksPerSecond;
    return Timestamp(date.year, date.month, date.day, static_cast<int>(seconds / 3600),
                     static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                     static_cast<int>(time % TicksPerSecond));
}

}  // namespace

// The fields are stored first and checked afterwards; a failed check throws, so no object with an
// impossible date results.
Timestamp::Timestamp(int year, int month, int day, int hours, int minutes, int seconds,
                     int tenThousandths)
    : year(year),
      month(month),
      day(day),
      hours(hours),
      minutes(minutes),
      seconds(seconds),
      tenThousandths(tenThousandths) {
    // The engine stores years 1 to 9999.
    Require(year >= 1 && year <= 9999, "Year", year);
    Require(month >= 1 && month <= 12, "Month", month);
    // Needs the month check before it, since DaysInMonth does not check its index. 29 February
    // passes for 2024 and throws for 2023.
    Require(day >= 1 && day <= DaysInMonth(year, month), "Day", day);
    Require(hours >= 0 && hours <= 23, "Hours", hours);
    Require(minutes >= 0 && minutes <= 59, "Minutes", minutes);
    Require(seconds >= 0 && seconds <= 59, "Seconds", seconds);
    Require(tenThousandths >= 0 && tenThousandths <= 9999, "Ten-thousandths", tenThousandths);
}

void Timestamp::GetDate(int& year, int& month, int& day) const {
    year = this->year;
    month = this->month;
    day = this->day;
}

void Timestamp::GetTime(int& hours, int& minutes, int& seconds, int& tenThousandths) const {
    hours = this->hours;
    minutes = this->minutes;
    seconds = this->seconds;
    tenThousandths = this->tenThousandths;
}

ISC_TIMESTAMP ToEngineTimestamp(const Timestamp& value) {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    parts.tm_year = value.Year() - 1900;
    parts.tm_mon = value.Month() - 1;
    parts.tm_mday = value.Day();
    parts.tm_hour = value.Hours();
    parts.tm_min = value.Minutes();
    parts.tm_sec = value.Seconds();
    ISC_TIMESTAMP encoded{};
    isc_encode_timestamp(&parts, &encoded);
    // std::tm has no field for fractions of a second. At most 9999 is added to a whole second, so
    // it cannot carry into the next.
    encoded.timestamp_time += static_cast<ISC_TIME>(value.SubSeconds());
    return encoded;
}

Timestamp FromEngineTimestamp(const ISC_TIMESTAMP& value) {
    return AtTimeOfDay(CalendarDateOfEngineDay(value.timestamp_date), value.timestamp_time);
}

// Only the date of day is used; its own time of day is dropped.
Timestamp AtEngineTime(const Timestamp& day, ISC_TIME value) {
    return AtTimeOfDay({day.Year(), day.Month(), day.Day()}, value);
}

}  // namespace IBPP

#include "fbclient/timestamp.h"

#include <ctime>
#include <string>

namespace IBPP {

namespace {

// ISC_TIME counts ten-thousandths of a second since midnight.
constexpr ISC_TIME TicksPerSecond = 10000;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void Require(bool condition, const std::string& message) {
    if (!condition) throw LogicException("Timestamp::Timestamp", message);
}

}  // namespace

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
    Require(year >= 1 && year <= 9999, "Year out of range: " + std::to_string(year));
    Require(month >= 1 && month <= 12, "Month out of range: " + std::to_string(month));
    Require(day >= 1 && day <= DaysInMonth(year, month),
            "Day out of range: " + std::to_string(day));
    Require(hours >= 0 && hours <= 23, "Hours out of range: " + std::to_string(hours));
    Require(minutes >= 0 && minutes <= 59, "Minutes out of range: " + std::to_string(minutes));
    Require(seconds >= 0 && seconds <= 59, "Seconds out of range: " + std::to_string(seconds));
    Require(tenThousandths >= 0 && tenThousandths <= 9999,
            "Ten-thousandths out of range: " + std::to_string(tenThousandths));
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
    parts.tm_year = value.Year() - 1900;
    parts.tm_mon = value.Month() - 1;
    parts.tm_mday = value.Day();
    parts.tm_hour = value.Hours();
    parts.tm_min = value.Minutes();
    parts.tm_sec = value.Seconds();
    ISC_TIMESTAMP encoded{};
    isc_encode_timestamp(&parts, &encoded);
    encoded.timestamp_time += static_cast<ISC_TIME>(value.SubSeconds());
    return encoded;
}

Timestamp FromEngineTimestamp(const ISC_TIMESTAMP& value) {
    std::tm parts{};
    isc_decode_timestamp(&value, &parts);
    return Timestamp(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                     parts.tm_min, parts.tm_sec,
                     static_cast<int>(value.timestamp_time % TicksPerSecond));
}

Timestamp FromEngineDate(ISC_DATE value) {
    std::tm parts{};
    isc_decode_sql_date(&value, &parts);
    return Timestamp(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

}  // namespace IBPP

// Conversions between Timestamp and the engine's date and time encodings.
#pragma once

#include "fbclient/client_library.h"

#include <cstdint>

#include "fbclient/ibpp.h"

namespace IBPP {

struct CalendarDate {
    int year;
    int month;
    int day;
};

// The proleptic Gregorian date of a day number counted as the engine counts
// its dates, from 17 November 1858.
CalendarDate CalendarDateOfEngineDay(int64_t engineDay);

ISC_TIMESTAMP ToEngineTimestamp(const Timestamp& value);
Timestamp FromEngineTimestamp(const ISC_TIMESTAMP& value);
Timestamp FromEngineDate(ISC_DATE value);  // at midnight
// The date of day at the time of day of value.
Timestamp AtEngineTime(const Timestamp& day, ISC_TIME value);

}  // namespace IBPP

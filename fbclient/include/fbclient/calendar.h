// The engine's day numbers as calendar dates.
#pragma once

#include <cstdint>

namespace IBPP {

struct CalendarDate {
    int year;
    int month;
    int day;
};

// The proleptic Gregorian date of a day number counted as the engine counts
// its dates, from 17 November 1858.
CalendarDate CalendarDateOfEngineDay(int64_t engineDay);

}  // namespace IBPP

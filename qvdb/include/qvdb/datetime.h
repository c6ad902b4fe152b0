// Calendar values of the database layer, encoded as the engine encodes them:
// a day number counted from 31 December 1899 and a count of ten-thousandths
// of a second since midnight.
#pragma once

#include <cstdint>

namespace QVDB {

class Date {
public:
    static constexpr int32_t MinDay = -693594;  // 1 January 0001
    static constexpr int32_t MaxDay = 2958464;  // 31 December 9999
    static constexpr int32_t NullDay = MinDay - 1;
    // Day 0 here, 31 December 1899, in the engine's count of days, which
    // begins on 17 November 1858.
    static constexpr int32_t EngineDayOfDay0 = 15019;

    Date() = default;
    virtual ~Date() = default;

    void SetDate(int32_t dayNumber);
    void SetDate(int year, int month, int day);
    int32_t GetDate() const { return dayNumber; }
    // The three parts at once, for the price of one of them.
    void GetDate(int& year, int& month, int& day) const;
    int Year() const;
    int Month() const;
    int Day() const;

private:
    int32_t dayNumber = NullDay;
};

class Time {
public:
    static constexpr int32_t MaxCount = 863999999;  // 23:59:59.9999

    Time() = default;
    virtual ~Time() = default;

    void SetTime(int32_t count);
    void SetTime(int hour, int minute, int second, int tenThousandths);
    int32_t GetTime() const { return count; }
    int Hours() const { return count / 36000000; }
    int Minutes() const { return (count % 36000000) / 600000; }
    int Seconds() const { return (count % 600000) / 10000; }
    int SubSeconds() const { return count % 10000; }

private:
    int32_t count = 0;
};

class Timestamp : public Date, public Time {
public:
    Timestamp() = default;
    Timestamp(int year, int month, int day, int hour, int minute, int second, int tenThousandths);
    // A copy is checked like a new value: copying the null date fails.
    Timestamp(const Timestamp& other);
    Timestamp& operator=(const Timestamp& other);
};

}  // namespace QVDB

/*
 * Checks the date and time values without a database: the parts they keep, the parts they refuse,
 * and their decoding from the engine's encoding. The client library's own encode and decode
 * functions serve as the reference. They use std::tm, which counts years from 1900 and months from
 * 0, hence the offsets in the tests.
 */
#include <gtest/gtest.h>

#include <ibase.h>

#include <ctime>

#include "fbclient/detail/timestamp.h"
#include "fbclient/ibpp.h"

namespace {

TEST(Timestamp, KeepsItsParts) {
    const IBPP::Timestamp value(2024, 2, 29, 23, 59, 58, 9999);
    int year, month, day, hours, minutes, seconds, fraction;
    value.GetDate(year, month, day);
    value.GetTime(hours, minutes, seconds, fraction);
    EXPECT_EQ((std::vector<int>{year, month, day, hours, minutes, seconds, fraction}),
              (std::vector<int>{2024, 2, 29, 23, 59, 58, 9999}));
    // One number covers three accessors: 2024 * 10000 + 2 * 100 + 29 = 20240229.
    EXPECT_EQ(value.Year() * 10000 + value.Month() * 100 + value.Day(), 20240229);
    EXPECT_EQ(value.SubSeconds(), 9999);
}

TEST(Timestamp, RefusesPartsOutOfRange) {
    // Each row holds year, month, day, hours, minutes, seconds and fraction. In 2023-02-29 and
    // 2024-04-31 every part is within its general range, so only a check against the length of the
    // month refuses them.
    const int invalid[][7] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 10000},
        {2024, 1, 0, 0, 0, 0, -1},
    };
    for (const auto& p : invalid) {
        EXPECT_THROW(IBPP::Timestamp(p[0], p[1], p[2], p[3], p[4], p[5], p[6]),
                     IBPP::LogicException)
            << p[0] << "-" << p[1] << "-" << p[2] << " " << p[3] << ":" << p[4] << ":" << p[5]
            << "." << p[6];
    }
}

// Every day the engine can store, decoded as the client library decodes it.
TEST(Timestamp, DecodesEveryEngineDayAsTheClientLibrary) {
    std::tm first{};
    first.tm_year = 1 - 1900;
    first.tm_mday = 1;
    std::tm last{};
    last.tm_year = 9999 - 1900;
    last.tm_mon = 11;
    last.tm_mday = 31;
    ISC_DATE firstDay = 0, lastDay = 0;
    isc_encode_sql_date(&first, &firstDay);
    isc_encode_sql_date(&last, &lastDay);
    int mismatches = 0;
    // Stops after five mismatches, since one systematic error would otherwise report millions of
    // days.
    for (ISC_DATE day = firstDay; day <= lastDay && mismatches < 5; ++day) {
        std::tm expected{};
        isc_decode_sql_date(&day, &expected);
        const IBPP::CalendarDate date = IBPP::CalendarDateOfEngineDay(day);
        if (date.year != expected.tm_year + 1900 || date.month != expected.tm_mon + 1 ||
            date.day != expected.tm_mday) {
            ADD_FAILURE() << "engine day " << day << ": " << date.year << "-" << date.month << "-"
                          << date.day;
            ++mismatches;
        }
    }
    // 9999 * 365 days and 2499 - 99 + 24 = 2424 leap days. The check also guards the loop, which
    // would pass over a range that was too short.
    EXPECT_EQ(lastDay - firstDay + 1, 3652059);  // 9999 years of the Gregorian calendar
}

TEST(Timestamp, ReadsTheEngineEncoding) {
    ISC_TIMESTAMP value{};
    std::tm parts{};
    parts.tm_year = 2024 - 1900;
    parts.tm_mon = 1;
    parts.tm_mday = 29;
    parts.tm_hour = 23;
    parts.tm_min = 59;
    parts.tm_sec = 58;
    isc_encode_timestamp(&parts, &value);
    // std::tm has nothing below the second, so the fraction is added straight to the engine's
    // time, which counts ten-thousandths of a second.
    value.timestamp_time += 1234;
    const IBPP::Timestamp decoded = IBPP::FromEngineTimestamp(value);
    int year, month, day, hours, minutes, seconds, fraction;
    decoded.GetDate(year, month, day);
    decoded.GetTime(hours, minutes, seconds, fraction);
    EXPECT_EQ((std::vector<int>{year, month, day, hours, minutes, seconds, fraction}),
              (std::vector<int>{2024, 2, 29, 23, 59, 58, 1234}));
}

}  // namespace

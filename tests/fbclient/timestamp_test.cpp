#include <gtest/gtest.h>

#include "fbclient/ibpp.h"

namespace {

TEST(Timestamp, KeepsItsParts) {
    const IBPP::Timestamp value(2024, 2, 29, 23, 59, 58, 9999);
    int year, month, day, hours, minutes, seconds, fraction;
    value.GetDate(year, month, day);
    value.GetTime(hours, minutes, seconds, fraction);
    EXPECT_EQ((std::vector<int>{year, month, day, hours, minutes, seconds, fraction}),
              (std::vector<int>{2024, 2, 29, 23, 59, 58, 9999}));
    EXPECT_EQ(value.Year() * 10000 + value.Month() * 100 + value.Day(), 20240229);
    EXPECT_EQ(value.SubSeconds(), 9999);
}

TEST(Timestamp, RefusesPartsOutOfRange) {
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

}  // namespace

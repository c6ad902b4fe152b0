// Checks of a column of the current row, written as values so that tables of
// cases can hold them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fbclient/ibpp.h"

using ColumnCheck = std::function<void(IBPP::IStatement&, int column)>;

// Reading the column as T gives expected.
template <class T>
ColumnCheck Reads(T expected) {
    return [expected](IBPP::IStatement& st, int column) {
        T value{};
        EXPECT_FALSE(st.Get(column, value));
        EXPECT_EQ(value, expected);
    };
}

inline std::vector<int> PartsOf(const IBPP::Timestamp& value) {
    return {value.Year(),    value.Month(),   value.Day(),       value.Hours(),
            value.Minutes(), value.Seconds(), value.SubSeconds()};
}

inline ColumnCheck ReadsTimestamp(const IBPP::Timestamp& expected) {
    return [expected](IBPP::IStatement& st, int column) {
        IBPP::Timestamp value;
        EXPECT_FALSE(st.Get(column, value));
        EXPECT_EQ(PartsOf(value), PartsOf(expected));
    };
}

// The engine's own count of days and ten-thousandths of a second.
inline ColumnCheck ReadsEngineTimestamp(int32_t day, uint32_t time) {
    return [day, time](IBPP::IStatement& st, int column) {
        IBPP::EngineTimestamp value;
        EXPECT_FALSE(st.Get(column, value));
        EXPECT_EQ(std::vector<int64_t>({value.day, value.time}), std::vector<int64_t>({day, time}));
    };
}

// Reading the column as T is refused with a LogicException.
template <class T>
ColumnCheck Refuses() {
    return [](IBPP::IStatement& st, int column) {
        T value{};
        EXPECT_THROW(st.Get(column, value), IBPP::LogicException);
    };
}

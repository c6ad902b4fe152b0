// Checks of a column of the current row, written as values so that tables of
// cases can hold them.
#pragma once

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

// Reading the column as T is refused with a LogicException.
template <class T>
ColumnCheck Refuses() {
    return [](IBPP::IStatement& st, int column) {
        T value{};
        EXPECT_THROW(st.Get(column, value), IBPP::LogicException);
    };
}

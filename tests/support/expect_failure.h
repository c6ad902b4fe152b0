// Checks that an action throws exactly the given exception type with exactly
// the given text.
#pragma once

#include <exception>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

template <typename Expected, typename Action>
void ExpectFailure(Action action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "nothing thrown, expected: " << message;
    } catch (const std::exception& error) {
        EXPECT_EQ(typeid(error), typeid(Expected)) << "thrown: " << typeid(error).name();
        EXPECT_EQ(error.what(), message);
    }
}

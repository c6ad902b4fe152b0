// Checks of the exceptions the database layer raises: exact type and text, or
// the category and text of a data error.
#pragma once

#include <exception>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "fbclient/ibpp.h"
#include "qvdb/errors.h"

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

// The data error the action raises; a default (empty) one when it raises none.
template <typename Action>
CDataErrorException CatchDataError(Action action) {
    try {
        action();
    } catch (const CDataErrorException& error) {
        return error;
    }
    ADD_FAILURE() << "no data error raised";
    return CDataErrorException(IBPP::LogicException("", ""), "");
}

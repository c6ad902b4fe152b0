// Catches the data error an action raises, to check its category and text.
#pragma once

#include <gtest/gtest.h>

#include "fbclient/ibpp.h"
#include "qvdb/errors.h"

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

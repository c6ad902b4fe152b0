// Turns the client library's exceptions into CDataErrorException where SQL is
// prepared, bound and run, so that callers of the database layer never need a
// client-library type. Every other exception passes unchanged.
#pragma once

#include <string>
#include <utility>

#include "fbclient/ibpp.h"
#include "qvdb/errors.h"

namespace QVDB {

// Runs action. An engine error becomes a data error with the engine's
// category; misuse detected by the client library becomes a detGeneric data
// error. beforeRethrow runs first in both cases (a rollback, for example).
template <typename Action, typename BeforeRethrow>
auto WrapClientErrors(Action&& action, BeforeRethrow&& beforeRethrow) -> decltype(action()) {
    try {
        return std::forward<Action>(action)();
    } catch (const IBPP::SQLException& error) {
        beforeRethrow();
        throw CDataErrorException(error);
    } catch (const IBPP::LogicException& error) {
        beforeRethrow();
        throw CDataErrorException(error, std::string());
    }
}

template <typename Action>
auto WrapClientErrors(Action&& action) -> decltype(action()) {
    return WrapClientErrors(std::forward<Action>(action), [] {});
}

// For a column looked up by name: the lookup raises no engine errors, and a
// missing column is reported with the name that was asked for.
template <typename Action>
auto WrapColumnLookup(Action&& action, const std::string& columnName) -> decltype(action()) {
    try {
        return std::forward<Action>(action)();
    } catch (const IBPP::LogicException& error) {
        throw CDataErrorException(error, "column name: " + columnName,
                                  ClientFailure::MissingColumn);
    }
}

}  // namespace QVDB

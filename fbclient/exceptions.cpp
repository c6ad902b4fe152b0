/*
 * Builds the exception objects from finished texts and codes. Each derived constructor hands
 * origin and message to Exception, which keeps them for what() and Origin(), and adds just its own
 * fields.
 */
#include <utility>

#include "fbclient/ibpp.h"

namespace IBPP {

// Takes both strings by value and moves them into the members; in the initializers the names in
// parentheses are the parameters.
Exception::Exception(std::string origin, std::string message)
    : origin(std::move(origin)), message(std::move(message)) {}

// An empty engineCodes becomes a list holding engineCode, so EngineCodes() has at least one entry:
// 335544665 alone gives {335544665}. A list that is given is kept as it is, without checking that
// it starts with engineCode.
SQLException::SQLException(const std::string& origin, const std::string& message,
                           int32_t engineCode, int32_t sqlCode, std::vector<int32_t> engineCodes,
                           int32_t systemErrorCode)
    : Exception(origin, message),
      engineCode(engineCode),
      sqlCode(sqlCode),
      engineCodes(engineCodes.empty() ? std::vector<int32_t>{engineCode} : std::move(engineCodes)),
      systemErrorCode(systemErrorCode) {}

LogicException::LogicException(const std::string& origin, const std::string& message)
    : Exception(origin, message) {}

// A handler for LogicException catches this too, so one that needs OtherWordSize() must come
// before it.
ClientLibraryException::ClientLibraryException(const std::string& origin,
                                               const std::string& message, bool otherWordSize)
    : LogicException(origin, message), otherWordSize(otherWordSize) {}

}  // namespace IBPP

// The database layer's own exceptions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace IBPP {
class Exception;
class SQLException;
}  // namespace IBPP

// Category of a database failure, taken from the engine's error code.
enum DataErrorType : int32_t {
    detGeneric = 0,
    detDuplicateKey = 1,
    detForeignKey = 2,
    detCheckConstraint = 3,
    detUserException = 4,
    detConnection = 5,
    detIOError = 6,
    detLogin = 7,
};

// A failure of the client library, turned into one type that callers can
// handle without knowing the client library.
class CDataErrorException : public std::runtime_error {
public:
    // Any client-library exception; the category is detGeneric.
    CDataErrorException(const IBPP::Exception& error, const std::string& additionalInfo);
    // An engine error; the category comes from its engine code.
    explicit CDataErrorException(const IBPP::SQLException& error);
    CDataErrorException(const CDataErrorException&) = default;

    DataErrorType GetErrorType() const noexcept { return errorType; }
    // The engine's code of an engine error (the first of its status vector);
    // 0 for an error made from any client-library exception, like the
    // category.
    int32_t EngineCode() const noexcept { return engineCode; }

    static DataErrorType CategoryOf(int32_t engineCode) noexcept;

private:
    DataErrorType errorType;
    int32_t engineCode = 0;
};

namespace QVDB {

// Raised by the range checks of dates and times.
class LogicExceptionImpl : public std::out_of_range {
public:
    explicit LogicExceptionImpl(const std::string& message) : std::out_of_range(message) {}
    LogicExceptionImpl(const LogicExceptionImpl&) = default;
};

}  // namespace QVDB

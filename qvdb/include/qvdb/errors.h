// The database layer's own exceptions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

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

// What a failure that the engine did not report was about.
enum class ClientFailure {
    None,                    // an engine error, or misuse of the client interface
    LibraryUnavailable,      // the client library could not be loaded
    LibraryOfOtherWordSize,  // the one found is of the other word size (64-bit on 32-bit Windows)
    MissingColumn,           // a column looked up by name is not in the result
};

// A failure of the client library, turned into one type that callers can
// handle without knowing the client library.
class CDataErrorException : public std::runtime_error {
public:
    // Any client-library exception; the category is detGeneric.
    CDataErrorException(const IBPP::Exception& error, const std::string& additionalInfo,
                        ClientFailure failure = ClientFailure::None);
    // An engine error; the category comes from its engine code.
    explicit CDataErrorException(const IBPP::SQLException& error);
    CDataErrorException(const CDataErrorException&) = default;

    DataErrorType GetErrorType() const noexcept { return errorType; }
    // The engine's code of an engine error (the first of its status vector);
    // 0 for an error made from any client-library exception, like the
    // category.
    int32_t EngineCode() const noexcept { return engineCode; }
    // Every engine code of the status vector, the first included (empty
    // when the engine reported nothing), and the operating system's error
    // number it carries (0 when none): IBPP::SQLException.
    const std::vector<int32_t>& EngineCodes() const noexcept { return engineCodes; }
    // Whether the status vector holds the code anywhere: the first code says
    // what kind of error it is, those after it say more (which limit a value
    // passed, which key is duplicated).
    bool HasEngineCode(int32_t code) const noexcept;
    int32_t SystemErrorCode() const noexcept { return systemErrorCode; }
    ClientFailure GetClientFailure() const noexcept { return clientFailure; }

    static DataErrorType CategoryOf(int32_t engineCode) noexcept;

private:
    DataErrorType errorType;
    int32_t engineCode = 0;
    std::vector<int32_t> engineCodes;
    int32_t systemErrorCode = 0;
    ClientFailure clientFailure = ClientFailure::None;
};

namespace QVDB {

// Raised by the range checks of dates and times.
class LogicExceptionImpl : public std::out_of_range {
public:
    explicit LogicExceptionImpl(const std::string& message) : std::out_of_range(message) {}
    LogicExceptionImpl(const LogicExceptionImpl&) = default;
};

}  // namespace QVDB

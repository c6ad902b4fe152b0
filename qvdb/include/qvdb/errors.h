// The database layer's own exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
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
    None,                // an engine error, or misuse of the client interface
    LibraryUnavailable,  // the client library could not be loaded
    MissingColumn,       // a column looked up by name is not in the result
};

// What a failure means for the program, read once from the engine's codes,
// the operating system's error number and the program's own failures, so
// that no caller reads codes.
enum class ErrorKind {
    Other,
    // Opening or writing an archive's file.
    ArchiveInUse,        // another program holds the file
    NotAnArchive,        // the file is no Firebird database (or only a piece of one)
    EmptyFile,           // the file holds no byte at all
    Damaged,             // the engine finds the database's structure broken
    OtherOnDiskVersion,  // written by a Firebird of another on-disk structure
    NoRights,            // the user may not read or write the database's tables
    ReadOnlyFile,        // the file cannot be written (read-only, no permission)
    DiskFull,
    DiskWriteError,  // the disk failed to write (EIO)
    Unavailable,     // no engine to reach, or the network failed
    LoginRefused,
    LibraryUnavailable,      // the client library could not be loaded
    LibraryOfOtherWordSize,  // the one found is of the other word size (64-bit on 32-bit Windows)
    // What the program expects the database to have.
    MissingTable,
    MissingColumn,
    MissingGenerator,
    // A value its column cannot hold.
    TextTooLong,
    NumberOutOfRange,
    ValueOutOfRange,  // an arithmetic overflow the engine tells no more of
    CharacterNotInSet,
    MalformedText,
    DateOutOfRange,
    WrongForm,  // a value that does not convert to the column's type
    // A rule of the row's table.
    MissingValue,  // NOT NULL
    ColumnRule,    // the CHECK of a column's domain
    DuplicateKey,
    MissingReferencedRow,  // a foreign key whose target is not there
    ReferenceRefused,      // any other foreign-key refusal
    CheckRule,
    Trigger,  // an exception raised by a trigger or procedure
};

// What the engine told of a failure beside its kind; empty where it told
// nothing. Names are as the engine writes them, without quotes.
struct ErrorDetails {
    std::string table;       // of the constraint or the validated column
    std::string column;      // a validated column, a missing one
    std::string constraint;  // a key's, foreign key's or CHECK's name
    std::string keyValue;    // the key as the engine writes it: ("ID" = 5)
    // ... and its columns with their values, as the engine writes them
    // (texts between apostrophes): {"ID", "5"}
    std::vector<std::pair<std::string, std::string>> key;
    std::string value;       // a validated column's value; "*** null ***" for NULL
    std::string trigger;     // where an exception was raised, a CHECK checked
    std::string message;     // a user exception's own message
    std::string access;      // refused access: "SELECT", "read-write", ...
    std::string objectType;  // ... on "TABLE", "database", ...
    std::string object;      // ... and its name; a user exception's name
    std::string missing;     // a missing table's or generator's name
    std::optional<int64_t> expectedLength, actualLength;  // of a text too long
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
    // An engine error met while attaching the database file at path (UTF-8):
    // a file the engine cannot even read a header from is no archive.
    CDataErrorException(const IBPP::SQLException& error, const std::string& attachedPath);
    CDataErrorException(const CDataErrorException&) = default;

    ErrorKind Kind() const noexcept { return kind; }
    const ErrorDetails& Details() const noexcept { return details; }
    // Whether the row written is refused for itself alone: a value its
    // column cannot hold, or a rule of its table.
    bool RefusesValue() const noexcept;
    bool RefusesRow() const noexcept;

    DataErrorType GetErrorType() const noexcept { return errorType; }
    // The engine's code of an engine error (the first of its status vector);
    // 0 for an error made from any client-library exception, like the
    // category.
    int32_t EngineCode() const noexcept { return engineCode; }
    // Every engine code of the status vector, the first included (empty
    // when the engine reported nothing), as IBPP::SQLException has them:
    // for whoever supports the user. The program itself asks Kind().
    const std::vector<int32_t>& EngineCodes() const noexcept { return engineCodes; }

    static DataErrorType CategoryOf(int32_t engineCode) noexcept;

private:
    DataErrorType errorType;
    int32_t engineCode = 0;
    std::vector<int32_t> engineCodes;
    ErrorKind kind = ErrorKind::Other;
    ErrorDetails details;
};

namespace QVDB {

// Raised by the range checks of dates and times.
class LogicExceptionImpl : public std::out_of_range {
public:
    explicit LogicExceptionImpl(const std::string& message) : std::out_of_range(message) {}
    LogicExceptionImpl(const LogicExceptionImpl&) = default;
};

}  // namespace QVDB

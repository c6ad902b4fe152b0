// The program's client interface to Firebird: databases, transactions,
// statements, blobs and the service manager, with the exceptions that report
// their failures. Every object is reached through a reference-counted handle
// (std::shared_ptr); the last handle releases the engine resource: a started
// transaction is rolled back and an attached database is detached.
//
// This header names no Firebird type: only the implementation files of this
// folder include the client library's headers.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace IBPP {

// ---------------------------------------------------------------------------
// Exceptions

// Common base: what() is the complete message, Origin() the failing operation
// (for example "Statement::Execute").
class Exception : public std::exception {
public:
    const char* what() const noexcept override { return message.c_str(); }
    const std::string& Origin() const noexcept { return origin; }
    const std::string& ErrorMessage() const noexcept { return message; }

protected:
    Exception(std::string origin, std::string message);

private:
    std::string origin;
    std::string message;
};

// An error reported by the engine. EngineCode() is the first status code of
// the status vector (for example 335544665 for a unique key violation),
// SqlCode() the SQLCODE the engine derives from it. EngineCodes() are all the
// engine codes of the vector in their order (the first, then the codes that
// say more: an I/O error, then what the operating system answered), and
// SystemErrorCode() the operating system's own error number that the vector
// carries (errno, or on Windows the GetLastError code), 0 when it has none.
// EngineArguments() holds, for each of EngineCodes(), the arguments the
// engine gave it (a constraint's name, a column, a length), numbers written
// in decimal: what the message says, without having to read the message.
class SQLException : public Exception {
public:
    using Arguments = std::vector<std::string>;

    // engineCodes empty: the first code alone. engineArguments shorter than
    // engineCodes: the codes past its end have no arguments.
    SQLException(const std::string& origin, const std::string& message, int32_t engineCode,
                 int32_t sqlCode, std::vector<int32_t> engineCodes = {},
                 int32_t systemErrorCode = 0, std::vector<Arguments> engineArguments = {});
    int32_t EngineCode() const noexcept { return engineCode; }
    int32_t SqlCode() const noexcept { return sqlCode; }
    const std::vector<int32_t>& EngineCodes() const noexcept { return engineCodes; }
    const std::vector<Arguments>& EngineArguments() const noexcept { return engineArguments; }
    int32_t SystemErrorCode() const noexcept { return systemErrorCode; }

private:
    int32_t engineCode;
    int32_t sqlCode;
    std::vector<int32_t> engineCodes;
    int32_t systemErrorCode;
    std::vector<Arguments> engineArguments;
};

// Misuse detected by the client interface itself (a missing parameter, a
// column that does not exist, an object that is not attached, ...).
class LogicException : public Exception {
public:
    LogicException(const std::string& origin, const std::string& message);
};

// The client library could not be loaded, or lacks a function the interface
// calls: nothing can reach the engine on this machine. OtherWordSize(): a
// library was found that is of the other word size (on Windows, a 64-bit
// DLL for this 32-bit program: the system's error 193, ERROR_BAD_EXE_FORMAT).
class ClientLibraryException : public LogicException {
public:
    ClientLibraryException(const std::string& origin, const std::string& message,
                           bool otherWordSize = false);
    bool OtherWordSize() const noexcept { return otherWordSize; }

private:
    bool otherWordSize;
};

// ---------------------------------------------------------------------------
// Values

// A date and time as the engine stores it: year, month, day, hours, minutes,
// seconds and ten-thousandths of a second.
class Timestamp {
public:
    Timestamp() = default;
    Timestamp(int year, int month, int day, int hours = 0, int minutes = 0, int seconds = 0,
              int tenThousandths = 0);
    void GetDate(int& year, int& month, int& day) const;
    void GetTime(int& hours, int& minutes, int& seconds, int& tenThousandths) const;
    int Year() const { return year; }
    int Month() const { return month; }
    int Day() const { return day; }
    int Hours() const { return hours; }
    int Minutes() const { return minutes; }
    int Seconds() const { return seconds; }
    int SubSeconds() const { return tenThousandths; }

private:
    int year = 1900, month = 1, day = 1;
    int hours = 0, minutes = 0, seconds = 0, tenThousandths = 0;
};

// A timestamp as the engine counts it: days since 17 November 1858 and
// ten-thousandths of a second since midnight. Read and bound so, a value
// needs no calendar on its way; the caller keeps it within the days and the
// time of day the engine stores (years 1 to 9999).
struct EngineTimestamp {
    int32_t day = 0;
    uint32_t time = 0;
};

// ---------------------------------------------------------------------------
// Enumerations

enum TAM { amWrite, amRead };                                             // transaction access mode
enum TIL { ilConcurrency, ilReadDirty, ilReadCommitted, ilConsistency };  // isolation
enum TLR { lrWait, lrNoWait };                                            // lock resolution
enum TFF { tfNone = 0 };  // further transaction flags

// Character sets as the engine numbers them: the character set of a text
// column is its ColumnSubtype.
enum CharacterSetId { csNone = 0, csOctets = 1, csUnicodeFss = 3, csUtf8 = 4 };

// The most bytes one character of a character set takes: 1 for NONE, OCTETS
// and the sets of one byte a character.
int CharacterSetBytes(int characterSet);

// Column and parameter data types.
enum SDT {
    sdArray,
    sdBlob,
    sdDate,
    sdTime,
    sdTimestamp,
    sdString,
    sdSmallint,
    sdInteger,
    sdLargeint,
    sdFloat,
    sdDouble
};

// Statement types as the engine reports them after a prepare.
enum STT {
    stUnknown,
    stUnsupported,
    stSelect,
    stInsert,
    stUpdate,
    stDelete,
    stDDL,
    stExecProcedure,
    stSelectUpdate,
    stSetGenerator,
    stSavePoint
};

// ---------------------------------------------------------------------------
// Objects

class IDatabase;
class ITransaction;
class IStatement;
class IBlob;
class IService;

using Database = std::shared_ptr<IDatabase>;
using Transaction = std::shared_ptr<ITransaction>;
using Statement = std::shared_ptr<IStatement>;
using Blob = std::shared_ptr<IBlob>;
using Service = std::shared_ptr<IService>;

class IDatabase {
public:
    virtual ~IDatabase() = default;
    // server empty: the database file is opened by the embedded engine.
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool Connected() const = 0;
    virtual const std::string& ServerName() const = 0;
    virtual const std::string& DatabaseName() const = 0;
    virtual const std::string& Username() const = 0;
    virtual const std::string& UserPassword() const = 0;
    virtual const std::string& RoleName() const = 0;
    virtual const std::string& CharSet() const = 0;
};

class ITransaction {
public:
    virtual ~ITransaction() = default;
    virtual void Start() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool Started() const = 0;
};

class IStatement {
public:
    virtual ~IStatement() = default;

    virtual void Prepare(const std::string& sql) = 0;
    virtual void Execute(const std::string& sql) = 0;  // prepare and execute at once
    virtual void Execute() = 0;                        // the prepared statement
    virtual bool Fetch() = 0;                          // false when no row came
    virtual void Close() = 0;
    virtual STT Type() const = 0;

    // Parameters, numbered from 1.
    virtual int Parameters() const = 0;
    virtual void SetNull(int param) = 0;
    virtual void Set(int param, const std::string& value) = 0;
    // A text whose bytes are in the given character set (CharacterSetId),
    // which the engine converts to the parameter's own type.
    virtual void Set(int param, const std::string& value, int characterSet) = 0;
    virtual void Set(int param, int16_t value) = 0;
    virtual void Set(int param, int32_t value) = 0;
    virtual void Set(int param, int64_t value) = 0;
    virtual void Set(int param, float value) = 0;
    virtual void Set(int param, double value) = 0;
    virtual void Set(int param, const Timestamp& value) = 0;
    virtual void Set(int param, const EngineTimestamp& value) = 0;  // as a TIMESTAMP
    virtual void Set(int param, const Blob& value) = 0;

    // Columns of the result, numbered from 1.
    virtual int Columns() const = 0;
    virtual const char* ColumnName(int column) const = 0;
    virtual const char* ColumnAlias(int column) const = 0;
    virtual int ColumnNum(const std::string& name) const = 0;  // LogicException if absent
    // LogicException for an engine type that the interface cannot read.
    virtual SDT ColumnType(int column) const = 0;
    // A text column: its character set (CharacterSetId) as its values arrive,
    // which is the attachment's character set unless the column's is NONE
    // or OCTETS. A blob column: its sub-type. Otherwise 0.
    virtual int ColumnSubtype(int column) const = 0;
    // The bytes a value of the column takes as it arrives: for a text column,
    // its length in characters times CharacterSetBytes of ColumnSubtype.
    virtual int ColumnSize(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    // Each Get returns true for NULL and leaves the target unchanged then.
    // A TIME column read into a Timestamp sets its time of day and keeps the
    // date it held.
    virtual bool Get(int column, std::string& value) const = 0;
    virtual bool Get(int column, int16_t& value) const = 0;
    virtual bool Get(int column, int32_t& value) const = 0;
    virtual bool Get(int column, int64_t& value) const = 0;
    virtual bool Get(int column, float& value) const = 0;
    virtual bool Get(int column, double& value) const = 0;
    virtual bool Get(int column, Timestamp& value) const = 0;
    // A TIMESTAMP column, or a DATE one at midnight.
    virtual bool Get(int column, EngineTimestamp& value) const = 0;
    virtual bool Get(int column, Blob& value) const = 0;  // loads the blob id into value
};

class IBlob {
public:
    virtual ~IBlob() = default;
    virtual void Create() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Info(int* totalSize, int* largestSegment, int* segments) = 0;
    virtual int Read(void* buffer, int size) = 0;  // bytes read, 0 at the end
    virtual void Write(const void* buffer, int size) = 0;
};

enum BRF { brNone = 0 };  // backup option flags

class IService {
public:
    virtual ~IService() = default;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool Connected() const = 0;
    virtual void StartBackup(const std::string& databaseFile, const std::string& backupFile,
                             BRF flags = brNone) = 0;
    virtual void Wait() = 0;  // until the running service task has finished
};

// ---------------------------------------------------------------------------
// Factories

// database: the file path, in UTF-8 on Windows (the client library is told
// so: the ANSI code page cannot hold every folder name), in the file
// system's own bytes elsewhere.
Database DatabaseFactory(const std::string& server, const std::string& database,
                         const std::string& user, const std::string& password,
                         const std::string& role, const std::string& charset,
                         const std::string& createParameters);
Transaction TransactionFactory(const Database& database, TAM access = amWrite,
                               TIL isolation = ilConcurrency, TLR lockResolution = lrWait,
                               TFF flags = tfNone);
Statement StatementFactory(const Database& database, const Transaction& transaction);
Blob BlobFactory(const Database& database, const Transaction& transaction);
Service ServiceFactory(const std::string& server, const std::string& user,
                       const std::string& password);

}  // namespace IBPP

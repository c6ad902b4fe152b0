// The abstract connection to one database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvdb/parameters.h"
#include "qvdb/recordset_type.h"

namespace QVDB {

// Lets callers connect, run statements, read single values and create recordsets without depending
// on a particular engine. Every operation is pure virtual, so a concrete connection such as
// DatabaseFirebird must supply them all.
class RecordsetBase;
class Variant;

class DatabaseBase {
public:
    // Virtual, so that deleting a connection through a DatabaseBase pointer also runs the derived
    // destructor.
    virtual ~DatabaseBase() = default;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // RecordsetBase is only forward-declared here, so callers need its own header to use the
    // result.
    virtual std::shared_ptr<RecordsetBase> CreateRecordset(RecordsetType kind) = 0;
    virtual std::string ConvertToSQLString(const Variant& value) = 0;
    virtual void Execute(const std::string& sql, ParametersPtr parameters) = 0;
    virtual void Execute(const std::string& sql) = 0;
    virtual int32_t ExecuteScalarLong(const std::string& sql, ParametersPtr parameters) = 0;
    virtual int32_t ExecuteScalarLong(const std::string& sql) = 0;
    virtual std::string ExecuteScalarString(const std::string& sql, ParametersPtr parameters) = 0;
    virtual std::string ExecuteScalarString(const std::string& sql) = 0;
    virtual void UpdateTableStatistics(const std::vector<std::string>& tableNames) = 0;
    virtual void UpdateIndexStatistics() = 0;
    virtual void Backup(const std::string& backupFile) = 0;
};

}  // namespace QVDB

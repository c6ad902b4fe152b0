// The statement interface a recordset does its database work through: it runs
// the query, keeps the cursor, reads column values into Variants and writes
// rows back through generated statements.
#pragma once

#include <optional>
#include <string>

#include "qvdb/parameters.h"
#include "qvdb/recordset_type.h"
#include "qvdb/text_capacity.h"
#include "qvdb/variant.h"

namespace QVDB {

// A row array holds exactly ColumnCount() Variants in result-column order.
class DbInterfaceBase {
public:
    virtual ~DbInterfaceBase() = default;
    virtual void Open(RecordsetType kind, const std::string& sql, const ParametersPtr& parameters,
                      const std::string& tableName, const std::string& primaryKeyName) = 0;
    virtual void Close() = 0;
    virtual bool MoveNext() = 0;  // true when the end of data has been reached
    // The value of the current row's column at 0-based index, or of that
    // name, in a buffer that the next read overwrites.
    virtual Variant& FieldAt(int index) = 0;
    // The same value read into a Variant of the caller's.
    virtual void ReadFieldAt(int index, Variant& target) = 0;
    Variant& Field(const std::string& name) { return FieldAt(ColumnIndex(name)); }
    virtual int ColumnIndex(const std::string& name) = 0;  // 0-based
    // What a text column of the result holds; none for a column of another
    // type.
    virtual std::optional<TextCapacity> ColumnTextCapacity(const std::string& name) = 0;
    virtual bool IsEOF() = 0;
    virtual bool IsBOF() = 0;
    virtual bool IsOpened() = 0;
    virtual int ColumnCount() = 0;
    virtual void ReadRow(Variant* row) = 0;
    // The INSERT of the row's shape, with its "?" markers.
    virtual std::string BuildInsertStatement(Variant* row) = 0;
    virtual std::string BuildUpdateStatement(Variant* row) = 0;
    virtual void InsertRow(Variant* row) = 0;
    virtual void UpdateRow(Variant* row) = 0;
    virtual void DeleteRow(Variant* row) = 0;
    // Gives the value to a variable of the type of the editable table's
    // column of that name, by the very parameter that an INSERT of it would
    // bind, and writes nothing: raises the engine's refusal as a
    // CDataErrorException.
    virtual void CheckColumnValue(const std::string& name, const Variant& value) = 0;
};

}  // namespace QVDB

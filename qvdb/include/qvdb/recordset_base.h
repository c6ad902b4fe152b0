// The contract of every recordset kind. Operations a kind does not support
// fail with std::logic_error "Undefined method for this object".
#pragma once

#include <optional>
#include <string>

#include "qvdb/parameters.h"
#include "qvdb/text_capacity.h"
#include "qvdb/variant.h"

namespace QVDB {

class RecordsetBase {
public:
    virtual ~RecordsetBase() = default;
    virtual void Open(const std::string& sql, ParametersPtr parameters,
                      const std::string& tableName, const std::string& primaryKeyName) = 0;
    virtual void Open(const std::string& sql, const std::string& tableName,
                      const std::string& primaryKeyName) = 0;
    virtual void Close() = 0;
    virtual bool IsEOF() = 0;
    virtual bool IsBOF() = 0;
    virtual bool IsEmpty() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveAbsolute(int position) = 0;
    virtual int GetAbsolutePosition() = 0;
    virtual void SaveAbsolutePosition() = 0;
    virtual void RestoreAbsolutePosition() = 0;
    virtual int GetCachedRowCount() = 0;
    virtual bool IsFullyFetched() = 0;
    virtual void Edit() = 0;
    virtual void AddNew() = 0;
    virtual void Update() = 0;
    virtual void CancelUpdate() = 0;
    virtual void Delete() = 0;
    virtual Variant& Field(const char* name) { return Field(std::string(name)); }
    virtual Variant& Field(const std::string& name) = 0;
    // The 0-based position of the column that Field finds by that name, and
    // the field at a position: a caller that reads many rows looks each
    // column up once per Open. A column's position stays until the next Open.
    virtual int ColumnIndex(const std::string& name) = 0;
    virtual Variant& FieldAt(int index) = 0;
    // The field at a position, given to a Variant of the caller's that keeps
    // it past the next move: a reader that holds many rows at once is spared
    // a copy of each value.
    virtual void ReadFieldAt(int index, Variant& target) = 0;
    // What the text column of that name holds; none for a column of another
    // type.
    virtual std::optional<TextCapacity> ColumnTextCapacity(const std::string& name) = 0;
    // Whether the table's column of that name takes the value, as a write of
    // it would send it, without writing anything: the engine's refusal comes
    // as a CDataErrorException. Only after an Open of an editable kind.
    virtual void CheckColumnValue(const std::string& name, const Variant& value) = 0;
    virtual void ReleaseRowBuffer() = 0;

protected:
    std::string sql;  // text of the last Open
};

}  // namespace QVDB

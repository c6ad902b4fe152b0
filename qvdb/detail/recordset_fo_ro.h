// Forward-only, read-only recordset: the cursor over one SELECT.
#pragma once

#include <memory>

#include "qvdb/detail/db_interface_base.h"
#include "qvdb/recordset_base.h"
#include "qvdb/recordset_type.h"

namespace QVDB {

// Implements the whole recordset interface over the database interface it owns, and serves as the
// base of the other kinds. Recordset_FO_RW adds a row buffer and editing, Recordset_FB_RW builds a
// row cache on top of that, and Recordset_RFO_RO replaces just MoveFirst. Derived classes share
// the interface, the kind and the opened flag directly.
class Recordset_FO_RO : public RecordsetBase {
public:
    Recordset_FO_RO(RecordsetType kind, std::unique_ptr<DbInterfaceBase> dbInterface);

    using RecordsetBase::Field;
    void Open(const std::string& sql, ParametersPtr parameters, const std::string& tableName,
              const std::string& primaryKeyName) override;
    // A derived class that overrides one Open form hides the other, so Recordset_FB_RW brings this
    // one back with a using-declaration.
    void Open(const std::string& sql, const std::string& tableName,
              const std::string& primaryKeyName) override;
    void Close() override;
    bool IsEOF() override;
    bool IsBOF() override;
    bool IsEmpty() override;
    void MoveNext() override;
    void MovePrevious() override;
    void MoveFirst() override;
    void MoveLast() override;
    void MoveAbsolute(int position) override;
    int GetAbsolutePosition() override;
    void SaveAbsolutePosition() override;
    void RestoreAbsolutePosition() override;
    int GetCachedRowCount() override;
    bool IsFullyFetched() override;
    void Edit() override;
    void AddNew() override;
    void Update() override;
    void CancelUpdate() override;
    void Delete() override;
    Variant& Field(const std::string& name) override;
    int ColumnIndex(const std::string& name) override;
    Variant& FieldAt(int index) override;
    void ReadFieldAt(int index, Variant& target) override;
    std::optional<TextCapacity> ColumnTextCapacity(const std::string& name) override;
    void CheckColumnValue(const std::string& name, const Variant& value) override;
    void ReleaseRowBuffer() override;

protected:
    void CheckOpened() const;  // "This recordset is not opened"

    // Sole owner: the recordset cannot be copied, and destroying it destroys the interface.
    std::unique_ptr<DbInterfaceBase> dbInterface;
    RecordsetType kind;
    bool opened = false;

private:
    void CheckEverOpened() const;  // Field needs a result that was opened once

    // Separate from opened and private, so derived classes cannot change it.
    bool everOpened = false;
};

}  // namespace QVDB

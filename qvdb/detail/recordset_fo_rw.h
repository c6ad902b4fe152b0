// Forward-only editable recordset: the current row lives in a row buffer that
// callers change through Field, and Update writes it back.
#pragma once

#include <memory>

#include "qvdb/detail/recordset_fo_ro.h"

namespace QVDB {

enum EditMode : int32_t { None = 0, Editing = 1, Adding = 2, Deleted = 3 };

class Recordset_FO_RW : public Recordset_FO_RO {
public:
    Recordset_FO_RW(RecordsetType kind, std::unique_ptr<DbInterfaceBase> dbInterface);
    ~Recordset_FO_RW() override;

    using RecordsetBase::Field;
    void Open(const std::string& sql, ParametersPtr parameters, const std::string& tableName,
              const std::string& primaryKeyName) override;
    void Open(const std::string& sql, const std::string& tableName,
              const std::string& primaryKeyName) override;
    void Close() override;
    void MoveNext() override;
    void Edit() override;
    void AddNew() override;
    void Update() override;
    void CancelUpdate() override;
    void Delete() override;
    Variant& Field(const std::string& name) override;
    Variant& FieldAt(int index) override;
    void ReadFieldAt(int index, Variant& target) override;
    void ReleaseRowBuffer() override;

protected:
    void CheckNotDeleted() const;                       // "The current row has been deleted ..."
    void CheckCanStartEdit(const char* message) const;  // open, not deleted, mode None
    void CheckHasCurrentRow() const;                    // "There is no current row"

    EditMode editMode = None;
    int columnCount = 0;
    // The current row's values, in the one array that Field hands out
    // references into from Open until Close.
    std::unique_ptr<Variant[]> rowBuffer;
    // Whether rowBuffer holds a row to act on: a fetched row, or a new row
    // while it is added and once it is inserted. After the last row, and
    // after a new row was cancelled or refused, there is none until the next
    // move.
    bool hasCurrentRow = false;

private:
    // Loads the interface's current row into rowBuffer; after the last row
    // there is nothing to load and no current row.
    void LoadCurrentRow();
};

}  // namespace QVDB

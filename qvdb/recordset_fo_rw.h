// Forward-only editable recordset: the current row lives in a row buffer that
// callers change through Field, and Update writes it back.
#pragma once

#include <memory>

#include "qvdb/recordset_fo_ro.h"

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
    void ReleaseRowBuffer() override;

protected:
    void CheckNotDeleted() const;                       // "The current row has been deleted ..."
    void CheckCanStartEdit(const char* message) const;  // open, not deleted, mode None

    EditMode editMode = None;
    int columnCount = 0;
    // The current row. In this class it points into ownedRow; the buffered
    // kind points it into its cache or at its pending new row.
    Variant* rowBuffer = nullptr;

private:
    // Loads the interface's current row into rowBuffer; after the last row
    // there is nothing to load and the buffer's values carry no meaning.
    void LoadCurrentRow();

    std::unique_ptr<Variant[]> ownedRow;
};

}  // namespace QVDB

#include "qvdb/recordset_fo_rw.h"

#include <stdexcept>
#include <utility>

namespace QVDB {

Recordset_FO_RW::Recordset_FO_RW(RecordsetType kind, std::unique_ptr<DbInterfaceBase> dbInterface)
    : Recordset_FO_RO(kind, std::move(dbInterface)) {}

Recordset_FO_RW::~Recordset_FO_RW() = default;

void Recordset_FO_RW::Open(const std::string& sqlText, ParametersPtr parameters,
                           const std::string& tableName, const std::string& primaryKeyName) {
    Recordset_FO_RO::Open(sqlText, parameters, tableName, primaryKeyName);
    columnCount = dbInterface->ColumnCount();
    ownedRow = std::make_unique<Variant[]>(columnCount);
    rowBuffer = ownedRow.get();
    LoadCurrentRow();
    editMode = None;
}

void Recordset_FO_RW::Open(const std::string& sqlText, const std::string& tableName,
                           const std::string& primaryKeyName) {
    Open(sqlText, std::make_shared<ParametersImpl>(), tableName, primaryKeyName);
}

void Recordset_FO_RW::Close() {
    CheckOpened();
    Recordset_FO_RO::Close();
    ReleaseRowBuffer();
}

// A pending edit or new row is dropped, and a deleted row left behind.
void Recordset_FO_RW::MoveNext() {
    Recordset_FO_RO::MoveNext();
    LoadCurrentRow();
    editMode = None;
}

// The Variants record the changes made through Field themselves.
void Recordset_FO_RW::Edit() {
    CheckCanStartEdit("Called Edit() with recordset in Edit or AddNew mode");
    editMode = Editing;
}

void Recordset_FO_RW::AddNew() {
    CheckCanStartEdit("Called AddNew() with recordset in Edit or AddNew mode");
    editMode = Adding;
    for (int index = 0; index < columnCount; ++index) {
        rowBuffer[index].SetNull();
        rowBuffer[index].ClearModified();
    }
}

// The mode is back to None whether the write succeeds or fails.
void Recordset_FO_RW::Update() {
    CheckOpened();
    CheckNotDeleted();
    if (editMode != Editing && editMode != Adding)
        throw std::runtime_error("Called Update() without a previous call to Edit() orAddNew()");
    const EditMode pending = editMode;
    editMode = None;
    if (pending == Adding) {
        dbInterface->InsertRow(rowBuffer);
        return;
    }
    for (int index = 0; index < columnCount; ++index) {
        if (rowBuffer[index].IsModified()) {
            dbInterface->UpdateRow(rowBuffer);
            return;
        }
    }
}

// Pending changes stay in the buffer with their modified flags, and a deleted
// row becomes readable again.
void Recordset_FO_RW::CancelUpdate() {
    editMode = None;
}

// Accepted while editing or adding too; a failed DELETE leaves the mode None.
void Recordset_FO_RW::Delete() {
    CheckOpened();
    CheckNotDeleted();
    editMode = None;
    dbInterface->DeleteRow(rowBuffer);
    editMode = Deleted;
}

// The reference stays valid until Close: every move reloads the buffer in
// place.
Variant& Recordset_FO_RW::Field(const std::string& name) {
    CheckOpened();
    CheckNotDeleted();
    return rowBuffer[dbInterface->ColumnIndex(name)];
}

void Recordset_FO_RW::ReleaseRowBuffer() {
    ownedRow.reset();
    rowBuffer = nullptr;
}

void Recordset_FO_RW::CheckNotDeleted() const {
    if (editMode == Deleted)
        throw std::runtime_error(
            "The current row has been deleted and it is not accessible any more");
}

void Recordset_FO_RW::CheckCanStartEdit(const char* message) const {
    CheckOpened();
    CheckNotDeleted();
    if (editMode != None) throw std::runtime_error(message);
}

void Recordset_FO_RW::LoadCurrentRow() {
    if (!dbInterface->IsEOF()) dbInterface->ReadRow(rowBuffer);
}

}  // namespace QVDB

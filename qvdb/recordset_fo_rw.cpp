#include "qvdb/detail/recordset_fo_rw.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace QVDB {

Recordset_FO_RW::Recordset_FO_RW(RecordsetType kind, std::unique_ptr<DbInterfaceBase> dbInterface)
    : Recordset_FO_RO(kind, std::move(dbInterface)) {}

Recordset_FO_RW::~Recordset_FO_RW() = default;

void Recordset_FO_RW::Open(const std::string& sqlText, ParametersPtr parameters,
                           const std::string& tableName, const std::string& primaryKeyName) {
    Recordset_FO_RO::Open(sqlText, parameters, tableName, primaryKeyName);
    columnCount = dbInterface->ColumnCount();
    rowBuffer = std::make_unique<Variant[]>(columnCount);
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
    CheckHasCurrentRow();
    editMode = Editing;
}

void Recordset_FO_RW::AddNew() {
    CheckCanStartEdit("Called AddNew() with recordset in Edit or AddNew mode");
    editMode = Adding;
    hasCurrentRow = true;
    for (int index = 0; index < columnCount; ++index) rowBuffer[index].Clear();
}

// The mode is back to None whether the write succeeds or fails. A new row
// that the database refused is no row of the table: there is no current row
// then until the next move.
void Recordset_FO_RW::Update() {
    CheckOpened();
    CheckNotDeleted();
    if (editMode != Editing && editMode != Adding)
        throw std::runtime_error("Called Update() without a previous call to Edit() orAddNew()");
    if (editMode == Editing) CheckHasCurrentRow();
    const EditMode pending = editMode;
    editMode = None;
    if (pending == Adding) {
        try {
            dbInterface->InsertRow(rowBuffer.get());
        } catch (...) {
            hasCurrentRow = false;
            throw;
        }
        return;
    }
    for (int index = 0; index < columnCount; ++index) {
        if (rowBuffer[index].IsModified()) {
            dbInterface->UpdateRow(rowBuffer.get());
            return;
        }
    }
}

// Pending changes stay in the buffer with their modified flags, and a deleted
// row becomes readable again. A cancelled new row leaves no current row.
void Recordset_FO_RW::CancelUpdate() {
    if (editMode == Adding) hasCurrentRow = false;
    editMode = None;
}

// Accepted while editing or adding too; a failed DELETE leaves the mode None.
void Recordset_FO_RW::Delete() {
    CheckOpened();
    CheckNotDeleted();
    CheckHasCurrentRow();
    editMode = None;
    dbInterface->DeleteRow(rowBuffer.get());
    editMode = Deleted;
}

// The reference stays valid until Close: every move reloads the buffer in
// place.
Variant& Recordset_FO_RW::Field(const std::string& name) {
    CheckOpened();
    CheckNotDeleted();
    return rowBuffer[dbInterface->ColumnIndex(name)];
}

Variant& Recordset_FO_RW::FieldAt(int index) {
    CheckOpened();
    CheckNotDeleted();
    if (index < 0 || index >= columnCount)
        throw std::out_of_range("Column " + std::to_string(index) + " out of range");
    return rowBuffer[index];
}

// From the row buffer, which holds the row's edits too.
void Recordset_FO_RW::ReadFieldAt(int index, Variant& target) {
    target = FieldAt(index);
}

void Recordset_FO_RW::ReleaseRowBuffer() {
    rowBuffer.reset();
    hasCurrentRow = false;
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

void Recordset_FO_RW::CheckHasCurrentRow() const {
    if (!hasCurrentRow) throw std::runtime_error("There is no current row");
}

void Recordset_FO_RW::LoadCurrentRow() {
    hasCurrentRow = !dbInterface->IsEOF();
    if (hasCurrentRow) dbInterface->ReadRow(rowBuffer.get());
}

}  // namespace QVDB

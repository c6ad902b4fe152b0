/*
 * Reads a query result forward only by passing calls to the database interface it owns. Two flags
 * guard the calls: cursor calls need a recordset that is open now, while column reads need only
 * one earlier successful open, so they still reach the interface after Close. Moves and edits that
 * this kind lacks throw.
 */
#include "qvdb/detail/recordset_fo_ro.h"

#include <stdexcept>
#include <utility>

namespace QVDB {

namespace {

// Being [[noreturn]], it lets the int and bool stubs below end without a return statement. Its
// logic_error sets a call this kind lacks apart from the runtime_error of a wrong state.
[[noreturn]] void Undefined() {
    throw std::logic_error("Undefined method for this object");
}

}  // namespace

Recordset_FO_RO::Recordset_FO_RO(RecordsetType kind, std::unique_ptr<DbInterfaceBase> dbInterface)
    : dbInterface(std::move(dbInterface)), kind(kind) {}

// The text is kept even when the query fails, for a later MoveFirst.
void Recordset_FO_RO::Open(const std::string& sqlText, ParametersPtr parameters,
                           const std::string& tableName, const std::string& primaryKeyName) {
    sql = sqlText;
    dbInterface->Open(kind, sql, parameters, tableName, primaryKeyName);
    // Reached only once the interface has opened: a first Open that throws leaves both flags
    // false, so reads go on failing. Close resets opened but not everOpened.
    opened = true;
    everOpened = true;
}

void Recordset_FO_RO::Open(const std::string& sqlText, const std::string& tableName,
                           const std::string& primaryKeyName) {
    // The call is virtual, so a derived class's own four-argument Open runs from here, with a
    // newly made parameter set.
    Open(sqlText, std::make_shared<ParametersImpl>(), tableName, primaryKeyName);
}

void Recordset_FO_RO::Close() {
    CheckOpened();
    dbInterface->Close();
    // Reached only if the interface closed without throwing; a second Close then fails in
    // CheckOpened.
    opened = false;
}

bool Recordset_FO_RO::IsEOF() {
    CheckOpened();
    return dbInterface->IsEOF();
}

bool Recordset_FO_RO::IsBOF() {
    CheckOpened();
    return dbInterface->IsBOF();
}

bool Recordset_FO_RO::IsEmpty() {
    // Both ends must hold at once, as a result read past its last row is at EOF too. Throws on a
    // closed recordset.
    return IsEOF() && IsBOF();
}

void Recordset_FO_RO::MoveNext() {
    CheckOpened();
    dbInterface->MoveNext();
}

// A closed recordset that was open once answers through the interface, whose
// column lookup then reports the name as a data error.
Variant& Recordset_FO_RO::Field(const std::string& name) {
    return FieldAt(ColumnIndex(name));
}

int Recordset_FO_RO::ColumnIndex(const std::string& name) {
    CheckEverOpened();
    return dbInterface->ColumnIndex(name);
}

Variant& Recordset_FO_RO::FieldAt(int index) {
    CheckEverOpened();
    return dbInterface->FieldAt(index);
}

// Straight from the cursor's row, as FieldAt reads it.
void Recordset_FO_RO::ReadFieldAt(int index, Variant& target) {
    CheckEverOpened();
    dbInterface->ReadFieldAt(index, target);
}

// The columns are those of the last result opened, like Field's.
std::optional<TextCapacity> Recordset_FO_RO::ColumnTextCapacity(const std::string& name) {
    CheckEverOpened();
    return dbInterface->ColumnTextCapacity(name);
}

// Needs an open recordset, unlike ColumnTextCapacity, which also answers after Close.
void Recordset_FO_RO::CheckColumnValue(const std::string& name, const Variant& value) {
    CheckOpened();
    dbInterface->CheckColumnValue(name, value);
}

void Recordset_FO_RO::CheckOpened() const {
    if (!opened) throw std::runtime_error("This recordset is not opened");
}

void Recordset_FO_RO::CheckEverOpened() const {
    if (!everOpened) throw std::runtime_error("This recordset is not opened");
}

void Recordset_FO_RO::MovePrevious() {
    Undefined();
}
void Recordset_FO_RO::MoveFirst() {
    Undefined();
}
void Recordset_FO_RO::MoveLast() {
    Undefined();
}
void Recordset_FO_RO::MoveAbsolute(int) {
    Undefined();
}
int Recordset_FO_RO::GetAbsolutePosition() {
    Undefined();
}
void Recordset_FO_RO::SaveAbsolutePosition() {
    Undefined();
}
void Recordset_FO_RO::RestoreAbsolutePosition() {
    Undefined();
}
int Recordset_FO_RO::GetCachedRowCount() {
    Undefined();
}
bool Recordset_FO_RO::IsFullyFetched() {
    Undefined();
}
void Recordset_FO_RO::Edit() {
    Undefined();
}
void Recordset_FO_RO::AddNew() {
    Undefined();
}
void Recordset_FO_RO::Update() {
    Undefined();
}
void Recordset_FO_RO::CancelUpdate() {
    Undefined();
}
void Recordset_FO_RO::Delete() {
    Undefined();
}
void Recordset_FO_RO::ReleaseRowBuffer() {
    Undefined();
}

}  // namespace QVDB

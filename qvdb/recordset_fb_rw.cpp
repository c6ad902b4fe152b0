#include "qvdb/detail/recordset_fb_rw.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace QVDB {

Recordset_FB_RW::Recordset_FB_RW(RecordsetType kind, std::unique_ptr<DbInterfaceBase> dbInterface)
    : Recordset_FO_RW(kind, std::move(dbInterface)) {}

Recordset_FB_RW::~Recordset_FB_RW() {
    Recordset_FB_RW::ReleaseRowBuffer();
}

void Recordset_FB_RW::Open(const std::string& sql, ParametersPtr parameters,
                           const std::string& tableName, const std::string& primaryKeyName) {
    Recordset_FO_RO::Open(sql, std::move(parameters), tableName, primaryKeyName);
    columnCount = dbInterface->ColumnCount();
    rowBuffer = NewRow();
    shownRow = nullptr;
    cachedRowCount = 0;
    fullyFetched = false;
    atBOF = dbInterface->IsBOF();
    atEOF = dbInterface->IsEOF();
    editMode = None;
    if (!IsEmpty()) {
        cache.push_back(NewRow());
        dbInterface->ReadRow(cache.back().get());
        ++cachedRowCount;
    }
    ShowRowAt(IsEmpty() ? -1 : 0);
}

bool Recordset_FB_RW::IsEOF() {
    return atEOF;
}

bool Recordset_FB_RW::IsBOF() {
    return atBOF;
}

void Recordset_FB_RW::MoveNext() {
    if (atEOF) throw std::runtime_error("MoveNext() called when at EOF");
    Variant* const deleted = DeletedRow();
    const int target = atBOF ? 0 : position + 1;
    const bool pastTheEnd = !Reach(target);
    DropPendingRow();
    atBOF = false;
    atEOF = pastTheEnd;
    ShowRowAt(target);
    RemoveDeletedRow(deleted);
}

void Recordset_FB_RW::MovePrevious() {
    if (atBOF) throw std::runtime_error("MovePrevious() called when at BOF");
    Variant* const deleted = DeletedRow();
    DropPendingRow();
    atEOF = false;
    if (position > 0) {
        ShowRowAt(position - 1);
    } else {
        // Before the first row the row that was current stays readable, and
        // rowBuffer keeps showing it.
        atBOF = true;
        position = -1;
    }
    RemoveDeletedRow(deleted);
}

void Recordset_FB_RW::MoveFirst() {
    if (atBOF && atEOF) return;
    Variant* const deleted = DeletedRow();
    // When every cached row has been deleted, the first row is the next one
    // still to be fetched, if any.
    const bool pastTheEnd = !Reach(0);
    DropPendingRow();
    atBOF = false;
    atEOF = pastTheEnd;
    ShowRowAt(0);
    RemoveDeletedRow(deleted);
}

void Recordset_FB_RW::MoveLast() {
    while (!atEOF) MoveNext();
    if (!atBOF) MovePrevious();
}

void Recordset_FB_RW::MoveAbsolute(int target) {
    if (atBOF && atEOF) throw std::runtime_error("MoveAbsolute() called for an empty recordset");
    if (target < 0) throw std::runtime_error("MoveAbsolute() called with a negative position");
    if (target >= cachedRowCount)
        throw std::runtime_error("MoveAbsolute() called for a non-cached row");
    Variant* const deleted = DeletedRow();
    DropPendingRow();
    atBOF = false;
    atEOF = false;
    ShowRowAt(target);
    RemoveDeletedRow(deleted);
}

int Recordset_FB_RW::GetAbsolutePosition() {
    return position;
}

namespace {
// Markers kept on the stack of saved positions in place of a position.
constexpr int SavedAtBOF = -1;
constexpr int SavedAtEOF = -2;
constexpr int SavedWhileEmpty = -3;
}  // namespace

void Recordset_FB_RW::SaveAbsolutePosition() {
    if (atEOF && atBOF)
        savedPositions.push_back(SavedWhileEmpty);
    else if (atEOF)
        savedPositions.push_back(SavedAtEOF);
    else if (atBOF)
        savedPositions.push_back(SavedAtBOF);
    else
        savedPositions.push_back(position);
}

void Recordset_FB_RW::RestoreAbsolutePosition() {
    if (savedPositions.empty())
        throw std::logic_error(
            "RestoreAbsolutePosition() called without previous SaveAbsolutePosition()");
    const int saved = savedPositions.back();
    savedPositions.pop_back();
    switch (saved) {
        case SavedWhileEmpty:
            break;
        case SavedAtEOF:
            // Lands on a row fetched since the save when the end had not been met.
            MoveAbsolute(cachedRowCount - 1);
            MoveNext();
            break;
        case SavedAtBOF:
            MoveAbsolute(0);
            MovePrevious();
            break;
        default:
            MoveAbsolute(saved);
    }
}

int Recordset_FB_RW::GetCachedRowCount() {
    return cachedRowCount;
}

bool Recordset_FB_RW::IsFullyFetched() {
    return IsEmpty() || fullyFetched;
}

// The new row is made in rowBuffer, so the row that was shown goes back into
// the cache first, with any edit still pending in it.
void Recordset_FB_RW::AddNew() {
    CheckCanStartEdit("Called AddNew() with recordset in Edit or AddNew mode");
    StoreShownRow();
    shownRow = nullptr;
    Recordset_FO_RW::AddNew();
}

void Recordset_FB_RW::Update() {
    const bool adding = editMode == Adding;
    Recordset_FO_RW::Update();
    if (!adding) return;
    // A copy of the new row joins the cache at the front and stays current
    // until the next move; the position keeps designating the row it
    // designated, which before the first row means staying there.
    Row inserted = NewRow();
    std::copy_n(rowBuffer.get(), columnCount, inserted.get());
    shownRow = inserted.get();
    cache.push_front(std::move(inserted));
    ++cachedRowCount;
    if (!atBOF) ++position;
}

// A new row, also one deleted while it was being added, never joined the
// cache: it goes, and there is no current row until the next move.
void Recordset_FB_RW::CancelUpdate() {
    if (shownRow == nullptr) hasCurrentRow = false;
    editMode = None;
}

void Recordset_FB_RW::ReleaseRowBuffer() {
    cache.clear();
    shownRow = nullptr;
    Recordset_FO_RW::ReleaseRowBuffer();
    cachedRowCount = 0;
    position = -1;
    atBOF = true;
    atEOF = true;
    fullyFetched = false;
    editMode = None;
}

Variant& Recordset_FB_RW::Field(const std::string& name) {
    CheckOpened();
    CheckNotDeleted();
    CheckHasCurrentRow();
    return Recordset_FO_RW::Field(name);
}

Variant& Recordset_FB_RW::FieldAt(int index) {
    CheckOpened();
    CheckNotDeleted();
    CheckHasCurrentRow();
    return Recordset_FO_RW::FieldAt(index);
}

Recordset_FB_RW::Row Recordset_FB_RW::NewRow() const {
    return std::make_unique<Variant[]>(columnCount);
}

// Fetches the interface's next row to the back of the cache; false when the
// end of data has been met, now or before.
bool Recordset_FB_RW::FetchRow() {
    if (dbInterface->IsEOF()) return false;
    if (dbInterface->MoveNext()) {
        fullyFetched = true;
        return false;
    }
    Row row = NewRow();
    dbInterface->ReadRow(row.get());
    cache.push_back(std::move(row));
    ++cachedRowCount;
    return true;
}

// Whether a row exists at the target position, fetching it when the target
// is just past the last cached row.
bool Recordset_FB_RW::Reach(int target) {
    return target < cachedRowCount || (target == cachedRowCount && FetchRow());
}

// The row left behind keeps what was done to it; the row at the target, if
// any, is copied into rowBuffer, so references from Field show its values.
void Recordset_FB_RW::ShowRowAt(int target) {
    StoreShownRow();
    position = target;
    shownRow = (target >= 0 && target < cachedRowCount) ? cache[target].get() : nullptr;
    hasCurrentRow = shownRow != nullptr;
    if (hasCurrentRow) std::copy_n(shownRow, columnCount, rowBuffer.get());
}

void Recordset_FB_RW::StoreShownRow() {
    if (shownRow != nullptr) std::copy_n(rowBuffer.get(), columnCount, shownRow);
}

// A move while a new row is pending drops the new row, as the forward-only
// editable kind does: leaving Adding on a cached row would insert that row
// and cache it a second time. There is no current row until the move shows
// one.
void Recordset_FB_RW::DropPendingRow() {
    if (editMode != Adding) return;
    hasCurrentRow = false;
    editMode = None;
}

void Recordset_FB_RW::RemoveCachedRow(int index) {
    cache.erase(cache.begin() + index);
    if (position > index) --position;
    --cachedRowCount;
}

// The cached row deleted in the database while it was shown: the next move
// takes it out of the cache. Null when the deleted row was a new one, which
// never joined the cache.
Variant* Recordset_FB_RW::DeletedRow() const {
    return editMode == Deleted ? shownRow : nullptr;
}

// The end of every move: the row deleted before it leaves the cache. It is
// found by its array, not by the position the move began from, because a row
// inserted at the front can be the current one while the position still
// designates another row.
void Recordset_FB_RW::RemoveDeletedRow(Variant* removed) {
    if (editMode != Deleted) return;
    editMode = None;
    const bool stillShown = hasCurrentRow && shownRow == removed;
    if (removed != nullptr) {
        const auto found = std::find_if(cache.begin(), cache.end(),
                                        [removed](const Row& row) { return row.get() == removed; });
        if (found != cache.end()) RemoveCachedRow(static_cast<int>(found - cache.begin()));
    }
    if (!stillShown) return;
    // The move kept or landed on the deleted row: the row that took its
    // position becomes current, or the end if none follows. Before the first
    // row no row is kept then.
    shownRow = nullptr;
    hasCurrentRow = false;
    if (atBOF) return;
    atEOF = !Reach(position);
    ShowRowAt(position);
}

}  // namespace QVDB

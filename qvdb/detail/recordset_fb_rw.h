// Editable recordset that moves both ways over a cache of the rows it has
// fetched; rows are fetched only when a move goes past the last cached one.
#pragma once

#include <deque>
#include <memory>

#include "qvdb/detail/recordset_fo_rw.h"

namespace QVDB {

class Recordset_FB_RW : public Recordset_FO_RW {
public:
    Recordset_FB_RW(RecordsetType kind, std::unique_ptr<DbInterfaceBase> dbInterface);
    ~Recordset_FB_RW() override;

    using Recordset_FO_RW::Open;
    using RecordsetBase::Field;
    void Open(const std::string& sql, ParametersPtr parameters, const std::string& tableName,
              const std::string& primaryKeyName) override;
    bool IsEOF() override;
    bool IsBOF() override;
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
    void AddNew() override;
    void Update() override;
    void CancelUpdate() override;
    void ReleaseRowBuffer() override;
    // The inherited form, guarded: here there may be no current row.
    Variant& Field(const std::string& name) override;
    Variant& FieldAt(int index) override;

private:
    using Row = std::unique_ptr<Variant[]>;

    Row NewRow() const;
    bool FetchRow();
    bool Reach(int target);
    void ShowRowAt(int target);
    void StoreShownRow();
    void DropPendingRow();
    void RemoveCachedRow(int index);
    Variant* DeletedRow() const;
    void RemoveDeletedRow(Variant* removed);

    std::deque<Row> cache;  // fetched rows at the back, inserted rows at the front
    int cachedRowCount = 0;
    int position = -1;
    std::deque<int> savedPositions;
    // A recordset that has never been opened, or has been closed, answers as
    // an empty one, so that no move reaches for a row or a closed cursor.
    bool atEOF = true;
    bool atBOF = true;
    bool fullyFetched = false;
    // The cached row whose values rowBuffer holds, edits included; they go
    // back into it when the recordset leaves it. Null when rowBuffer holds a
    // new row, which joins the cache only once inserted, or no row.
    Variant* shownRow = nullptr;
};

}  // namespace QVDB

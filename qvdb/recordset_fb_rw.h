// Editable recordset that moves both ways over a cache of the rows it has
// fetched; rows are fetched only when a move goes past the last cached one.
#pragma once

#include <deque>
#include <memory>

#include "qvdb/recordset_fo_rw.h"

namespace QVDB {

class Recordset_FB_RW : public Recordset_FO_RW {
public:
    Recordset_FB_RW(RecordsetType kind, std::unique_ptr<DbInterfaceBase> dbInterface);
    ~Recordset_FB_RW() override;

    using RecordsetBase::Field;
    using Recordset_FO_RW::Open;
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

    // (further private members and helpers: owned by the implementation)

private:
    using Row = std::unique_ptr<Variant[]>;
    std::deque<Row> cache;  // fetched rows at the back, inserted rows at the front
    int cachedRowCount = 0;
    int position = -1;
    std::deque<int> savedPositions;
    bool atEOF = false;
    bool atBOF = false;
    bool fullyFetched = false;
    Row pendingRow;  // the new row while Adding
};

}  // namespace QVDB

// Forward-only, read-only recordset that can start again from its first row
// by running its query again in a new snapshot.
#pragma once

#include "qvdb/detail/recordset_fo_ro.h"

namespace QVDB {

class Recordset_RFO_RO : public Recordset_FO_RO {
public:
    using Recordset_FO_RO::Recordset_FO_RO;
    void MoveFirst() override;
};

}  // namespace QVDB

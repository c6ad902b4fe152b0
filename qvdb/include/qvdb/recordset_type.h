// The kinds of recordset a connection hands out.
#pragma once

#include <cstdint>

namespace QVDB {

enum RecordsetType : int32_t {
    FO_RO = 0,   // forward-only, read-only
    RFO_RO = 1,  // repeatable forward-only, read-only
    FO_RW = 2,   // forward-only, read-write
    FB_RW = 3,   // fully buffered, read-write
};

}  // namespace QVDB

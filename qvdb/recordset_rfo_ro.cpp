#include "qvdb/detail/recordset_rfo_ro.h"

#include <string>

namespace QVDB {

// Runs the query again from its first row, in a new snapshot of the
// interface's own: the close commits the previous one.
void Recordset_RFO_RO::MoveFirst() {
    Close();
    const std::string query = sql;
    Open(query, std::string(), std::string());
}

}  // namespace QVDB

// The recordset factory of the Firebird connection: each recordset gets a
// statement interface of its own, which observes this connection's state
// without keeping it alive.
#include <stdexcept>

#include "qvdb/database_firebird.h"
#include "qvdb/detail/connection_state.h"
#include "qvdb/detail/db_interface_firebird.h"
#include "qvdb/detail/recordset_fb_rw.h"
#include "qvdb/detail/recordset_fo_ro.h"
#include "qvdb/detail/recordset_fo_rw.h"
#include "qvdb/detail/recordset_rfo_ro.h"

namespace QVDB {

namespace {

template <typename Recordset>
std::shared_ptr<RecordsetBase> MakeRecordset(RecordsetType kind,
                                             const std::shared_ptr<ConnectionState>& connection) {
    return std::make_shared<Recordset>(kind, std::make_unique<DbInterfaceFirebird>(connection));
}

}  // namespace

std::shared_ptr<RecordsetBase> DatabaseFirebird::CreateRecordset(RecordsetType kind) {
    switch (kind) {
        case FO_RO:
            return MakeRecordset<Recordset_FO_RO>(kind, state);
        case RFO_RO:
            return MakeRecordset<Recordset_RFO_RO>(kind, state);
        case FO_RW:
            return MakeRecordset<Recordset_FO_RW>(kind, state);
        case FB_RW:
            return MakeRecordset<Recordset_FB_RW>(kind, state);
    }
    throw std::invalid_argument("Unhandled recordset type");
}

}  // namespace QVDB

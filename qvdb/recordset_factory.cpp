// The recordset factory of the Firebird connection: each recordset gets a
// statement interface of its own, bound to this connection.
#include <stdexcept>

#include "qvdb/database_firebird.h"
#include "qvdb/detail/db_interface_firebird.h"
#include "qvdb/detail/recordset_fb_rw.h"
#include "qvdb/detail/recordset_fo_ro.h"
#include "qvdb/detail/recordset_fo_rw.h"
#include "qvdb/detail/recordset_rfo_ro.h"

namespace QVDB {

namespace {

template <typename Recordset>
std::shared_ptr<RecordsetBase> MakeRecordset(RecordsetType kind, DatabaseFirebird* connection) {
    return std::make_shared<Recordset>(kind, std::make_unique<DbInterfaceFirebird>(connection));
}

}  // namespace

std::shared_ptr<RecordsetBase> DatabaseFirebird::CreateRecordset(RecordsetType kind) {
    switch (kind) {
        case FO_RO:
            return MakeRecordset<Recordset_FO_RO>(kind, this);
        case RFO_RO:
            return MakeRecordset<Recordset_RFO_RO>(kind, this);
        case FO_RW:
            return MakeRecordset<Recordset_FO_RW>(kind, this);
        case FB_RW:
            return MakeRecordset<Recordset_FB_RW>(kind, this);
    }
    throw std::invalid_argument("Unhandled recordset type");
}

}  // namespace QVDB

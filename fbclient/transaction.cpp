/*
 * Runs engine transactions on one attachment, with the access, isolation and lock settings fixed
 * at construction. Start packs these into a parameter block and keeps the handle; Commit, Rollback
 * and the destructor finish in Ended, which clears the handle and tells the end listeners. The
 * object is also a detach listener for its whole life, so an open transaction is rolled back
 * before the attachment goes.
 */
#include "fbclient/detail/transaction.h"

#include <utility>

#include "fbclient/detail/database.h"
#include "fbclient/detail/parameter_block.h"

namespace IBPP {

namespace {

void AddIsolation(ParameterBlock& tpb, TIL isolation) {
    switch (isolation) {
        case ilConcurrency:
            tpb.AddTag(isc_tpb_concurrency);
            break;
        case ilConsistency:
            tpb.AddTag(isc_tpb_consistency);
            break;
        case ilReadCommitted:
            // Read committed without record versions: a row changed by a
            // transaction still running is waited for (or refused), never
            // read in its older version.
            tpb.AddTag(isc_tpb_read_committed);
            tpb.AddTag(isc_tpb_no_rec_version);
            break;
        // The engine offers no reading of uncommitted data. With record versions, the last
        // committed version of a row is read without waiting for a running writer.
        case ilReadDirty:
            tpb.AddTag(isc_tpb_read_committed);
            tpb.AddTag(isc_tpb_rec_version);
            break;
    }
}

}  // namespace

// The attachment is taken from this->database because the parameter of that name has already been
// moved from.
TransactionImpl::TransactionImpl(Database database, TAM access, TIL isolation, TLR lockResolution)
    : database(std::move(database)),
      attachment(ImplOf(this->database, "TransactionFactory")),
      access(access),
      isolation(isolation),
      lockResolution(lockResolution) {
    attachment.AddDetachListener(this);
}

TransactionImpl::~TransactionImpl() {
    if (Started()) {
        // The status is not checked: an exception leaving a destructor would end the program. The
        // listeners are told even if the rollback failed.
        StatusVector status;
        isc_rollback_transaction(status.Get(), &handle);
        Ended();
    }
    // Without this the attachment would later call a destroyed object.
    attachment.RemoveDetachListener(this);
}

void TransactionImpl::Start() {
    const char* origin = "Transaction::Start";
    if (Started()) throw LogicException(origin, "The transaction is already started");
    isc_db_handle* db = attachment.Handle(origin);
    ParameterBlock tpb(origin);
    // The version tag has to be the first in the block.
    tpb.AddTag(isc_tpb_version3);
    tpb.AddTag(access == amWrite ? isc_tpb_write : isc_tpb_read);
    AddIsolation(tpb, isolation);
    tpb.AddTag(lockResolution == lrWait ? isc_tpb_wait : isc_tpb_nowait);
    StatusVector status;
    // The new handle goes into a local and reaches the member only after the check, so a failed
    // start leaves the object not started.
    isc_tr_handle started = 0;
    isc_start_transaction(status.Get(), &started, 1, db, static_cast<unsigned short>(tpb.Size()),
                          tpb.Data());
    status.Check(origin);
    handle = started;
}

// Ended comes after the check: when the commit fails, the handle is kept and the listeners are not
// told, so the caller can still roll back.
void TransactionImpl::Commit() {
    StatusVector status;
    isc_commit_transaction(status.Get(), Handle("Transaction::Commit"));
    status.Check("Transaction::Commit");
    Ended();
}

void TransactionImpl::Rollback() {
    StatusVector status;
    isc_rollback_transaction(status.Get(), Handle("Transaction::Rollback"));
    status.Check("Transaction::Rollback");
    Ended();
}

isc_tr_handle* TransactionImpl::Handle(const char* origin) {
    if (!Started()) throw LogicException(origin, "The transaction is not started");
    return &handle;
}

void TransactionImpl::BeforeDetach() {
    if (Started()) Rollback();
}

// The handle is cleared first, so listeners already find the transaction ended.
void TransactionImpl::Ended() {
    handle = 0;
    endListeners.ForEach([](TransactionEndListener& listener) { listener.AfterTransactionEnd(); });
}

TransactionImpl& ImplOf(const Transaction& transaction, const char* origin) {
    // The cast gives null both for an empty pointer and for an object of another class, so both
    // end in the same exception.
    auto* impl = dynamic_cast<TransactionImpl*>(transaction.get());
    if (impl == nullptr) throw LogicException(origin, "No transaction object given");
    return *impl;
}

// The transaction is only created here; the caller has to call Start before using it.
Transaction TransactionFactory(const Database& database, TAM access, TIL isolation,
                               TLR lockResolution, TFF /*flags: none are defined*/) {
    return std::make_shared<TransactionImpl>(database, access, isolation, lockResolution);
}

}  // namespace IBPP

/*
 * Moves the contents of one Firebird blob in or out through the client library's isc_ blob calls.
 * A mode of Closed, Writing or Reading goes with the engine handle: Create and Open leave Closed,
 * Close returns to it, and the end of the transaction forces it. Written data gets an id from
 * Create, which can be bound as a parameter once Close has succeeded. Reading starts from an id
 * that is loaded first and then opened. Failed engine calls surface through StatusVector, wrong
 * call orders as LogicException.
 */
#include "fbclient/detail/blob.h"

#include <algorithm>
#include <utility>

#include "fbclient/detail/database.h"
#include "fbclient/detail/transaction.h"

namespace IBPP {

namespace {

// isc_get_segment and isc_put_segment take 16-bit lengths.
constexpr int MaxSegment = 65535;

}  // namespace

// The parameters are moved from and hide the members of the same name, hence this->. The
// references are bound from the stored handles, which keep both objects alive as long as the blob.
BlobImpl::BlobImpl(Database database, Transaction transaction)
    : database(std::move(database)),
      transaction(std::move(transaction)),
      attachment(ImplOf(this->database, "BlobFactory")),
      work(ImplOf(this->transaction, "BlobFactory")) {
    if (work.GetDatabase() != this->database)
        throw LogicException("BlobFactory", "The transaction belongs to another database object");
    // Registered last: if the check above throws, the destructor does not run, and the transaction
    // would keep a pointer to a dead object.
    work.AddEndListener(this);
}

BlobImpl::~BlobImpl() {
    if (mode != Mode::Closed) {
        // The status is left unread, since a destructor must not throw.
        StatusVector status;
        if (mode == Mode::Writing)
            isc_cancel_blob(status.Get(), &handle);
        else
            isc_close_blob(status.Get(), &handle);
    }
    // The transaction can outlive this blob, so it must not go on notifying it.
    work.RemoveEndListener(this);
}

void BlobImpl::AfterTransactionEnd() noexcept {
    // The engine released the blob handle with the transaction.
    handle = 0;
    // The id is kept, so the object can be opened again by it.
    mode = Mode::Closed;
}

void BlobImpl::RequireMode(Mode required, const char* origin) const {
    if (mode == required) return;
    throw LogicException(origin, required == Mode::Writing ? "The blob is not open for writing"
                                                           : "The blob is not open for reading");
}

void BlobImpl::RequireClosed(const char* origin) const {
    if (mode != Mode::Closed) throw LogicException(origin, "The blob is already open");
}

void BlobImpl::Create() {
    const char* origin = "Blob::Create";
    RequireClosed(origin);
    isc_db_handle* db = attachment.Handle(origin);
    isc_tr_handle* tr = work.Handle(origin);
    StatusVector status;
    // Local handle and id: when the engine refuses, Check throws before any member changes and the
    // object stays closed.
    isc_blob_handle created = 0;
    ISC_QUAD createdId = {};
    isc_create_blob2(status.Get(), db, tr, &created, &createdId, 0, nullptr);
    status.Check(origin);
    handle = created;
    id = createdId;
    hasId = true;
    mode = Mode::Writing;
}

void BlobImpl::Open() {
    const char* origin = "Blob::Open";
    RequireClosed(origin);
    // The id comes from AssignId or from an earlier Create that has since been closed.
    if (!hasId) throw LogicException(origin, "No blob id has been loaded");
    isc_db_handle* db = attachment.Handle(origin);
    isc_tr_handle* tr = work.Handle(origin);
    StatusVector status;
    isc_blob_handle opened = 0;
    isc_open_blob2(status.Get(), db, tr, &opened, &id, 0, nullptr);
    status.Check(origin);
    handle = opened;
    mode = Mode::Reading;
}

void BlobImpl::Close() {
    const char* origin = "Blob::Close";
    if (mode == Mode::Closed) throw LogicException(origin, "The blob is not open");
    StatusVector status;
    isc_close_blob(status.Get(), &handle);
    // On failure the mode stays as it was, so a blob being written still counts as unfinished: Id
    // refuses it and the destructor cancels it.
    status.Check(origin);
    handle = 0;
    mode = Mode::Closed;
}

// Works in both open modes. A null pointer skips that figure, and a figure absent from the answer
// leaves the caller's variable untouched.
void BlobImpl::Info(int* totalSize, int* largestSegment, int* segments) {
    const char* origin = "Blob::Info";
    if (mode == Mode::Closed) throw LogicException(origin, "The blob is not open");
    const char items[] = {isc_info_blob_total_length, isc_info_blob_max_segment,
                          isc_info_blob_num_segments};
    char answer[64] = {};
    StatusVector status;
    isc_blob_info(status.Get(), &handle, sizeof items, items, sizeof answer, answer);
    status.Check(origin);
    // The answer is a list of items: tag, 16-bit length, value of that length.
    for (const char* cursor = answer;
         cursor < answer + sizeof answer - 3 && *cursor != isc_info_end;) {
        const char item = *cursor;
        if (item == isc_info_truncated || item == isc_info_error)
            throw LogicException(origin, "Unexpected answer from the engine");
        // Lengths and values come low byte first: 04 00 is 4, so the value takes the bytes from
        // cursor + 3 and the next item starts 7 bytes on.
        const auto length = static_cast<short>(isc_vax_integer(cursor + 1, 2));
        const auto value = static_cast<int>(isc_vax_integer(cursor + 3, length));
        cursor += 3 + length;
        if (item == isc_info_blob_total_length && totalSize != nullptr) *totalSize = value;
        if (item == isc_info_blob_max_segment && largestSegment != nullptr) *largestSegment = value;
        if (item == isc_info_blob_num_segments && segments != nullptr) *segments = value;
    }
}

// Fills the buffer across segment borders, so a result below size means that the blob has ended; 0
// comes back at its end or for a size of 0.
int BlobImpl::Read(void* buffer, int size) {
    const char* origin = "Blob::Read";
    RequireMode(Mode::Reading, origin);
    if (size < 0) throw LogicException(origin, "Negative size");
    auto* bytes = static_cast<char*>(buffer);
    int total = 0;
    while (total < size) {
        // A request for 200000 bytes asks for at most 65535 at a time; if segments are shorter,
        // received is smaller and the loop just takes more turns.
        const auto wanted = static_cast<unsigned short>(std::min(size - total, MaxSegment));
        unsigned short received = 0;
        StatusVector status;
        const ISC_STATUS result =
            isc_get_segment(status.Get(), &handle, &received, wanted, bytes + total);
        if (result == isc_segstr_eof) break;
        // isc_segment: the segment goes on beyond the bytes asked for.
        if (result != 0 && result != isc_segment) status.Throw(origin);
        total += received;
    }
    return total;
}

// Cuts the data into segments: 70000 bytes go out as 65535 and 4465. A size of 0 sends nothing. If
// a piece fails, the earlier ones are already sent and the blob stays in Writing.
void BlobImpl::Write(const void* buffer, int size) {
    const char* origin = "Blob::Write";
    RequireMode(Mode::Writing, origin);
    if (size < 0) throw LogicException(origin, "Negative size");
    const auto* bytes = static_cast<const char*>(buffer);
    for (int written = 0; written < size;) {
        const auto piece = static_cast<unsigned short>(std::min(size - written, MaxSegment));
        StatusVector status;
        isc_put_segment(status.Get(), &handle, piece, bytes + written);
        status.Check(origin);
        written += piece;
    }
}

void BlobImpl::AssignId(const ISC_QUAD& newId) {
    // A new id under an open handle would no longer name the blob being read or written.
    RequireClosed("Statement::Get");
    id = newId;
    hasId = true;
}

ISC_QUAD BlobImpl::Id(const char* origin) const {
    if (!hasId) throw LogicException(origin, "The blob has not been created");
    if (mode == Mode::Writing)
        throw LogicException(origin, "The blob is still being written: close it first");
    return id;
}

// The cast yields null both for an empty handle and for another implementation of IBlob. The
// reference owns nothing: the caller's handle must outlive it.
BlobImpl& ImplOf(const Blob& blob, const char* origin) {
    auto* impl = dynamic_cast<BlobImpl*>(blob.get());
    if (impl == nullptr) throw LogicException(origin, "No blob object given");
    return *impl;
}

Blob BlobFactory(const Database& database, const Transaction& transaction) {
    return std::make_shared<BlobImpl>(database, transaction);
}

}  // namespace IBPP

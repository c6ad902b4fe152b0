// The blob object: one blob of a database, written after Create or read
// after its id has been loaded (Statement::Get) and Open, in one transaction.
#pragma once

#include "fbclient/detail/listeners.h"
#include "fbclient/detail/status.h"
#include "fbclient/ibpp.h"

namespace IBPP {

class DatabaseImpl;
class TransactionImpl;

class BlobImpl : public IBlob, private TransactionEndListener {
public:
    BlobImpl(Database database, Transaction transaction);
    // Cancels a blob being written and not closed; closes one being read.
    ~BlobImpl() override;
    BlobImpl(const BlobImpl&) = delete;
    BlobImpl& operator=(const BlobImpl&) = delete;

    void Create() override;
    void Open() override;
    void Close() override;
    void Info(int* totalSize, int* largestSegment, int* segments) override;
    int Read(void* buffer, int size) override;
    void Write(const void* buffer, int size) override;

    // Points the object at an existing blob (LogicException while open).
    void AssignId(const ISC_QUAD& id);
    // The id to bind as a parameter: LogicException when there is none yet or
    // the blob is still being written.
    ISC_QUAD Id(const char* origin) const;

private:
    enum class Mode { Closed, Writing, Reading };

    void AfterTransactionEnd() noexcept override;
    void RequireMode(Mode required, const char* origin) const;
    void RequireClosed(const char* origin) const;

    Database database;
    Transaction transaction;
    DatabaseImpl& attachment;
    TransactionImpl& work;
    isc_blob_handle handle = 0;
    ISC_QUAD id = {};
    bool hasId = false;
    Mode mode = Mode::Closed;
};

// The implementation behind a blob handle made by BlobFactory;
// LogicException (with origin) for an empty handle.
BlobImpl& ImplOf(const Blob& blob, const char* origin);

}  // namespace IBPP

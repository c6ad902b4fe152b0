// The transaction object: one engine transaction on one database, started
// and ended as often as the caller likes.
#pragma once

#include "fbclient/detail/listeners.h"
#include "fbclient/detail/status.h"
#include "fbclient/ibpp.h"

namespace IBPP {

class DatabaseImpl;

class TransactionImpl : public ITransaction, private DetachListener {
public:
    TransactionImpl(Database database, TAM access, TIL isolation, TLR lockResolution);
    // Rolls back a transaction that is still started.
    ~TransactionImpl() override;
    TransactionImpl(const TransactionImpl&) = delete;
    TransactionImpl& operator=(const TransactionImpl&) = delete;

    void Start() override;
    void Commit() override;
    void Rollback() override;
    bool Started() const override { return handle != 0; }

    const Database& GetDatabase() const { return database; }
    // The transaction handle; LogicException (with origin) when not started.
    isc_tr_handle* Handle(const char* origin);

    void AddEndListener(TransactionEndListener* listener) { endListeners.Add(listener); }
    void RemoveEndListener(TransactionEndListener* listener) { endListeners.Remove(listener); }

private:
    void BeforeDetach() override;
    void Ended();

    Database database;
    DatabaseImpl& attachment;
    TAM access;
    TIL isolation;
    TLR lockResolution;
    isc_tr_handle handle = 0;
    ListenerList<TransactionEndListener> endListeners;
};

// The implementation behind a transaction handle made by TransactionFactory;
// LogicException (with origin) for an empty handle.
TransactionImpl& ImplOf(const Transaction& transaction, const char* origin);

}  // namespace IBPP

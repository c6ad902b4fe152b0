// The transaction a statement runs in: the connection's explicit transaction
// while it is started, otherwise one of the statement's own, started at once.
// Only an own transaction is ended here; the explicit one belongs to the
// connection's owner.
#pragma once

#include "fbclient/ibpp.h"
#include "qvdb/detail/connection_state.h"

namespace QVDB {

class StatementTransaction {
public:
    StatementTransaction() = default;  // no transaction yet
    // An own transaction gets the given access and isolation.
    explicit StatementTransaction(const ConnectionState& connection,
                                  IBPP::TAM access = IBPP::amWrite,
                                  IBPP::TIL isolation = IBPP::ilConcurrency);

    const IBPP::Transaction& Handle() const { return transaction; }
    void CommitIfOwn();
    // After a failed statement. The statement's error is the one worth
    // reporting, so a failing rollback is not: the client library rolls the
    // transaction back when its last handle goes.
    void RollBackIfOwn();

private:
    IBPP::Transaction transaction;
    bool own = false;
};

}  // namespace QVDB

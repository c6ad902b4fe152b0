/*
 * Joins the connection's transaction if one is started, else starts its own; only its own is
 * committed or rolled back here.
 */
#include "qvdb/detail/statement_transaction.h"

namespace QVDB {

StatementTransaction::StatementTransaction(const ConnectionState& connection, IBPP::TAM access,
                                           IBPP::TIL isolation)
    : own(!connection.transactionStarted) {
    if (!own) {
        transaction = connection.transaction;
        return;
    }
    transaction = IBPP::TransactionFactory(connection.database, access, isolation, IBPP::lrWait);
    transaction->Start();
}

void StatementTransaction::CommitIfOwn() {
    if (own) transaction->Commit();
}

void StatementTransaction::RollBackIfOwn() {
    if (!own) return;
    // An IBPP error from the rollback is dropped, so it cannot replace one the caller is handling.
    try {
        transaction->Rollback();
    } catch (const IBPP::Exception&) {
    }
}

}  // namespace QVDB

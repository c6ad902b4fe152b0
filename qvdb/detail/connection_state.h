// What a connection shares with the statement interfaces of its recordsets:
// the database handle and the explicit transaction with its started mark.
// The connection is its only owner; the interfaces hold it through weak
// pointers, so it ends with the connection and an interface can tell that
// its connection is gone.
#pragma once

#include <memory>

#include "fbclient/ibpp.h"

namespace QVDB {

class DatabaseFirebird;

// Members are destroyed in reverse order: the transaction handle before the
// database handle, so that the client library can roll back a transaction
// still started while the database is attached. Nothing is committed then.
struct ConnectionState {
    IBPP::Database database;
    IBPP::Transaction transaction;  // the explicit one; empty until the first begin
    bool transactionStarted = false;
};

// The state of a connection, for the statement interfaces it makes.
const std::shared_ptr<ConnectionState>& StateOf(const DatabaseFirebird& connection);

}  // namespace QVDB

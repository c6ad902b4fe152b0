// The destination's generators around the commit.
//
// The engine applies a generator restart while it commits the transaction
// that executed it. A commit that fails on the way (a disk that fills up)
// leaves the restarts applied although the rows are rolled back, and Varesko
// would then hand out identifiers that its tables already hold. So the run
// reads every generator before it changes anything, and puts back those that
// a failed commit has changed.
//
// A process killed while it commits cannot do this; the next import that
// completes restarts every generator that a run restarts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvdb/database_base.h"

namespace QVImport {

struct ValoreGeneratore {
    std::string nome;
    int64_t valore;
};

// Every user generator of the database with its current value, by name,
// read through the connection's open transaction.
std::vector<ValoreGeneratore> LeggiGeneratori(QVDB::DatabaseBase& database);

// Commits the destination's transaction. When the commit fails: rolls the
// transaction back, then puts every generator whose value differs from the
// one read before the run back to that value, in a transaction of its own,
// and lets the commit's error go on. When putting them back fails as well,
// throws std::runtime_error with the commit's error, a sentence that names
// the generators still to put back with their values, and the new error.
void CommitDestinazione(QVDB::DatabaseBase& destinazione,
                        const std::vector<ValoreGeneratore>& primaDellImportazione);

}  // namespace QVImport

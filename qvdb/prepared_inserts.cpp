/*
 * Keeps prepared inserts by shape for one transaction at a time; Find goes before Add, because
 * Find alone records the transaction.
 */
#include "qvdb/detail/prepared_inserts.h"

#include <utility>

namespace QVDB {

PreparedInserts::Insert* PreparedInserts::Find(const std::string& shape,
                                               const IBPP::Transaction& transaction) {
    if (transaction != preparedIn) {
        // A change of transaction drops every insert, so pointers from earlier calls end here.
        Clear();
        preparedIn = transaction;
        return nullptr;
    }
    const auto found = inserts.find(shape);
    return found != inserts.end() ? &found->second : nullptr;
}

PreparedInserts::Insert& PreparedInserts::Add(const std::string& shape, Insert insert) {
    return inserts.insert_or_assign(shape, std::move(insert)).first->second;
}

void PreparedInserts::Clear() {
    inserts.clear();
    preparedIn.reset();
}

}  // namespace QVDB

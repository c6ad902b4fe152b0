// How the layer tells the installed statement observer about a statement
// that ran: inline, as it is on the path of every row written back.
#pragma once

#include <string>

#include "qvdb/statement_observer.h"

namespace QVDB {

namespace detail {
extern StatementObserver* statementObserver;  // set by SetStatementObserver
}

inline bool StatementObserved() {
    return detail::statementObserver != nullptr;
}

inline void NotifyStatementExecuted(ExecutedBy origin, const std::string& sql,
                                    const BoundValues& values) {
    if (detail::statementObserver != nullptr)
        detail::statementObserver->Executed(origin, sql, values);
}

}  // namespace QVDB

/*
 * Keeps one global observer pointer, null at first; setting another returns the replaced one for
 * later restoring.
 */
#include "qvdb/detail/statement_notification.h"

namespace QVDB {

namespace detail {
StatementObserver* statementObserver = nullptr;
}

StatementObserver* SetStatementObserver(StatementObserver* observer) {
    StatementObserver* const previous = detail::statementObserver;
    detail::statementObserver = observer;
    return previous;
}

}  // namespace QVDB

// A process-wide look at the statements that the database layer runs by
// their text: each row written back by an editable recordset, and each
// statement of a connection's Execute and scalar queries. Meant for
// measuring tools (the import benchmark); the program installs none, and
// then the cost is one test of a null pointer per statement
// (detail/statement_notification.h).
#pragma once

#include <string>

namespace QVDB {

enum class ExecutedBy {
    WriteBack,   // INSERT, UPDATE or DELETE of a recordset's row
    Connection,  // Execute, ExecuteScalarLong, ExecuteScalarString
};

class StatementObserver {
public:
    virtual ~StatementObserver() = default;
    // Told once the statement has run without error (and its automatic
    // transaction, if any, has been committed), with the text that ran.
    virtual void Executed(ExecutedBy origin, const std::string& sql) = 0;
};

// Installs the observer for every connection of the process, or removes it
// with nullptr; returns the one it replaces. Not thread-safe: install it
// before the statements of interest run.
StatementObserver* SetStatementObserver(StatementObserver* observer);

}  // namespace QVDB

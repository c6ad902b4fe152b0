// A process-wide look at the statements that the database layer runs by
// their text and values: each row written back by an editable recordset, and each
// statement of a connection's Execute and scalar queries. Meant for
// measuring tools (the import benchmark); the program installs none, and
// then the cost is one test of a null pointer per statement
// (detail/statement_notification.h).
#pragma once

#include <string>
#include <vector>

#include "qvdb/variant.h"

namespace QVDB {

enum class ExecutedBy {
    WriteBack,   // INSERT, UPDATE or DELETE of a recordset's row
    Connection,  // Execute, ExecuteScalarLong, ExecuteScalarString
};

// The values bound to a statement's "?" markers, in the markers' order; each
// lives while the observer is told of it.
using BoundValues = std::vector<const Variant*>;

class StatementObserver {
public:
    virtual ~StatementObserver() = default;
    // Told once the statement has run without error (and its automatic
    // transaction, if any, has been committed), with the text that ran, its
    // "?" markers included, and the values bound to them. A row written back
    // comes through a statement prepared once for the rows of its shape: its
    // text repeats from row to row, its values are the row's.
    virtual void Executed(ExecutedBy origin, const std::string& sql, const BoundValues& values) = 0;
};

// Installs the observer for every connection of the process, or removes it
// with nullptr; returns the one it replaces. Not thread-safe: install it
// before the statements of interest run.
StatementObserver* SetStatementObserver(StatementObserver* observer);

}  // namespace QVDB

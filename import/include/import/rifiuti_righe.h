// The refusals of one run: values of Olmero that a field rule refuses and
// rows that Varesko refuses to store. Each leaves its row out and the run
// goes on through every table, so that it can tell them all at once; a run
// with refusals commits nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/string.h>

#include "import/luogo_errore.h"

namespace QVImport {

struct RowRefusal {
    std::string table;
    std::string title;  // the table as a user calls it
    // Olmero: a rule refused the value read there. Varesko: the destination
    // refused the statement that writes the row.
    Archive archive = Archive::Olmero;
    StatementKind statement = StatementKind::Unknown;  // the one Varesko refused
    std::string keyColumn;
    wxString keyValue;   // as read in Olmero, described
    std::string column;  // empty when Varesko refused the row as a whole
    wxString value;      // the column's value as read in Olmero, described
    std::string reason;  // the error's own text
};

class RowRefusals {
public:
    // Refusals kept in full; those beyond are only counted, so that an
    // archive refused in every row of a large table cannot exhaust memory.
    static constexpr std::size_t KeptInFull = 10000;

    struct TableCount {
        std::string table;
        std::string title;
        std::size_t count;
    };

    void Add(RowRefusal refusal);

    bool Empty() const { return total == 0; }
    std::size_t Count() const { return total; }
    // In the order of each table's first refusal.
    const std::vector<TableCount>& PerTable() const { return perTable; }
    // The first KeptInFull refusals, in the order they came.
    const std::vector<RowRefusal>& Kept() const { return kept; }

private:
    std::vector<RowRefusal> kept;
    std::vector<TableCount> perTable;
    std::size_t total = 0;
};

// The refusals told to the user, in Italian: what happened and that nothing
// was written, the number of refusals of each table, then each refusal,
// grouped by table (row, column, value read, who refused it and why). At
// most `listed` refusals are written out; a closing line says how many more
// there are.
wxString DescribeRefusals(const RowRefusals& refusals, std::size_t listed);

// Raised at the end of a run with refusals: after the last table, before
// anything is committed.
class RowRefusalsError : public std::runtime_error {
public:
    explicit RowRefusalsError(RowRefusals refusals);

    const RowRefusals& Refusals() const { return *refusals; }

private:
    // Shared, so that copies of the exception do not copy the list.
    std::shared_ptr<const RowRefusals> refusals;
};

}  // namespace QVImport

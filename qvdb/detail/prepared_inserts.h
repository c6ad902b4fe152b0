// The INSERTs of the table an editable recordset writes, each prepared once
// for the rows of one shape and executed again for every following row of
// that shape, until the recordset is opened again or closed.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "fbclient/ibpp.h"
#include "qvdb/statement_observer.h"

namespace QVDB {

// How a column takes part in a row's INSERT: the key of a prepared INSERT
// holds one of these per column.
enum class InsertMarker : char {
    LeftOut = '-',    // a NULL where a default applies, or in a column never set
    Value = '?',      // the value, or NULL, bound as it is
    TextBlob = 't',   // a text of UTF-8 too long for a text parameter, as a blob
    BytesBlob = 'b',  // a text that is not UTF-8, as a blob of its bytes
};

class PreparedInserts {
public:
    struct Insert {
        std::string sql;
        std::vector<int> columns;           // 0-based column of each "?" marker
        std::vector<InsertMarker> markers;  // how each marker takes its column
        IBPP::Statement statement;
        BoundValues bound;  // the row's values, for an observer
    };

    // The INSERT prepared for rows of this shape in this transaction, or
    // null: statements prepared in another transaction are released first.
    Insert* Find(const std::string& shape, const IBPP::Transaction& transaction);
    Insert& Add(const std::string& shape, Insert insert);
    // Releases every statement.
    void Clear();
    std::size_t Count() const { return inserts.size(); }

private:
    std::unordered_map<std::string, Insert> inserts;
    IBPP::Transaction preparedIn;
};

}  // namespace QVDB

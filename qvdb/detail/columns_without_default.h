// Which columns of a table take a NULL exactly as they take nothing: no
// default of their own or of their domain, not computed, no identity. A NULL
// set in such a column is bound; any other column is left out of an INSERT
// that has no value for it, so that the engine fills it in.
#pragma once

#include <string>
#include <unordered_set>

#include "fbclient/ibpp.h"

namespace QVDB {

// The names as the catalog holds them; none for a name the catalog does not
// know as a table (a view, a name written in another case).
std::unordered_set<std::string> ColumnsWithoutDefault(const IBPP::Database& database,
                                                      const IBPP::Transaction& transaction,
                                                      const std::string& table);

}  // namespace QVDB

/*
 * Finds the columns of a table that the database does not fill by itself when an insert leaves
 * them out.
 */
#include "qvdb/detail/columns_without_default.h"

#include "qvdb/detail/client_errors.h"

namespace QVDB {

std::unordered_set<std::string> ColumnsWithoutDefault(const IBPP::Database& database,
                                                      const IBPP::Transaction& transaction,
                                                      const std::string& table) {
    // A default may sit on the column or on its domain, so both must be null. Views and unknown
    // tables give an empty set. TRIM removes the blanks that pad system names, which would
    // otherwise make lookups in the set fail.
    static const char* const Query =
        "SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? AND R.RDB$VIEW_BLR IS NULL "
        "AND RF.RDB$DEFAULT_VALUE IS NULL AND F.RDB$DEFAULT_VALUE IS NULL "
        "AND F.RDB$COMPUTED_BLR IS NULL AND RF.RDB$IDENTITY_TYPE IS NULL";
    std::unordered_set<std::string> names;
    WrapClientErrors([&] {
        const IBPP::Statement statement = IBPP::StatementFactory(database, transaction);
        statement->Prepare(Query);
        statement->Set(1, table);
        statement->Execute();
        while (statement->Fetch()) {
            std::string name;
            statement->Get(1, name);
            names.insert(name);
        }
    });
    return names;
}

}  // namespace QVDB

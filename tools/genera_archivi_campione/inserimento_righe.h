// Rows added to one table through one prepared INSERT with parameters, in
// the transaction of the caller.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fbclient/ibpp.h"

namespace campione {

// A column value: NULL, text (bytes as they are), whole numbers, reals or a
// timestamp. The engine converts each to the column's own type.
using Valore = std::variant<std::monostate, std::string, int32_t, double, float, IBPP::Timestamp>;

// The NULL of a row's value list.
inline constexpr std::monostate Null;

class InserimentoRighe {
public:
    InserimentoRighe(const IBPP::Database& database, const IBPP::Transaction& transaction,
                     const std::string& tabella, const std::vector<std::string>& colonne);

    // One row, the values in the order of the columns.
    void Inserisci(const std::vector<Valore>& valori);

private:
    IBPP::Statement statement;
    std::size_t colonne;
};

}  // namespace campione

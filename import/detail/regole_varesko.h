// What Varesko's own archive declares about a refused row, read from its
// system tables when a refusal is described: the condition of a CHECK rule
// or of a column's domain, the columns a rule reads, the row a foreign key
// points to, the range of a number column. Each answer is read once per run;
// the copy of rows Varesko accepts never asks.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include <wx/string.h>

#include "qvdb/database_base.h"

namespace QVImport {

// The table and the column a foreign key points to.
struct RigaRiferita {
    std::string tabella;
    std::string colonna;
};

class RegoleVaresko {
public:
    explicit RegoleVaresko(QVDB::DatabaseBase& destinazione);

    // The CHECK rule checked by the engine's trigger (CHECK_1, ...), as
    // Varesko declares it ("CHECK (QUANTITA > 0)"); empty when not found.
    std::string CondizioneCheck(const std::string& trigger);
    // The columns the trigger of a CHECK rule reads, "C, D".
    std::string ColonneCheck(const std::string& trigger);
    // The CHECK of the domain of a table's column ("CHECK (VALUE >= 0)").
    std::string CondizioneDominio(const std::string& tabella, const std::string& colonna);
    std::optional<RigaRiferita> Riferimento(const std::string& vincolo);
    // "da -32.768 a 32.767": the values a number column can hold by its
    // type; empty for a column of another type.
    wxString IntervalloNumeri(const std::string& tabella, const std::string& colonna);

private:
    // The first column of the query's first row, with the names given as
    // its parameters; empty when the query finds nothing or fails: the
    // description then names what the engine named.
    std::string Leggi(const std::string& sql, const std::string& primo,
                      const std::string& secondo = std::string());

    QVDB::DatabaseBase& m_destinazione;
    std::map<std::pair<std::string, std::string>, std::string> m_letti;  // by query and names
};

}  // namespace QVImport

// The sentence of a refusal, in Italian: which column, what Olmero's value
// is, what Varesko accepts and where the fix belongs (the value in Olmero,
// or a rule or trigger of Varesko's table); and the short reason by which
// refusals are grouped. It is decided by the rule that refused the value or
// by the kind of the engine's error, never by a message text; the message
// itself stays beneath it for whoever supports the user.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <wx/string.h>

#include "import/detail/regole_campo.h"
#include "import/detail/regole_varesko.h"
#include "qvdb/errors.h"
#include "qvdb/text_capacity.h"
#include "qvdb/variant.h"

namespace QVImport {

struct Spiegazione {
    wxString frase;
    wxString motivo;  // short: "testo troppo lungo", "regola CHECK INTEG_7"
};

// A value that a field rule refused, as read in Olmero.
Spiegazione SpiegaRifiutoRegola(const DescrizioneCampo& campo, const QVDB::Variant& letto);

// What is known of the value that Varesko refused, when its column was found.
struct ValoreRifiutato {
    QVDB::Variant scritto;                       // as the refused statement wrote it
    std::optional<QVDB::TextCapacity> capacita;  // of a text column
    std::optional<wxUniChar> carattere;          // one its character set cannot hold
};

// The row Varesko refused: its table, and Olmero's value of a column as
// described (an empty text for a column the transfer does not set).
struct RigaRifiutata {
    std::string tabella;
    std::function<wxString(const std::string& colonna)> valoreLetto;
};

// A row that Varesko refused; colonna is the column found to hold the
// refused value (empty when none was found, or the engine names it itself)
// and valore what is known of that value.
Spiegazione SpiegaRifiutoVaresko(const CDataErrorException& errore, const RigaRifiutata& riga,
                                 const std::string& colonna, const ValoreRifiutato* valore,
                                 RegoleVaresko& regole);

// The column the engine names for a refusal of the whole row (the one left
// empty, the key repeated or pointing nowhere); empty when it names none.
std::string ColonnaDelMotore(const CDataErrorException& errore);

}  // namespace QVImport

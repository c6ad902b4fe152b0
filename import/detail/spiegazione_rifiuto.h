// The first sentence of a refusal, in Italian: what is wrong with the value
// and, where it is known, what Varesko accepts. It is decided by the rule
// that refused the value or by the engine's codes, never by a message text;
// the message itself stays beneath it for whoever supports the user.
#pragma once

#include <optional>

#include <wx/string.h>

#include "import/detail/regole_campo.h"
#include "qvdb/errors.h"
#include "qvdb/text_capacity.h"
#include "qvdb/variant.h"

namespace QVImport {

// A value that a field rule refused, as read in Olmero.
wxString SpiegaRifiutoRegola(const DescrizioneCampo& campo, const QVDB::Variant& letto);

// What is known of the value that Varesko refused, when its column was found.
struct ValoreRifiutato {
    QVDB::Variant scritto;                       // as the refused statement wrote it
    std::optional<QVDB::TextCapacity> capacita;  // of a text column
    std::optional<wxUniChar> carattere;          // one its character set cannot hold
};

// A row that Varesko refused; valore is null when no column was found.
wxString SpiegaRifiutoVaresko(const CDataErrorException& errore, const ValoreRifiutato* valore);

}  // namespace QVImport

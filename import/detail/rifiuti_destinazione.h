// For a value the destination refused, the column that holds it, and the
// character a column's set cannot hold.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <wx/string.h>

#include "import/detail/descrizione_tabella.h"
#include "qvdb/errors.h"
#include "qvdb/recordset_base.h"
#include "qvdb/variant.h"

namespace QVImport {

// The value that the refused statement wrote into a field's column.
using ValoreScritto = std::function<QVDB::Variant(const DescrizioneCampo& campo)>;

// The field whose value the destination refused: the value of each field,
// NULL and blobs aside, is given on its own to a variable of its column's
// type, as the write sends it (scrittore is the destination's editable
// recordset), in the order the fields are set, and the first one that the
// destination refuses is the one. Only a value too long, out of range or in
// the wrong character set is found this way, not a constraint of the row;
// nullptr when no field is found.
const DescrizioneCampo* CampoRifiutato(const CDataErrorException& errore,
                                       QVDB::RecordsetBase& scrittore,
                                       const DescrizioneTabella& tabella,
                                       const ValoreScritto& valoreScritto);

// The first character of a text written into the column that the column's
// character set cannot hold, each character other than ASCII tried on its
// own; none when each one passes.
std::optional<wxUniChar> CarattereRifiutato(QVDB::RecordsetBase& scrittore,
                                            const std::string& colonna,
                                            const QVDB::Variant& scritto);

}  // namespace QVImport

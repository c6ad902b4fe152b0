// The rules by which a transfer turns the value of a source column into the
// value of the destination column of the same name, and the highest
// identifier that the Identificativo rule keeps for the generator restart.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "qvdb/text_capacity.h"
#include "qvdb/variant.h"

namespace QVImport {

// Every rule that copies a text writes a text that is not valid UTF-8 as
// the same characters in UTF-8, taking it for Windows-1252 (windows_1252.h),
// unless that form would not fit the destination column: then its bytes go
// unchanged. Valid UTF-8 goes as it is.
enum class RegolaCampo {
    Copia,            // the value itself, with its type; NULL stays NULL
    Testo,            // the text; NULL becomes the empty text
    TestoSeNonVuoto,  // as Testo, but an empty or NULL text (as read) leaves the field unset
    Booleano,         // "T" or "F", trailing blanks of the source ignored
    Identificativo,   // a 32-bit integer, tracked as highest identifier
    DataOra,          // date and time to the second; NULL stays NULL
    Costante,         // a fixed value; the source is not read
};

// The fixed value of a Costante field: a boolean ("T"/"F") or a 32-bit integer.
using ValoreCostante = std::variant<bool, int32_t>;

struct DescrizioneCampo {
    std::string nome;  // destination column, and source column of the same name
    RegolaCampo regola;
    ValoreCostante costante = false;  // used by the Costante rule only
};

// The highest identifier met by the Identificativo rule during one transfer.
// Starts at 0, so a transfer without rows, or with only identifiers below 1,
// restarts its generator at 0.
class IdentificativoMassimo {
public:
    void Osserva(int32_t identificativo) {
        if (identificativo > m_valore) m_valore = identificativo;
    }
    int32_t Valore() const { return m_valore; }

private:
    int32_t m_valore = 0;
};

// What the destination column holds, asked only for a text that is not
// UTF-8; none when it is no text column.
using RichiestaCapacitaTesto = std::function<std::optional<QVDB::TextCapacity>()>;

// Sets destination from source by the field's rule (a Costante ignores
// source). Every value reaches the destination through the setter of its own
// type, so the destination is marked modified exactly when its value changes:
// an UPDATE then lists every column whose value the rule changed. Conversion
// errors of the Variant (null, type, GetAsBool) pass to the caller.
void ApplicaRegolaCampo(const DescrizioneCampo& campo, const QVDB::Variant& origine,
                        QVDB::Variant& destinazione, IdentificativoMassimo& massimo,
                        const RichiestaCapacitaTesto& capacitaDestinazione);

}  // namespace QVImport

// The rules by which a transfer turns the value of a source column into the
// value of the destination column of the same name, and the highest
// identifier that the Identifier rule keeps for the generator restart.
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
enum class FieldRule {
    Copy,            // the value itself, with its type; NULL stays NULL
    Text,            // the text; NULL becomes the empty text
    TextIfNotEmpty,  // as Text, but an empty or NULL text (as read) leaves the field unset
    Boolean,         // "T" or "F", trailing blanks of the source ignored
    Identifier,      // a 32-bit integer, tracked as highest identifier
    DateTime,        // date and time to the second; NULL stays NULL
    Constant,        // a fixed value; the source is not read
};

// The fixed value of a Constant field: a boolean ("T"/"F") or a 32-bit integer.
using ConstantValue = std::variant<bool, int32_t>;

struct FieldDescription {
    std::string name;  // destination column, and source column of the same name
    FieldRule rule;
    ConstantValue constant = false;  // used by the Constant rule only
};

// The highest identifier met by the Identifier rule during one transfer.
// Starts at 0, so a transfer without rows, or with only identifiers below 1,
// restarts its generator at 0.
class HighestIdentifier {
public:
    void Observe(int32_t identifier) {
        if (identifier > value) value = identifier;
    }
    int32_t Value() const { return value; }

private:
    int32_t value = 0;
};

// What the destination column holds, asked only for a text that is not
// UTF-8; none when it is no text column.
using TextCapacityLookup = std::function<std::optional<QVDB::TextCapacity>()>;

// Sets destination from source by the field's rule (a Constant ignores
// source). Every value reaches the destination through the setter of its own
// type, so the destination is marked modified exactly when its value changes:
// an UPDATE then lists every column whose value the rule changed. Conversion
// errors of the Variant (null, type, GetAsBool) pass to the caller.
void ApplyFieldRule(const FieldDescription& field, const QVDB::Variant& source,
                    QVDB::Variant& destination, HighestIdentifier& highest,
                    const TextCapacityLookup& destinationCapacity);

}  // namespace QVImport

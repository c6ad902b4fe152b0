#include "import/detail/regole_campo.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "import/detail/windows_1252.h"
#include "qvdb/utf8_text.h"

namespace QVImport {

namespace {

using QVDB::Timestamp;
using QVDB::Variant;

// Varesko reads texts as UTF-8. A text that is not was written by an older
// Windows program: it goes as the same characters in UTF-8, or, where that
// form does not fit the column, as the bytes it is, so that the conversion
// never makes an import fail or lose a byte. The check costs one pass over
// the text, eight ASCII bytes at a time; the column is asked only after it.
std::string TextToWrite(std::string text, const TextCapacityLookup& destinationCapacity) {
    if (QVDB::IsValidUtf8(text)) return text;
    std::string converted = Windows1252ToUtf8(text);
    const std::optional<QVDB::TextCapacity> capacity = destinationCapacity();
    if (capacity && !capacity->Holds(converted)) return text;
    return converted;
}

void SetText(std::string text, Variant& destination,
             const TextCapacityLookup& destinationCapacity) {
    destination.SetString(TextToWrite(std::move(text), destinationCapacity), false);
}

// The destination gets the source's type and value through the matching
// setter; assigning the Variant itself would also carry over the source's
// modified flag, which says nothing about the destination.
void CopyValue(const Variant& source, Variant& destination,
               const TextCapacityLookup& destinationCapacity) {
    switch (source.GetType()) {
        case QVDB::vtNull:
            destination.SetNull();
            break;
        case QVDB::vtString:
            SetText(source.GetAsString(), destination, destinationCapacity);
            break;
        case QVDB::vtFloat:
            destination.SetFloat(source.GetAsFloat());
            break;
        case QVDB::vtDouble:
            destination.SetDouble(source.GetAsDouble());
            break;
        case QVDB::vtShort:
            destination.SetShort(source.GetAsShort());
            break;
        case QVDB::vtLong:
            destination.SetLong(source.GetAsLong());
            break;
        case QVDB::vtLargeInt:
            destination.SetLargeInt(source.GetAsLargeInt());
            break;
        case QVDB::vtTimestamp:
            destination.SetTimestamp(source.GetAsTimestamp());
            break;
        case QVDB::vtBlob: {
            const unsigned char* data = nullptr;
            uint32_t length = 0;
            source.GetAsBlob(data, length);
            std::unique_ptr<unsigned char[]> copy(new unsigned char[length]);
            std::copy(data, data + length, copy.get());
            destination.SetBlob(copy.release(), length);
            break;
        }
    }
}

// Emptiness is a matter of the text as read.
void CopyTextIfNotEmpty(const Variant& source, Variant& destination,
                        const TextCapacityLookup& destinationCapacity) {
    std::string text = source.GetAsString();
    if (!text.empty()) SetText(std::move(text), destination, destinationCapacity);
}

void CopyIdentifier(const Variant& source, Variant& destination, HighestIdentifier& highest) {
    const int32_t identifier = source.GetAsLong();
    highest.Observe(identifier);
    destination.SetLong(identifier);
}

// Date and time to the whole second. The parts are taken as stored, never
// through the local time zone, so a time that the local clock skips or
// repeats (the night of a daylight-saving change) keeps its value.
void CopyDateTime(const Variant& source, Variant& destination) {
    if (source.IsNull()) {
        destination.SetNull();
        return;
    }
    const Timestamp value = source.GetAsTimestamp();
    destination.SetTimestamp(Timestamp(value.Year(), value.Month(), value.Day(), value.Hours(),
                                       value.Minutes(), value.Seconds(), 0));
}

void SetConstant(const ConstantValue& constant, Variant& destination) {
    if (const bool* flag = std::get_if<bool>(&constant))
        destination.SetBool(*flag);
    else
        destination.SetLong(std::get<int32_t>(constant));
}

}  // namespace

void ApplyFieldRule(const FieldDescription& field, const Variant& source, Variant& destination,
                    HighestIdentifier& highest, const TextCapacityLookup& destinationCapacity) {
    switch (field.rule) {
        case FieldRule::Copy:
            CopyValue(source, destination, destinationCapacity);
            break;
        case FieldRule::Text:
            SetText(source.GetAsString(), destination, destinationCapacity);
            break;
        case FieldRule::TextIfNotEmpty:
            CopyTextIfNotEmpty(source, destination, destinationCapacity);
            break;
        case FieldRule::Boolean:
            destination.SetBool(source.GetAsBool());
            break;
        case FieldRule::Identifier:
            CopyIdentifier(source, destination, highest);
            break;
        case FieldRule::DateTime:
            CopyDateTime(source, destination);
            break;
        case FieldRule::Constant:
            SetConstant(field.constant, destination);
            break;
    }
}

}  // namespace QVImport

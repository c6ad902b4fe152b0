#include "import/field_rules.h"

#include <algorithm>
#include <memory>

namespace QVImport {

namespace {

using QVDB::Timestamp;
using QVDB::Variant;

// The destination gets the source's type and value through the matching
// setter; assigning the Variant itself would also carry over the source's
// modified flag, which says nothing about the destination.
void CopyValue(const Variant& source, Variant& destination) {
    switch (source.GetType()) {
        case QVDB::vtNull:
            destination.SetNull();
            break;
        case QVDB::vtString:
            destination.SetString(source.GetAsString(), false);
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

// The bytes as read, with no character-set conversion: text that is not
// UTF-8 (an archive written in Windows-1252, say) arrives unchanged.
void CopyText(const Variant& source, Variant& destination) {
    destination.SetString(source.GetAsString(), false);
}

void CopyTextIfNotEmpty(const Variant& source, Variant& destination) {
    const std::string text = source.GetAsString();
    if (!text.empty()) destination.SetString(text, false);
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
                    HighestIdentifier& highest) {
    switch (field.rule) {
        case FieldRule::Copy:
            CopyValue(source, destination);
            break;
        case FieldRule::Text:
            CopyText(source, destination);
            break;
        case FieldRule::TextIfNotEmpty:
            CopyTextIfNotEmpty(source, destination);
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

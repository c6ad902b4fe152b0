#include "qvdb/variant.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace QVDB {

namespace {

constexpr const char* NullError = "Attempt to convert a null variant to another type";
constexpr const char* TypeError =
    "Attempt to read an incompatible data type from a Variant variable";
constexpr const char* BoolError = "Variant::GetAsBool() called with a wrong internal string value";

[[noreturn]] void Fail(const char* message) {
    throw std::runtime_error(message);
}

bool IsInteger(VariantType type) {
    return type == vtShort || type == vtLong || type == vtLargeInt;
}

bool IsFloatingPoint(VariantType type) {
    return type == vtFloat || type == vtDouble;
}

std::unique_ptr<unsigned char[]> CopyBytes(const unsigned char* source, uint32_t length) {
    if (source == nullptr) return nullptr;
    std::unique_ptr<unsigned char[]> copy(new unsigned char[length]);
    std::copy_n(source, length, copy.get());
    return copy;
}

bool SameBytes(const unsigned char* first, const unsigned char* second, uint32_t length) {
    if (length == 0) return true;
    if (first == nullptr || second == nullptr) return first == second;
    return std::memcmp(first, second, length) == 0;
}

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence.
bool IsWellFormedUtf8(const std::string& bytes) {
    std::size_t position = 0;
    while (position < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[position]);
        std::size_t trailing = 0;
        unsigned char secondLow = 0x80;
        unsigned char secondHigh = 0xBF;
        if (lead < 0x80) {
            trailing = 0;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            if (lead == 0xE0) secondLow = 0xA0;
            if (lead == 0xED) secondHigh = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            if (lead == 0xF0) secondLow = 0x90;
            if (lead == 0xF4) secondHigh = 0x8F;
        } else {
            return false;
        }
        if (bytes.size() - position - 1 < trailing) return false;
        for (std::size_t index = 1; index <= trailing; ++index) {
            const auto byte = static_cast<unsigned char>(bytes[position + index]);
            const unsigned char low = index == 1 ? secondLow : 0x80;
            const unsigned char high = index == 1 ? secondHigh : 0xBF;
            if (byte < low || byte > high) return false;
        }
        position += trailing + 1;
    }
    return true;
}

// Date-time conversions. A wxDateTime counts milliseconds from 1 January 1970
// 00:00 UTC. The wall-clock fields of a Timestamp are placed on that scale as
// they are, with no time-zone lookup, and read back the same way: going
// through the local zone would move the local times that a daylight-saving
// change skips or repeats, so a value would not survive a round trip. Viewed
// through wxDateTime, the fields are those of the UTC view (for example
// GetTm(wxDateTime::UTC) or Format(format, wxDateTime::UTC)).
constexpr int64_t UnixEpochDay = 25568;  // 1 January 1970 counted from 31 December 1899
constexpr int64_t MillisecondsPerSecond = 1000;
constexpr int64_t MillisecondsPerDay = 86400 * MillisecondsPerSecond;

wxDateTime ToWxDateTime(const Timestamp& value) {
    const int64_t secondOfDay =
        (int64_t{value.Hours()} * 60 + value.Minutes()) * 60 + value.Seconds();
    const int64_t milliseconds =
        (value.GetDate() - UnixEpochDay) * MillisecondsPerDay + secondOfDay * MillisecondsPerSecond;
    return wxDateTime(wxLongLong(milliseconds));
}

int64_t FloorDivide(int64_t dividend, int64_t divisor) {
    const int64_t quotient = dividend / divisor;
    return dividend % divisor < 0 ? quotient - 1 : quotient;
}

// The milliseconds are dropped. A day outside the calendar range is clamped
// just beyond it, so that SetDate refuses it with its own message.
Timestamp FromWxDateTime(const wxDateTime& value) {
    const int64_t milliseconds = value.GetValue().GetValue();
    const int64_t days = FloorDivide(milliseconds, MillisecondsPerDay);
    const int64_t secondOfDay = (milliseconds - days * MillisecondsPerDay) / MillisecondsPerSecond;
    const int64_t dayNumber =
        std::clamp<int64_t>(days + UnixEpochDay, Date::NullDay, int64_t{Date::MaxDay} + 1);
    Timestamp result;
    result.SetDate(static_cast<int32_t>(dayNumber));
    result.SetTime(static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                   static_cast<int>(secondOfDay % 60), 0);
    return result;
}

}  // namespace

Variant::Value::Value(const Value& other)
    : type(other.type),
      floatValue(other.floatValue),
      doubleValue(other.doubleValue),
      integerValue(other.integerValue),
      text(other.text),
      buffer(CopyBytes(other.buffer.get(), other.length)),
      length(other.length),
      dayNumber(other.dayNumber),
      timeCount(other.timeCount) {}

Variant::Value& Variant::Value::operator=(const Value& other) {
    Value copy(other);
    return *this = std::move(copy);
}

Variant::Variant() = default;

Variant::Variant(const Variant& other)
    : current(other.current),
      old(other.modified ? other.old : Value()),
      modified(other.modified),
      keepOldValue(other.keepOldValue) {}

// The old value is taken only from a modified source: otherwise the target's
// own, now unused, old value stays.
Variant& Variant::operator=(const Variant& other) {
    if (this == &other) return *this;
    Value newCurrent(other.current);
    if (other.modified) old = other.old;
    current = std::move(newCurrent);
    modified = other.modified;
    keepOldValue = other.keepOldValue;
    return *this;
}

Variant::~Variant() = default;

VariantType Variant::GetType() const {
    return current.type;
}

bool Variant::IsModified() const {
    return modified;
}

bool Variant::GetKeepOldValue() const {
    return keepOldValue;
}

bool Variant::EqualsString(const std::string& text) const {
    return current.type == vtString && current.text == text;
}

std::string Variant::GetAsString() const {
    if (current.type == vtNull) return std::string();
    if (current.type != vtString) Fail(TypeError);
    return current.text;
}

float Variant::GetAsFloat() const {
    if (current.type == vtNull) Fail(NullError);
    if (current.type == vtFloat) return current.floatValue;
    if (current.type == vtDouble) return static_cast<float>(current.doubleValue);
    Fail(TypeError);
}

double Variant::GetAsDouble() const {
    if (current.type == vtNull) Fail(NullError);
    if (current.type == vtFloat) return current.floatValue;
    if (current.type == vtDouble) return current.doubleValue;
    Fail(TypeError);
}

int16_t Variant::GetAsShort() const {
    return static_cast<int16_t>(GetAsLargeInt());
}

int32_t Variant::GetAsLong() const {
    return static_cast<int32_t>(GetAsLargeInt());
}

int64_t Variant::GetAsLargeInt() const {
    if (current.type == vtNull) Fail(NullError);
    if (!IsInteger(current.type)) Fail(TypeError);
    return current.integerValue;
}

Timestamp Variant::GetAsTimestamp() const {
    if (current.type == vtNull) Fail(NullError);
    if (current.type != vtTimestamp) Fail(TypeError);
    Timestamp result;
    result.SetDate(current.dayNumber);
    result.SetTime(current.timeCount);
    return result;
}

void Variant::GetAsBlob(const unsigned char*& data, uint32_t& length) const {
    if (current.type == vtNull) Fail(NullError);
    if (current.type != vtBlob) Fail(TypeError);
    data = current.buffer.get();
    length = current.length;
}

bool Variant::GetAsBool() const {
    const std::string text = WithoutTrailingBlanks(GetAsString());
    if (text == "T") return true;
    if (text == "F") return false;
    Fail(BoolError);
}

wxString Variant::GetAsWxString() const {
    const std::string text = GetAsString();
    if (!IsWellFormedUtf8(text)) return wxString();
    return wxString::FromUTF8Unchecked(text.data(), text.size());
}

wxDateTime Variant::GetAsWxDateTime() const {
    if (current.type == vtNull) return wxDefaultDateTime;
    return ToWxDateTime(GetAsTimestamp());
}

// Every setter decides first whether the value changes (a failing comparison
// throws before anything is touched), then stores the new value in any case.
// The value being replaced becomes the old value by a move: it is not needed
// as the current one any more.
void Variant::Store(Value&& newValue, bool isChange) {
    if (isChange) {
        if (keepOldValue && !modified) old = std::move(current);
        modified = true;
    }
    current = std::move(newValue);
}

void Variant::SetString(std::string text, bool compareTrimmed) {
    const bool isChange =
        compareTrimmed ? WithoutTrailingBlanks(GetAsString()) != text : !EqualsString(text);
    Value newValue;
    newValue.type = vtString;
    newValue.text = std::move(text);
    Store(std::move(newValue), isChange);
}

void Variant::SetFloat(float value) {
    const bool isChange = !(IsFloatingPoint(current.type) && GetAsFloat() == value);
    Value newValue;
    newValue.type = vtFloat;
    newValue.floatValue = value;
    Store(std::move(newValue), isChange);
}

void Variant::SetDouble(double value) {
    const bool isChange = !(IsFloatingPoint(current.type) && GetAsDouble() == value);
    Value newValue;
    newValue.type = vtDouble;
    newValue.doubleValue = value;
    Store(std::move(newValue), isChange);
}

void Variant::SetShort(int16_t value) {
    const bool comparable = current.type == vtShort || current.type == vtLong;
    const bool isChange = !(comparable && GetAsShort() == value);
    Value newValue;
    newValue.type = vtShort;
    newValue.integerValue = value;
    Store(std::move(newValue), isChange);
}

void Variant::SetLong(int32_t value) {
    const bool isChange = !(IsInteger(current.type) && GetAsLong() == value);
    Value newValue;
    newValue.type = vtLong;
    newValue.integerValue = value;
    Store(std::move(newValue), isChange);
}

void Variant::SetLargeInt(int64_t value) {
    const bool isChange = !(IsInteger(current.type) && GetAsLargeInt() == value);
    Value newValue;
    newValue.type = vtLargeInt;
    newValue.integerValue = value;
    Store(std::move(newValue), isChange);
}

void Variant::SetTimestamp(const Timestamp& value) {
    bool isChange = true;
    if (current.type == vtTimestamp) {
        const Timestamp stored = GetAsTimestamp();
        isChange = stored.GetDate() != value.GetDate() || stored.GetTime() != value.GetTime();
    }
    Value newValue;
    newValue.type = vtTimestamp;
    newValue.dayNumber = value.GetDate();
    newValue.timeCount = value.GetTime();
    Store(std::move(newValue), isChange);
}

// Equal bytes are not a change, but the given buffer still replaces the stored one.
void Variant::SetBlob(unsigned char* data, uint32_t length) {
    Value newValue;
    newValue.type = vtBlob;
    newValue.buffer.reset(data);
    newValue.length = length;
    const bool isChange = !(current.type == vtBlob && current.length == length &&
                            SameBytes(current.buffer.get(), data, length));
    Store(std::move(newValue), isChange);
}

void Variant::SetBool(bool value) {
    SetString(value ? "T" : "F", true);
}

void Variant::SetNull() {
    Store(Value(), true);
}

void Variant::SetWxString(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    SetString(std::string(utf8.data(), utf8.length()), false);
}

void Variant::SetWxDateTime(const wxDateTime& value) {
    if (!value.IsValid()) {
        SetNull();
        return;
    }
    SetTimestamp(FromWxDateTime(value));
}

Variant& Variant::operator=(const std::string& text) {
    SetString(text, false);
    return *this;
}

Variant& Variant::operator=(const char* text) {
    SetString(text, false);
    return *this;
}

Variant& Variant::operator=(float value) {
    SetFloat(value);
    return *this;
}

Variant& Variant::operator=(double value) {
    SetDouble(value);
    return *this;
}

Variant& Variant::operator=(int16_t value) {
    SetShort(value);
    return *this;
}

Variant& Variant::operator=(int32_t value) {
    SetLong(value);
    return *this;
}

Variant& Variant::operator=(int64_t value) {
    SetLargeInt(value);
    return *this;
}

Variant& Variant::operator=(const Timestamp& value) {
    SetTimestamp(value);
    return *this;
}

Variant& Variant::operator=(bool value) {
    SetBool(value);
    return *this;
}

Variant& Variant::operator=(const wxString& text) {
    SetWxString(text);
    return *this;
}

Variant& Variant::operator=(const wxDateTime& value) {
    SetWxDateTime(value);
    return *this;
}

void Variant::ClearModified() {
    modified = false;
}

void Variant::RestoreOldValue() {
    if (!keepOldValue || !modified) return;
    current = old;
    modified = false;
}

void Variant::SetKeepOldValue(bool keep) {
    keepOldValue = keep;
}

}  // namespace QVDB

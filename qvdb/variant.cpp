#include "qvdb/variant.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "qvdb/errors.h"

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

constexpr const char* NotLocalTimeError =
    "Variant::GetAsWxDateTime() called for a time that the local time zone cannot show";

// Date-times are local both ways: callers hand local times (wxDateTime::Now(),
// say) and read the stored wall-clock parts as local times. A stored time that
// the local clock skips (the hour lost when daylight-saving time starts) has
// no local wxDateTime: the toolkit would move it to another hour, so it is
// refused instead, as is any time whose local date-time would show other
// parts. A time the clock repeats comes back with its own parts.
wxDateTime ToWxDateTime(const Timestamp& value) {
    const wxDateTime local(static_cast<wxDateTime::wxDateTime_t>(value.Day()),
                           static_cast<wxDateTime::Month>(value.Month() - 1), value.Year(),
                           static_cast<wxDateTime::wxDateTime_t>(value.Hours()),
                           static_cast<wxDateTime::wxDateTime_t>(value.Minutes()),
                           static_cast<wxDateTime::wxDateTime_t>(value.Seconds()), 0);
    const wxDateTime::Tm shown = local.GetTm();
    if (shown.year != value.Year() || shown.mon + 1 != value.Month() || shown.mday != value.Day() ||
        shown.hour != value.Hours() || shown.min != value.Minutes() || shown.sec != value.Seconds())
        Fail(NotLocalTimeError);
    return local;
}

// The milliseconds are dropped; a date outside the calendar range is refused
// with the Timestamp's own message. Dates far outside it are refused before
// they are broken down: the toolkit's local-time arithmetic does not end for
// some of them on Windows. A day's margin keeps every zone's offset in.
Timestamp FromWxDateTime(const wxDateTime& value) {
    static const wxDateTime earliest(1, wxDateTime::Jan, 0, 0, 0, 0, 0);
    static const wxDateTime latest(2, wxDateTime::Jan, 10000, 0, 0, 0, 0);
    if (value.IsEarlierThan(earliest) || value.IsLaterThan(latest))
        throw QVDB::LogicExceptionImpl("Date::SetDate - Out of range");
    const wxDateTime::Tm local = value.GetTm();
    return Timestamp(local.year, local.mon + 1, local.mday, local.hour, local.min, local.sec, 0);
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

bool Variant::EqualsString(const std::string& text) const {
    return current.type == vtString && current.text == text;
}

std::string Variant::GetAsString() const {
    return Text();
}

// A NULL has the empty text that a text value holds unless it is vtString.
const std::string& Variant::Text() const {
    if (current.type != vtNull && current.type != vtString) Fail(TypeError);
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
// throws before anything is touched), then sets the new value in place of the
// current one in any case, without making a Value for it. The value being
// replaced becomes the old value by a move: it is not needed as the current
// one any more.
Variant::Value& Variant::Replace(VariantType type, bool isChange) {
    if (isChange) {
        if (keepOldValue && !modified) KeepAsOld();
        modified = true;
    }
    current.Empty();
    current.type = type;
    return current;
}

// A NULL needs nothing of the old value's members but its type.
void Variant::KeepAsOld() {
    if (current.type == vtNull)
        old.Empty();
    else
        old = std::move(current);
}

void Variant::Value::Empty() {
    type = vtNull;
    text.clear();
    buffer.reset();
    length = 0;
}

void Variant::SetString(std::string text, bool compareTrimmed) {
    const bool isChange =
        compareTrimmed ? WithoutTrailingBlanks(GetAsString()) != text : !EqualsString(text);
    Replace(vtString, isChange).text = std::move(text);
}

// Numbers are compared at the width of the stored value: a new value that
// equals the stored one only once narrowed is a change.
void Variant::SetFloat(float value) {
    const bool isChange = !(IsFloatingPoint(current.type) && GetAsDouble() == value);
    Replace(vtFloat, isChange).floatValue = value;
}

void Variant::SetDouble(double value) {
    const bool isChange = !(IsFloatingPoint(current.type) && GetAsDouble() == value);
    Replace(vtDouble, isChange).doubleValue = value;
}

void Variant::SetShort(int16_t value) {
    const bool comparable = current.type == vtShort || current.type == vtLong;
    const bool isChange = !(comparable && GetAsLargeInt() == value);
    Replace(vtShort, isChange).integerValue = value;
}

void Variant::SetLong(int32_t value) {
    const bool isChange = !(IsInteger(current.type) && GetAsLargeInt() == value);
    Replace(vtLong, isChange).integerValue = value;
}

void Variant::SetLargeInt(int64_t value) {
    const bool isChange = !(IsInteger(current.type) && GetAsLargeInt() == value);
    Replace(vtLargeInt, isChange).integerValue = value;
}

void Variant::SetTimestamp(const Timestamp& value) {
    bool isChange = true;
    if (current.type == vtTimestamp) {
        const Timestamp stored = GetAsTimestamp();
        isChange = stored.GetDate() != value.GetDate() || stored.GetTime() != value.GetTime();
    }
    Value& stored = Replace(vtTimestamp, isChange);
    stored.dayNumber = value.GetDate();
    stored.timeCount = value.GetTime();
}

// Equal bytes are not a change, but the given buffer still replaces the stored one.
void Variant::SetBlob(unsigned char* data, uint32_t length) {
    std::unique_ptr<unsigned char[]> given(data);
    const bool isChange = !(current.type == vtBlob && current.length == length &&
                            SameBytes(current.buffer.get(), data, length));
    Value& stored = Replace(vtBlob, isChange);
    stored.buffer = std::move(given);
    stored.length = length;
}

void Variant::SetBool(bool value) {
    SetString(value ? "T" : "F", true);
}

void Variant::SetNull() {
    Replace(vtNull, true);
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

// The members of a type other than the current one mean nothing, so a NULL
// needs no new Value.
void Variant::Clear() {
    current.Empty();
    modified = false;
}

void Variant::RestoreOldValue() {
    if (!keepOldValue || !modified) return;
    current = old;
    modified = false;
}

}  // namespace QVDB

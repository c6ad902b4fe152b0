// SQL literals of values, for the statements composed as text. They depend on
// the value alone, never on the process locale: numbers are written and read
// with std::to_chars and std::from_chars, which know no locale ("." as the
// separator, no grouping) and allocate nothing, as every written row passes
// here once per column.
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "qvdb/database_firebird.h"
#include "qvdb/detail/sql_literals.h"
#include "qvdb/utf8_text.h"
#include "qvdb/variant.h"

namespace QVDB {

namespace {

// Room for any 64-bit integer and for a double in the general format with up
// to 17 significant digits (sign, digits, point, exponent).
constexpr std::size_t NumberRoom = 32;

// The decimal digits of an integer appended to text, a leading "-" when
// negative, and zeros after the sign up to width characters in all ("-05").
template <typename Integer>
void AppendInteger(std::string& text, Integer value, unsigned width, const char* failureMessage) {
    char digits[NumberRoom];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    if (written.ec != std::errc()) throw std::runtime_error(failureMessage);
    const std::size_t length = static_cast<std::size_t>(written.ptr - digits);
    const std::size_t signLength = value < 0 ? 1 : 0;
    text.append(digits, signLength);
    if (length < width) text.append(width - length, '0');
    text.append(digits + signLength, length - signLength);
}

template <typename Integer>
std::string IntegerText(Integer value, unsigned width, const char* failureMessage) {
    std::string text;
    AppendInteger(text, value, width, failureMessage);
    return text;
}

constexpr const char* Int2StringFailure = "Int2String() conversion error";

// The general format with the given number of significant digits, as printf's
// "%.*g" writes it in the C locale.
std::string WriteDouble(double value, int precision, const char* failureMessage) {
    char text[NumberRoom];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
    if (written.ec != std::errc()) throw std::runtime_error(failureMessage);
    return std::string(text, written.ptr);
}

// The statement text is read in the connection's character set, UTF8 for
// the import, where the engine refuses a literal that is not well-formed
// UTF-8. A text that is not gets the introducer of the character set NONE,
// whose literals the engine takes as the bytes they are: a column of set NONE
// stores them unchanged. Inside the apostrophes only the apostrophe is
// special, and a zero byte is part of a statement passed with its length.
std::string QuotedText(const std::string& text) {
    static const std::string bytesIntroducer = "_NONE ";
    std::string literal;
    literal.reserve(text.size() + 2);
    literal += '\'';
    unsigned char anyByte = 0;
    for (const char character : text) {
        literal += character;
        anyByte |= static_cast<unsigned char>(character);
        if (character == '\'') literal += '\'';
    }
    literal += '\'';
    if ((anyByte & 0x80) != 0 && !IsValidUtf8(text)) literal.insert(0, bytesIntroducer);
    return literal;
}

// Whether the text reads back as exactly this double (a text beyond the
// range of doubles does not).
bool ReadsBackAs(const std::string& text, double value) {
    double readBack = 0;
    const std::from_chars_result read =
        std::from_chars(text.data(), text.data() + text.size(), readBack);
    return read.ec == std::errc() && read.ptr == text.data() + text.size() && readBack == value;
}

// 16 significant digits. For a double, 17 where 16 would not bring back the
// very same value: the database must store the value that was read, to the
// last bit. A float needs at most 9 digits, so its 16-digit text is always
// exact. Infinities and NaN have no SQL number form: writing them counts as a
// failure.
std::string FloatingPointLiteral(double value, bool exactDouble) {
    constexpr const char* failure = "Conversion error: ConvertToSQLString(double)";
    if (!std::isfinite(value)) throw std::runtime_error(failure);
    std::string text = WriteDouble(value, 16, failure);
    if (exactDouble && !ReadsBackAs(text, value)) text = WriteDouble(value, 17, failure);
    return text;
}

void AppendField(std::string& literal, char before, int32_t number, unsigned width) {
    literal += before;
    AppendInteger(literal, number, width, Int2StringFailure);
}

// The parts of a timestamp that a column of its type holds, quoted:
// '2024-03-05 07:08:09.0012', '2024-03-05' or '07:08:09.0012'.
std::string QuotedTimestampParts(const Timestamp& value, bool date, bool time) {
    std::string literal;
    literal.reserve(26);
    char before = '\'';
    if (date) {
        AppendField(literal, before, value.Year(), 4);
        AppendField(literal, '-', value.Month(), 2);
        AppendField(literal, '-', value.Day(), 2);
        before = ' ';
    }
    if (time) {
        AppendField(literal, before, value.Hours(), 2);
        AppendField(literal, ':', value.Minutes(), 2);
        AppendField(literal, ':', value.Seconds(), 2);
        AppendField(literal, '.', value.SubSeconds(), 4);
    }
    literal += '\'';
    return literal;
}

std::string TimestampLiteral(const Timestamp& value) {
    return QuotedTimestampParts(value, true, true);
}

}  // namespace

std::string TextLiteral(const std::string& text) {
    return QuotedText(text);
}

bool ExceedsLiteralLimit(const std::string& text) {
    constexpr std::size_t maximumBytes = 65535;
    constexpr std::size_t maximumUtf8Characters = maximumBytes / 4;
    if (text.size() <= maximumUtf8Characters) return false;
    if (IsValidUtf8(text)) return Utf8Length(text) > maximumUtf8Characters;
    return text.size() > maximumBytes;
}

std::string SQLLiteral(const Variant& value) {
    switch (value.GetType()) {
        case vtNull:
            return "NULL";
        case vtString:
            return TextLiteral(value.GetAsString());
        case vtFloat:
            return FloatingPointLiteral(value.GetAsDouble(), false);
        case vtDouble:
            return FloatingPointLiteral(value.GetAsDouble(), true);
        case vtShort:
        case vtLong:
        case vtLargeInt:
            return IntegerText(value.GetAsLargeInt(), 0,
                               "Conversion error: ConvertToSQLString(largeint)");
        case vtTimestamp:
            return TimestampLiteral(value.GetAsTimestamp());
        case vtBlob:
            return "?";  // the blob travels as a parameter
    }
    throw std::runtime_error("ConvertToSQLString(unhandled type)");
}

std::string DateLiteral(const Timestamp& value) {
    return QuotedTimestampParts(value, true, false);
}

std::string TimeLiteral(const Timestamp& value) {
    return QuotedTimestampParts(value, false, true);
}

std::string DatabaseFirebird::Int2String(int32_t value, unsigned width) {
    return IntegerText(value, width, Int2StringFailure);
}

}  // namespace QVDB

// SQL literals of values, for the statements composed as text. They depend on
// the value alone, never on the process locale.
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "qvdb/database_firebird.h"
#include "qvdb/variant.h"

namespace QVDB {

namespace {

// Decimal text in the classic locale ("." as separator, no grouping). A
// floating-point value is written in the general format with the given number
// of significant digits.
template <typename Number>
std::string WriteNumber(Number value, const char* failureMessage, int precision = 0) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (precision > 0) out << std::setprecision(precision);
    out << value;
    if (!out) throw std::runtime_error(failureMessage);
    return out.str();
}

std::string QuotedText(const std::string& text) {
    std::string literal = "'";
    for (const char character : text) {
        literal += character;
        if (character == '\'') literal += '\'';
    }
    literal += '\'';
    return literal;
}

// Whether the text reads back as exactly this double (a text beyond the
// range of doubles does not).
bool ReadsBackAs(const std::string& text, double value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double readBack = 0;
    in >> readBack;
    return !in.fail() && readBack == value;
}

// 16 significant digits. For a double, 17 where 16 would not bring back the
// very same value: the database must store the value that was read, to the
// last bit. A float needs at most 9 digits, so its 16-digit text is always
// exact. Infinities and NaN have no SQL number form: writing them counts as a
// failure.
std::string FloatingPointLiteral(double value, bool exactDouble) {
    constexpr const char* failure = "Conversion error: ConvertToSQLString(double)";
    if (!std::isfinite(value)) throw std::runtime_error(failure);
    std::string text = WriteNumber(value, failure, 16);
    if (exactDouble && !ReadsBackAs(text, value)) text = WriteNumber(value, failure, 17);
    return text;
}

std::string TimestampLiteral(const Timestamp& value) {
    return "'" + DatabaseFirebird::Int2String(value.Year(), 4) + "-" +
           DatabaseFirebird::Int2String(value.Month(), 2) + "-" +
           DatabaseFirebird::Int2String(value.Day(), 2) + " " +
           DatabaseFirebird::Int2String(value.Hours(), 2) + ":" +
           DatabaseFirebird::Int2String(value.Minutes(), 2) + ":" +
           DatabaseFirebird::Int2String(value.Seconds(), 2) + "." +
           DatabaseFirebird::Int2String(value.SubSeconds(), 4) + "'";
}

}  // namespace

std::string DatabaseFirebird::SQLLiteral(const Variant& value) {
    switch (value.GetType()) {
        case vtNull:
            return "NULL";
        case vtString:
            return QuotedText(value.GetAsString());
        case vtFloat:
            return FloatingPointLiteral(value.GetAsDouble(), false);
        case vtDouble:
            return FloatingPointLiteral(value.GetAsDouble(), true);
        case vtShort:
        case vtLong:
        case vtLargeInt:
            return WriteNumber(value.GetAsLargeInt(),
                               "Conversion error: ConvertToSQLString(largeint)");
        case vtTimestamp:
            return TimestampLiteral(value.GetAsTimestamp());
        case vtBlob:
            return "?";  // the blob travels as a parameter
    }
    throw std::runtime_error("ConvertToSQLString(unhandled type)");
}

// The zeros go after a minus sign, as in "-05".
std::string DatabaseFirebird::Int2String(int32_t value, unsigned width) {
    std::string text = WriteNumber(value, "Int2String() conversion error");
    if (text.size() < width) {
        const std::size_t signLength = value < 0 ? 1 : 0;
        text.insert(signLength, width - text.size(), '0');
    }
    return text;
}

}  // namespace QVDB

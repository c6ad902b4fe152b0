// Describing and reading the columns of a result row.
//
// Types: CHAR and VARCHAR are strings; SMALLINT, INTEGER and BIGINT are the
// integer types when their scale is 0. NUMERIC and DECIMAL (scale below 0)
// report sdDouble and read as double or float with the scale applied; read
// into an integer they are rounded to the nearest integer, and into a string
// they give their exact decimal text. BOOLEAN reports sdString and reads as
// "TRUE" or "FALSE". DATE columns can also be read into a Timestamp (at
// midnight), and TIME columns (the Timestamp's date stays). Any other pairing
// of column type and target is a LogicException, and so is any engine type
// not named here.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "fbclient/detail/blob.h"
#include "fbclient/detail/statement.h"
#include "fbclient/detail/timestamp.h"

namespace IBPP {

namespace {

short BaseType(const XSQLVAR& var) {
    return static_cast<short>(var.sqltype & ~1);
}

// The day and time that a TIMESTAMP column holds, or a DATE one at midnight;
// nothing for a column of another type.
std::optional<ISC_TIMESTAMP> StoredDayAndTime(const XSQLVAR& var) {
    ISC_TIMESTAMP stored{};
    if (BaseType(var) == SQL_TIMESTAMP)
        std::memcpy(&stored, var.sqldata, sizeof stored);
    else if (BaseType(var) == SQL_TYPE_DATE)
        std::memcpy(&stored.timestamp_date, var.sqldata, sizeof stored.timestamp_date);
    else
        return std::nullopt;
    return stored;
}

bool IsIntegerType(short type) {
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
}

// The raw integer of an integer column, before its scale is applied.
int64_t RawInteger(const XSQLVAR& var) {
    switch (BaseType(var)) {
        case SQL_SHORT: {
            int16_t value;
            std::memcpy(&value, var.sqldata, sizeof value);
            return value;
        }
        case SQL_LONG: {
            ISC_LONG value;
            std::memcpy(&value, var.sqldata, sizeof value);
            return value;
        }
        default: {
            ISC_INT64 value;
            std::memcpy(&value, var.sqldata, sizeof value);
            return value;
        }
    }
}

// A raw integer with a scale below 0 rounded to a whole number (half away
// from zero); with a scale above 0, multiplied (LogicException on overflow).
int64_t ScaledToWhole(int64_t raw, int scale, int column) {
    if (scale < 0) {
        int64_t divisor = 1;
        for (int i = scale; i < 0 && divisor <= std::numeric_limits<int64_t>::max() / 10; ++i)
            divisor *= 10;
        const int64_t quotient = raw / divisor;
        const int64_t remainder = raw % divisor;
        // |remainder| < divisor <= 10^18, so doubling it cannot overflow.
        if (2 * std::abs(remainder) >= divisor) return quotient + (raw < 0 ? -1 : 1);
        return quotient;
    }
    int64_t whole = raw;
    for (int i = 0; i < scale; ++i) {
        if (whole > std::numeric_limits<int64_t>::max() / 10 ||
            whole < std::numeric_limits<int64_t>::min() / 10)
            throw LogicException("Statement::Get",
                                 "Value out of range in column " + std::to_string(column));
        whole *= 10;
    }
    return whole;
}

double ScaledToDouble(int64_t raw, int scale) {
    // Dividing by an exact power of ten rounds once, where multiplying by a
    // negative power of ten would round twice.
    return scale < 0 ? static_cast<double>(raw) / std::pow(10.0, -scale)
                     : static_cast<double>(raw) * std::pow(10.0, scale);
}

std::string ScaledToText(int64_t raw, int scale) {
    const bool negative = raw < 0;
    // Digits of the magnitude; unsigned so that the lowest int64 works.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    std::string digits = std::to_string(magnitude);
    if (scale > 0) digits.append(static_cast<std::size_t>(scale), '0');
    if (scale < 0) {
        const auto decimals = static_cast<std::size_t>(-scale);
        if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, ".");
    }
    return negative ? "-" + digits : digits;
}

// The engine pads a CHAR value of a character set of several bytes a
// character with blanks up to the column's size in bytes, so "à" in a CHAR(3)
// of UTF8 arrives as "à" and ten blanks: the blanks past the column's length
// in characters are not part of the value.
std::size_t UnpaddedUtf8Size(const char* data, std::size_t size, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i)
        if ((static_cast<unsigned char>(data[i]) & 0xC0) != 0x80) ++count;
    while (count > characters && size > 0 && data[size - 1] == ' ') {
        --size;
        --count;
    }
    return size;
}

// The bytes of a CHAR value that belong to it (see UnpaddedUtf8Size).
std::size_t CharSize(const XSQLVAR& var) {
    const auto size = static_cast<std::size_t>(var.sqllen);
    const int characterSet = var.sqlsubtype & 0xFF;
    if (characterSet != csUtf8 && characterSet != csUnicodeFss) return size;
    return UnpaddedUtf8Size(var.sqldata, size,
                            size / static_cast<std::size_t>(CharacterSetBytes(characterSet)));
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

int StatementImpl::Columns() const {
    RequirePrepared("Statement::Columns");
    return columns.Count();
}

const XSQLVAR& StatementImpl::Column(int column, const char* origin) const {
    RequirePrepared(origin);
    if (column < 1 || column > columns.Count())
        throw LogicException(origin, "Column " + std::to_string(column) + " out of range");
    return columns.Var(column - 1);
}

const XSQLVAR& StatementImpl::RowValue(int column, const char* origin) const {
    const XSQLVAR& var = Column(column, origin);
    if (!hasRow) throw LogicException(origin, "No current row");
    return var;
}

const char* StatementImpl::ColumnName(int column) const {
    Column(column, "Statement::ColumnName");
    return columnNames[column - 1].c_str();
}

const char* StatementImpl::ColumnAlias(int column) const {
    Column(column, "Statement::ColumnAlias");
    return columnAliases[column - 1].c_str();
}

int StatementImpl::ColumnNum(const std::string& name) const {
    const char* origin = "Statement::ColumnNum";
    RequirePrepared(origin);
    if (lastFound < namesFound.size() && namesFound[lastFound] == name)
        return static_cast<int>(++lastFound);
    const int column = LookUpColumn(name, origin);
    lastFound = static_cast<std::size_t>(column);
    namesFound[lastFound - 1] = name;
    return column;
}

int StatementImpl::LookUpColumn(const std::string& name, const char* origin) const {
    const auto known = columnNumbers.find(name);
    if (known != columnNumbers.end()) return known->second;
    // The alias is what the result calls a column, so it is looked at first:
    // in SELECT A AS B, B AS C the name B means column 1.
    for (const auto* names : {&columnAliases, &columnNames}) {
        for (std::size_t i = 0; i < names->size(); ++i) {
            if (!name.empty() && EqualIgnoringCase((*names)[i], name))
                return columnNumbers[name] = static_cast<int>(i + 1);
        }
    }
    throw LogicException(origin, "Could not find a column named " + name);
}

SDT StatementImpl::ColumnType(int column) const {
    const XSQLVAR& var = Column(column, "Statement::ColumnType");
    switch (BaseType(var)) {
        case SQL_TEXT:
        case SQL_VARYING:
        case SQL_BOOLEAN:
            return sdString;
        case SQL_SHORT:
            return var.sqlscale == 0 ? sdSmallint : sdDouble;
        case SQL_LONG:
            return var.sqlscale == 0 ? sdInteger : sdDouble;
        case SQL_INT64:
            return var.sqlscale == 0 ? sdLargeint : sdDouble;
        case SQL_FLOAT:
            return sdFloat;
        case SQL_TIMESTAMP:
            return sdTimestamp;
        case SQL_TYPE_DATE:
            return sdDate;
        case SQL_TYPE_TIME:
            return sdTime;
        case SQL_BLOB:
            return sdBlob;
        case SQL_ARRAY:
            return sdArray;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return sdDouble;
        default:
            throw LogicException("Statement::ColumnType", "Column " + std::to_string(column) +
                                                              " (" + columnAliases[column - 1] +
                                                              ") has the engine data type " +
                                                              std::to_string(BaseType(var)) +
                                                              ", which this interface cannot read");
    }
}

int StatementImpl::ColumnSubtype(int column) const {
    const XSQLVAR& var = Column(column, "Statement::ColumnSubtype");
    switch (BaseType(var)) {
        case SQL_TEXT:
        case SQL_VARYING:
            return var.sqlsubtype & 0xFF;  // the collation is in the high byte
        case SQL_BLOB:
            return var.sqlsubtype;
        default:
            return 0;
    }
}

int StatementImpl::ColumnSize(int column) const {
    return Column(column, "Statement::ColumnSize").sqllen;
}

bool StatementImpl::IsNull(int column) const {
    return *RowValue(column, "Statement::IsNull").sqlind == -1;
}

void StatementImpl::ThrowTypeMismatch(int column, const char* origin,
                                      const char* targetName) const {
    throw LogicException(origin, "Column " + std::to_string(column) + " (" +
                                     columnAliases[column - 1] + ") cannot be read as " +
                                     targetName);
}

bool StatementImpl::Get(int column, std::string& value) const {
    const char* origin = "Statement::Get";
    const XSQLVAR& var = RowValue(column, origin);
    if (*var.sqlind == -1) return true;
    switch (BaseType(var)) {
        case SQL_TEXT:  // as stored, trailing blanks included
            value.assign(var.sqldata, CharSize(var));
            break;
        case SQL_VARYING: {
            short length;
            std::memcpy(&length, var.sqldata, sizeof length);
            value.assign(var.sqldata + sizeof length, static_cast<std::size_t>(length));
            break;
        }
        case SQL_BOOLEAN:
            value = *var.sqldata != 0 ? "TRUE" : "FALSE";
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            value = ScaledToText(RawInteger(var), var.sqlscale);
            break;
        default:
            ThrowTypeMismatch(column, origin, "a string");
    }
    return false;
}

bool StatementImpl::GetInteger(int column, int64_t& value, int64_t lowest, int64_t highest,
                               const char* targetName) const {
    const char* origin = "Statement::Get";
    const XSQLVAR& var = RowValue(column, origin);
    if (*var.sqlind == -1) return true;
    if (!IsIntegerType(BaseType(var))) ThrowTypeMismatch(column, origin, targetName);
    const int64_t whole = ScaledToWhole(RawInteger(var), var.sqlscale, column);
    if (whole < lowest || whole > highest)
        throw LogicException(origin, "Value " + std::to_string(whole) + " of column " +
                                         std::to_string(column) + " does not fit in " + targetName);
    value = whole;
    return false;
}

bool StatementImpl::Get(int column, int16_t& value) const {
    int64_t whole = 0;
    const bool isNull = GetInteger(column, whole, std::numeric_limits<int16_t>::min(),
                                   std::numeric_limits<int16_t>::max(), "a 16-bit integer");
    if (!isNull) value = static_cast<int16_t>(whole);
    return isNull;
}

bool StatementImpl::Get(int column, int32_t& value) const {
    int64_t whole = 0;
    const bool isNull = GetInteger(column, whole, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max(), "a 32-bit integer");
    if (!isNull) value = static_cast<int32_t>(whole);
    return isNull;
}

bool StatementImpl::Get(int column, int64_t& value) const {
    return GetInteger(column, value, std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max(), "a 64-bit integer");
}

bool StatementImpl::Get(int column, double& value) const {
    const char* origin = "Statement::Get";
    const XSQLVAR& var = RowValue(column, origin);
    if (*var.sqlind == -1) return true;
    const short type = BaseType(var);
    if (type == SQL_FLOAT) {
        float single;
        std::memcpy(&single, var.sqldata, sizeof single);
        value = single;
    } else if (type == SQL_DOUBLE || type == SQL_D_FLOAT) {
        std::memcpy(&value, var.sqldata, sizeof value);
    } else if (IsIntegerType(type)) {
        value = ScaledToDouble(RawInteger(var), var.sqlscale);
    } else {
        ThrowTypeMismatch(column, origin, "a real number");
    }
    return false;
}

bool StatementImpl::Get(int column, float& value) const {
    double wide = 0;
    const bool isNull = Get(column, wide);
    if (!isNull) value = static_cast<float>(wide);
    return isNull;
}

bool StatementImpl::Get(int column, Timestamp& value) const {
    const char* origin = "Statement::Get";
    const XSQLVAR& var = RowValue(column, origin);
    if (*var.sqlind == -1) return true;
    if (BaseType(var) == SQL_TYPE_TIME) {
        ISC_TIME stored;
        std::memcpy(&stored, var.sqldata, sizeof stored);
        value = AtEngineTime(value, stored);
    } else if (const std::optional<ISC_TIMESTAMP> stored = StoredDayAndTime(var)) {
        value = FromEngineTimestamp(*stored);
    } else {
        ThrowTypeMismatch(column, origin, "a timestamp");
    }
    return false;
}

bool StatementImpl::Get(int column, EngineTimestamp& value) const {
    const char* origin = "Statement::Get";
    const XSQLVAR& var = RowValue(column, origin);
    if (*var.sqlind == -1) return true;
    const std::optional<ISC_TIMESTAMP> stored = StoredDayAndTime(var);
    if (!stored) ThrowTypeMismatch(column, origin, "a timestamp");
    value = {stored->timestamp_date, stored->timestamp_time};
    return false;
}

bool StatementImpl::Get(int column, Blob& value) const {
    const char* origin = "Statement::Get";
    const XSQLVAR& var = RowValue(column, origin);
    if (*var.sqlind == -1) return true;
    if (BaseType(var) != SQL_BLOB) ThrowTypeMismatch(column, origin, "a blob");
    ISC_QUAD id;
    std::memcpy(&id, var.sqldata, sizeof id);
    if (!value) value = BlobFactory(database, transaction);
    ImplOf(value, origin).AssignId(id);
    return false;
}

}  // namespace IBPP

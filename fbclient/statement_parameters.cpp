// Binding statement parameters. Each value is sent in the engine type of the
// C++ value given (text, integers with scale 0, reals, timestamp, blob id),
// not in the type the engine described for the parameter: the engine converts
// it to the parameter's own type, so an integer lands correctly in a
// NUMERIC(9,2) parameter and a conversion it refuses is reported as an
// SQLException.
#include <cstring>
#include <limits>
#include <string>

#include "fbclient/detail/blob.h"
#include "fbclient/detail/statement.h"
#include "fbclient/detail/timestamp.h"

namespace IBPP {

namespace {

// The lowest bit of an XSQLVAR type only says whether null is allowed, so it is masked off before
// comparing: 452 and 453 are both SQL_TEXT, 448 and 449 both SQL_VARYING.
bool IsTextType(short sqlType) {
    const short base = sqlType & ~1;
    return base == SQL_TEXT || base == SQL_VARYING;
}

}  // namespace

int StatementImpl::Parameters() const {
    RequirePrepared("Statement::Parameters");
    return parameters.Count();
}

// Callers count parameters from 1, the descriptor from 0. With three parameters, 1 to 3 map to
// Var(0) to Var(2), while 0 and 4 throw. The prepared check comes first because the count belongs
// to a prepared statement.
XSQLVAR& StatementImpl::Parameter(int param, const char* origin) {
    RequirePrepared(origin);
    if (param < 1 || param > parameters.Count())
        throw LogicException(origin, "Parameter " + std::to_string(param) + " out of range");
    return parameters.Var(param - 1);
}

// Bind overwrites the type held in the XSQLVAR, so the engine's own description is read from a
// separate list.
const StatementImpl::DescribedType& StatementImpl::DescribedParameter(int param,
                                                                      const char* origin) {
    // Called for its checks alone: they must pass before param - 1 is used as an index.
    Parameter(param, origin);
    return describedParameters[param - 1];
}

// The value is copied into the parameter's buffer, so callers may pass the address of a local
// variable. The size must fit an ISC_SHORT: the text overload checks this beforehand, the others
// pass the size of a fixed type.
void StatementImpl::Bind(int param, short sqlType, short subType, const void* data,
                         std::size_t size) {
    XSQLVAR& var = Parameter(param, "Statement::Set");
    // The added bit marks the type as nullable, which makes the engine look at the indicator.
    var.sqltype = static_cast<short>(sqlType | 1);
    var.sqlsubtype = subType;
    var.sqlscale = 0;
    var.sqllen = static_cast<ISC_SHORT>(size);
    char* buffer = parameters.Reserve(param - 1, size);

    // An empty text copies nothing and is sent with length 0 and indicator 0, which keeps it
    // distinct from null.
    if (size > 0) std::memcpy(buffer, data, size);
    *var.sqlind = 0;
    MarkParameterSet(param);
}

// Only the indicator changes; type, length and buffer stay as they were. A later Set puts the
// indicator back to 0.
void StatementImpl::SetNull(int param) {
    XSQLVAR& var = Parameter(param, "Statement::SetNull");
    *var.sqlind = -1;
    // A null counts as a value given, just like one bound by Set.
    MarkParameterSet(param);
}

void StatementImpl::Set(int param, const std::string& value) {
    const DescribedType& described = DescribedParameter(param, "Statement::Set");
    // A text parameter keeps the character set the engine described for it.
    Set(param, value, IsTextType(described.sqlType) ? described.subType : 0);
}

// The length limit comes first because sqllen is a signed 16-bit field: 32767 bytes pass, 32768
// throw. The described form is tried next, and a text that does not suit it goes as SQL_TEXT with
// its own length.
void StatementImpl::Set(int param, const std::string& value, int characterSet) {
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<ISC_SHORT>::max()))
        throw LogicException(
            "Statement::Set",
            "Text parameter longer than 32767 bytes: parameter " + std::to_string(param));
    if (BindAsDescribedText(param, value, characterSet)) return;
    Bind(param, SQL_TEXT, static_cast<short>(characterSet), value.data(), value.size());
}

// A parameter of set NONE takes the bytes of a text of any set as they are,
// as its column stores them: the text goes in its described form as well.
bool StatementImpl::BindAsDescribedText(int param, const std::string& value, int characterSet) {
    const DescribedType& described = DescribedParameter(param, "Statement::Set");
    // The low byte of a text subtype is the character set and the high byte the collation: 0x0104
    // gives set 4.
    const int describedSet = described.subType & 0xFF;
    // Returning false here leaves the parameter untouched for the caller to bind otherwise. A text
    // of 12 bytes for a described length of 10 takes that way and is passed on whole, not cut.
    if (!IsTextType(described.sqlType) ||
        (describedSet != characterSet && describedSet != csNone) ||
        value.size() > static_cast<std::size_t>(described.length))
        return false;
    XSQLVAR& var = Parameter(param, "Statement::Set");
    // A varying value starts with its length as a short, which sqllen does not count: a described
    // length of 10 needs 12 bytes.
    const std::size_t size = sizeof(short) + static_cast<std::size_t>(described.length);
    // A variable already in this form keeps its buffer. One that Bind has turned into another type
    // is described anew and gets its space again.
    if (var.sqltype != (SQL_VARYING | 1) || var.sqllen != described.length ||
        var.sqlsubtype != described.subType) {
        var.sqltype = SQL_VARYING | 1;
        var.sqlsubtype = described.subType;
        var.sqlscale = 0;
        var.sqllen = described.length;
        parameters.Reserve(param - 1, size);
    }
    const auto length = static_cast<short>(value.size());
    // The prefix holds the bytes in use, so what remains of a longer earlier value is not taken as
    // part of this one.
    std::memcpy(var.sqldata, &length, sizeof length);
    if (!value.empty()) std::memcpy(var.sqldata + sizeof length, value.data(), value.size());
    *var.sqlind = 0;
    MarkParameterSet(param);
    return true;
}

// Sends a 64-bit value in the narrower type of an unscaled parameter when it fits, through the
// 16-bit and 32-bit overloads, which do not come back here. False means nothing was bound.
bool StatementImpl::BindAsDescribedInteger(int param, int64_t value) {
    const DescribedType& described = DescribedParameter(param, "Statement::Set");
    // A scaled parameter is left to the 64-bit form with scale 0, which the engine scales itself:
    // 5 becomes 5.00 in a NUMERIC(9,2).
    if (described.scale != 0) return false;
    switch (described.sqlType) {
        case SQL_SHORT:
            // The range is checked before the cast, which would otherwise change the value: 32768
            // does not fit 16 bits and is sent as SQL_INT64.
            if (value < std::numeric_limits<int16_t>::min() ||
                value > std::numeric_limits<int16_t>::max())
                return false;
            Set(param, static_cast<int16_t>(value));
            return true;
        case SQL_LONG:
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max())
                return false;
            Set(param, static_cast<int32_t>(value));
            return true;
        default:
            return false;
    }
}

void StatementImpl::Set(int param, int16_t value) {
    Bind(param, SQL_SHORT, 0, &value, sizeof value);
}

void StatementImpl::Set(int param, int32_t value) {
    const ISC_LONG engineValue = value;
    Bind(param, SQL_LONG, 0, &engineValue, sizeof engineValue);
}

void StatementImpl::Set(int param, int64_t value) {
    if (BindAsDescribedInteger(param, value)) return;
    const ISC_INT64 engineValue = value;
    Bind(param, SQL_INT64, 0, &engineValue, sizeof engineValue);
}

void StatementImpl::Set(int param, float value) {
    Bind(param, SQL_FLOAT, 0, &value, sizeof value);
}

void StatementImpl::Set(int param, double value) {
    Bind(param, SQL_DOUBLE, 0, &value, sizeof value);
}

void StatementImpl::Set(int param, const Timestamp& value) {
    const ISC_TIMESTAMP engineValue = ToEngineTimestamp(value);
    Bind(param, SQL_TIMESTAMP, 0, &engineValue, sizeof engineValue);
}

// Day and time are already in the engine's encoding and are passed on unchanged, with no range
// check here.
void StatementImpl::Set(int param, const EngineTimestamp& value) {
    ISC_TIMESTAMP engineValue;
    engineValue.timestamp_date = value.day;
    engineValue.timestamp_time = value.time;
    Bind(param, SQL_TIMESTAMP, 0, &engineValue, sizeof engineValue);
}

// Only the blob's id is bound, not its contents. The described subtype is repeated for a blob
// parameter; for another type it is 0.
void StatementImpl::Set(int param, const Blob& value) {
    const DescribedType& described = DescribedParameter(param, "Statement::Set");
    const ISC_QUAD id = ImplOf(value, "Statement::Set").Id("Statement::Set");
    const short subType = described.sqlType == SQL_BLOB ? described.subType : 0;
    Bind(param, SQL_BLOB, subType, &id, sizeof id);
}

}  // namespace IBPP

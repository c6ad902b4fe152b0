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

bool IsTextType(short sqlType) {
    const short base = sqlType & ~1;
    return base == SQL_TEXT || base == SQL_VARYING;
}

}  // namespace

int StatementImpl::Parameters() const {
    RequirePrepared("Statement::Parameters");
    return parameters.Count();
}

XSQLVAR& StatementImpl::Parameter(int param, const char* origin) {
    RequirePrepared(origin);
    if (param < 1 || param > parameters.Count())
        throw LogicException(origin, "Parameter " + std::to_string(param) + " out of range");
    return parameters.Var(param - 1);
}

const StatementImpl::DescribedType& StatementImpl::DescribedParameter(int param,
                                                                      const char* origin) {
    Parameter(param, origin);
    return describedParameters[param - 1];
}

void StatementImpl::Bind(int param, short sqlType, short subType, const void* data,
                         std::size_t size) {
    XSQLVAR& var = Parameter(param, "Statement::Set");
    var.sqltype = static_cast<short>(sqlType | 1);
    var.sqlsubtype = subType;
    var.sqlscale = 0;
    var.sqllen = static_cast<ISC_SHORT>(size);
    char* buffer = parameters.Reserve(param - 1, size);
    if (size > 0) std::memcpy(buffer, data, size);
    *var.sqlind = 0;
    parameterSet[param - 1] = true;
}

void StatementImpl::SetNull(int param) {
    XSQLVAR& var = Parameter(param, "Statement::SetNull");
    *var.sqlind = -1;
    parameterSet[param - 1] = true;
}

void StatementImpl::Set(int param, const std::string& value) {
    const DescribedType& described = DescribedParameter(param, "Statement::Set");
    // A text parameter keeps the character set the engine described for it.
    Set(param, value, IsTextType(described.sqlType) ? described.subType : 0);
}

void StatementImpl::Set(int param, const std::string& value, int characterSet) {
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<ISC_SHORT>::max()))
        throw LogicException(
            "Statement::Set",
            "Text parameter longer than 32767 bytes: parameter " + std::to_string(param));
    Bind(param, SQL_TEXT, static_cast<short>(characterSet), value.data(), value.size());
}

void StatementImpl::Set(int param, int16_t value) {
    Bind(param, SQL_SHORT, 0, &value, sizeof value);
}

void StatementImpl::Set(int param, int32_t value) {
    const ISC_LONG engineValue = value;
    Bind(param, SQL_LONG, 0, &engineValue, sizeof engineValue);
}

void StatementImpl::Set(int param, int64_t value) {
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

void StatementImpl::Set(int param, const Blob& value) {
    const DescribedType& described = DescribedParameter(param, "Statement::Set");
    const ISC_QUAD id = ImplOf(value, "Statement::Set").Id("Statement::Set");
    const short subType = described.sqlType == SQL_BLOB ? described.subType : 0;
    Bind(param, SQL_BLOB, subType, &id, sizeof id);
}

}  // namespace IBPP

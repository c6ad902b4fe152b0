// SQL literals of values, for the statements composed as text. They depend
// on the value alone.
#pragma once

#include <string>

#include "qvdb/datetime.h"
#include "qvdb/variant.h"

namespace QVDB {

std::string SQLLiteral(const Variant& value);
// The literal of a timestamp for a DATE column, its day ('2024-03-05'), and
// for a TIME column, its time of day ('07:08:09.0012'): the engine turns a
// text into those types only when it holds just that part.
std::string DateLiteral(const Timestamp& value);
std::string TimeLiteral(const Timestamp& value);

}  // namespace QVDB

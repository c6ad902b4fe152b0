// SQL literals of values, for the statements composed as text. They depend
// on the value alone.
#pragma once

#include <string>

#include "qvdb/datetime.h"
#include "qvdb/variant.h"

namespace QVDB {

std::string SQLLiteral(const Variant& value);
// The literal of a text, as SQLLiteral writes that of a vtString.
std::string TextLiteral(const std::string& text);

// Whether the engine refuses the text as a literal: a literal holds at most
// 65,535 bytes and, read in the connection's character set, as many
// characters as fit there at that set's longest: 16,383 in UTF8, the set of
// the program's connections. A text that is not UTF-8 goes with the
// introducer of the set NONE, where a character is a byte.
bool ExceedsLiteralLimit(const std::string& text);
// The literal of a timestamp for a DATE column, its day ('2024-03-05'), and
// for a TIME column, its time of day ('07:08:09.0012'): the engine turns a
// text into those types only when it holds just that part.
std::string DateLiteral(const Timestamp& value);
std::string TimeLiteral(const Timestamp& value);

}  // namespace QVDB

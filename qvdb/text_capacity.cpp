#include "qvdb/text_capacity.h"

#include "qvdb/utf8_text.h"

namespace QVDB {

bool TextCapacity::Holds(const std::string& utf8) const {
    // A text has no more characters than bytes.
    if (utf8.size() <= length) return true;
    return unit == Unit::Characters && Utf8Length(utf8) <= length;
}

}  // namespace QVDB

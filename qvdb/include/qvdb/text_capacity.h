// How much text a column holds, so that a caller choosing between two forms
// of a text can tell which one fits.
#pragma once

#include <cstddef>
#include <string>

namespace QVDB {

struct TextCapacity {
    // A column of character set NONE or OCTETS counts bytes, which are its
    // characters; a column of any other set counts characters.
    enum class Unit { Characters, Bytes };

    Unit unit;
    std::size_t length;

    // Whether the UTF-8 text fits in the column.
    bool Holds(const std::string& utf8) const;
};

}  // namespace QVDB

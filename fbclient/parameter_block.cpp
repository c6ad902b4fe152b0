/*
 * Appends tagged values to one byte block, each string as tag, length and bytes; every piece goes
 * through Append, which caps the total at 32767 bytes.
 */
#include "fbclient/detail/parameter_block.h"

#include <limits>

#include "fbclient/ibpp.h"

namespace IBPP {

void ParameterBlock::Append(const char* data, std::size_t size) {
    // Checked before inserting, so a refused piece adds nothing.
    if (bytes.size() + size > static_cast<std::size_t>(std::numeric_limits<short>::max()))
        throw LogicException(origin, "Parameters too long");
    bytes.insert(bytes.end(), data, data + size);
}

void ParameterBlock::AddString(char tag, const std::string& value) {
    // The length must fit in one byte.
    if (value.size() > 255) throw LogicException(origin, "Parameter value too long");
    const char header[] = {tag, static_cast<char>(value.size())};
    Append(header, sizeof header);
    Append(value.data(), value.size());
}

void ParameterBlock::AddLongString(char tag, const std::string& value) {
    if (value.size() > 65535) throw LogicException(origin, "Parameter value too long");
    // Low byte of the length first: 300 is written as 0x2C, 0x01.
    const char header[] = {tag, static_cast<char>(value.size() & 0xFF),
                           static_cast<char>(value.size() >> 8)};
    Append(header, sizeof header);
    Append(value.data(), value.size());
}

}  // namespace IBPP

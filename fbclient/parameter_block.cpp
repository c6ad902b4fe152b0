#include "fbclient/parameter_block.h"

#include "fbclient/ibpp.h"

namespace IBPP {

void ParameterBlock::AddString(char tag, const std::string& value) {
    if (value.size() > 255) throw LogicException(origin, "Parameter value too long: " + value);
    bytes.push_back(tag);
    bytes.push_back(static_cast<char>(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
}

void ParameterBlock::AddLongString(char tag, const std::string& value) {
    if (value.size() > 65535) throw LogicException(origin, "Parameter value too long: " + value);
    bytes.push_back(tag);
    bytes.push_back(static_cast<char>(value.size() & 0xFF));
    bytes.push_back(static_cast<char>(value.size() >> 8));
    bytes.insert(bytes.end(), value.begin(), value.end());
}

}  // namespace IBPP

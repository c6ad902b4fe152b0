// The byte strings that describe an attachment, a transaction or a service
// request to the client library (DPB, TPB, SPB): a version byte followed by
// tagged items.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace IBPP {

class ParameterBlock {
public:
    // origin names the operation for the LogicException of a value that is
    // too long for its length prefix.
    explicit ParameterBlock(const char* origin) : origin(origin) {}

    void AddTag(char tag) { Append(&tag, 1); }
    // tag, one length byte, the text (at most 255 bytes).
    void AddString(char tag, const std::string& value);
    // tag, two length bytes (little-endian), the text: service actions.
    void AddLongString(char tag, const std::string& value);

    const char* Data() const { return bytes.data(); }
    short Size() const { return static_cast<short>(bytes.size()); }

private:
    // The client library takes block lengths as 16-bit signed integers.
    void Append(const char* data, std::size_t size);

    const char* origin;
    std::vector<char> bytes;
};

}  // namespace IBPP

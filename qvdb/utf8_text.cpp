#include "qvdb/utf8_text.h"

#include <cstdint>
#include <cstring>

namespace QVDB {

namespace {

constexpr uint64_t HighBits = 0x8080808080808080ULL;

// The first byte at or after p that is not ASCII, or end.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if ((word & HighBits) != 0) break;
        p += 8;
    }
    while (p < end && *p < 0x80) ++p;
    return p;
}

// The length of the sequence that lead starts, with the range its second byte
// must lie in (the later ones lie in 0x80 to 0xBF); 0 for a byte that starts
// none.
struct SequenceShape {
    int length;
    unsigned char low;
    unsigned char high;
};

SequenceShape ShapeOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};  // no overlong form
    if (lead == 0xED) return {3, 0x80, 0x9F};  // no surrogate
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};  // no overlong form
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};  // nothing past U+10FFFF
    return {0, 0, 0};
}

}  // namespace

bool IsValidUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    while ((p = SkipAscii(p, end)) < end) {
        const SequenceShape shape = ShapeOf(*p);
        if (shape.length == 0 || end - p < shape.length) return false;
        if (p[1] < shape.low || p[1] > shape.high) return false;
        for (int i = 2; i < shape.length; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += shape.length;
    }
    return true;
}

std::size_t Utf8Length(const std::string& text) {
    std::size_t characters = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;
    return characters;
}

std::size_t Utf8PrefixSize(const std::string& text, std::size_t characters) {
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (characters == 0) break;
        --characters;
    }
    return at;
}

Utf8Character Utf8CharacterAt(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t size = static_cast<std::size_t>(ShapeOf(lead).length);
    char32_t codePoint = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {codePoint, size};
}

}  // namespace QVDB

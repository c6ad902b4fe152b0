#include "import/detail/windows_1252.h"

#include <cstdint>

namespace QVImport {

namespace {

// The characters of the bytes 0x80 to 0x9F; from 0xA0 on, a byte is the
// character of the same number, as in ISO 8859-1.
constexpr char16_t Da0x80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

void AggiungiUtf8(std::string& testo, char16_t carattere) {
    if (carattere < 0x80) {
        testo += static_cast<char>(carattere);
    } else if (carattere < 0x800) {
        testo += static_cast<char>(0xC0 | (carattere >> 6));
        testo += static_cast<char>(0x80 | (carattere & 0x3F));
    } else {
        testo += static_cast<char>(0xE0 | (carattere >> 12));
        testo += static_cast<char>(0x80 | ((carattere >> 6) & 0x3F));
        testo += static_cast<char>(0x80 | (carattere & 0x3F));
    }
}

}  // namespace

std::string Windows1252InUtf8(const std::string& testo) {
    std::string convertito;
    convertito.reserve(testo.size() * 2);
    for (const char byte : testo) {
        const auto codice = static_cast<uint8_t>(byte);
        AggiungiUtf8(convertito, codice >= 0x80 && codice < 0xA0 ? Da0x80[codice - 0x80] : codice);
    }
    return convertito;
}

}  // namespace QVImport

// Checks of texts held as UTF-8 bytes. Every text field of every copied row
// passes here, so they are written for speed: runs of ASCII are skipped eight
// bytes at a time.
#pragma once

#include <cstddef>
#include <string>

namespace QVDB {

// Well-formed UTF-8 as the engine's UTF8 character set takes it: no overlong
// forms, no surrogates, nothing past U+10FFFF. A zero byte is the character
// U+0000.
bool IsValidUtf8(const std::string& text);

// The characters of a valid UTF-8 text.
std::size_t Utf8Length(const std::string& text);

// The bytes that the first `characters` characters of a valid UTF-8 text
// take (all of them when it has fewer): a text cut there keeps each
// character whole, those past U+FFFF included, which UTF-16 (Windows'
// wxString) holds as two halves.
std::size_t Utf8PrefixSize(const std::string& text, std::size_t characters);

// The character of a valid UTF-8 text that begins at byte `at`: its code
// point and the bytes it takes.
struct Utf8Character {
    char32_t codePoint;
    std::size_t size;
};
Utf8Character Utf8CharacterAt(const std::string& text, std::size_t at);

}  // namespace QVDB

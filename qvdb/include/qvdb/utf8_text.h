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

}  // namespace QVDB

// Texts written by older Windows programs in Windows-1252, as older Olmero
// archives hold them in columns of character set NONE.
#pragma once

#include <string>

namespace QVImport {

// The same characters in UTF-8. Every byte stands for one character: the
// five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same number, so the conversion
// never fails and can be undone byte for byte.
std::string Windows1252InUtf8(const std::string& testo);

}  // namespace QVImport

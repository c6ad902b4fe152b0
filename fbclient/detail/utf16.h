// Windows' own texts are UTF-16 (its wide functions); the client interface's
// are UTF-8. Each text crosses once, through these.
#pragma once

#ifdef _WIN32

#include <string>

namespace IBPP {
namespace client {

std::string Utf8FromUtf16(const std::wstring& text);
std::wstring Utf16FromUtf8(const std::string& text);

}  // namespace client
}  // namespace IBPP

#endif

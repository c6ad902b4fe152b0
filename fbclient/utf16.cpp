/*
 * Converts text between UTF-16 and UTF-8 on Windows, calling the system function once to measure
 * and once to fill.
 */
#include "fbclient/detail/utf16.h"

#ifdef _WIN32

#include <windows.h>

namespace IBPP {
namespace client {

std::string Utf8FromUtf16(const std::wstring& text) {
    // The system function rejects a length of 0, so empty text returns early.
    if (text.empty()) return std::string();
    // With an explicit length no terminator is counted: "è" is one UTF-16 unit and gives size 2.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &converted[0], size,
                        nullptr, nullptr);
    return converted;
}

std::wstring Utf16FromUtf8(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring converted(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &converted[0],
                        size);
    return converted;
}

}  // namespace client
}  // namespace IBPP

#endif

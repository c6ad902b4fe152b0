/*
 * Builds the ordered list of full paths at which the client library may be found. On Windows the
 * program's own folder comes first, then the registered installations, then the system folder.
 * Each helper returns a folder ending in a separator, or an empty string when it has none, and
 * LibraryLocations drops the empty ones before adding the file name. Elsewhere the bare name is
 * the only entry.
 */
#include "fbclient/detail/library_locations.h"

#ifdef _WIN32
#include <windows.h>

#include "fbclient/detail/utf16.h"
#endif

namespace IBPP {
namespace client {

#ifdef _WIN32

namespace {

std::wstring WithSeparator(std::wstring folder) {
    // An empty folder stays empty: a lone backslash would mean the root of the current drive.
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder;
}

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        // A truncated path fills the whole buffer, so only a length below its size proves the path
        // complete; otherwise the buffer doubles, 260 to 520 characters, and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Keeps the separator: C:\App\x.exe gives C:\App\.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // When the buffer is too small, the call returns the size it needs, hence the upper check.
    return length == 0 || length >= MAX_PATH ? std::wstring() : WithSeparator(folder);
}

// The registered installation's folder in one registry view; empty when
// there is none.
std::wstring RegisteredFirebird(REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances",
                      0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return std::wstring();
    wchar_t folder[MAX_PATH] = {};
    // Registry strings may lack a terminator, so the last zeroed character is kept out of reach.
    DWORD size = sizeof folder - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result = RegQueryValueExW(key, L"DefaultInstance", nullptr, &type,
                                         reinterpret_cast<BYTE*>(folder), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) return std::wstring();
    return WithSeparator(folder);
}

// The program's own view first, the 32-bit one (the program is 32-bit), where
// a 32-bit Firebird registers; then the 64-bit view of 64-bit Windows.
std::vector<std::wstring> RegisteredFirebirdFolders() {
    std::vector<std::wstring> folders;
    for (const REGSAM view : {REGSAM(0), REGSAM(KEY_WOW64_64KEY)}) {
        const std::wstring folder = RegisteredFirebird(view);
        if (folder.empty()) continue;
        folders.push_back(folder);
        folders.push_back(folder + L"bin\\");
    }
    return folders;
}

}  // namespace

std::vector<std::string> LibraryLocations(const char* library) {
    std::vector<std::wstring> folders{ProgramFolder()};
    for (const std::wstring& folder : RegisteredFirebirdFolders()) folders.push_back(folder);
    folders.push_back(SystemFolder());
    // The library's name is plain ASCII.
    const std::wstring name(library, library + std::char_traits<char>::length(library));
    std::vector<std::string> locations;
    for (const std::wstring& folder : folders)
        if (!folder.empty()) locations.push_back(Utf8FromUtf16(folder + name));
    return locations;
}

#else

std::vector<std::string> LibraryLocations(const char* library) {
    return {library};
}

#endif

}  // namespace client
}  // namespace IBPP

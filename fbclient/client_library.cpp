#include "fbclient/detail/client_library.h"

#include <optional>
#include <string>
#include <vector>

#include "fbclient/detail/library_locations.h"
#include "fbclient/ibpp.h"

#ifdef _WIN32
#include <windows.h>

#include "fbclient/detail/utf16.h"
#else
#include <dlfcn.h>
#endif

namespace IBPP {
namespace client {

namespace {

// Why a location did not load: the system's text, and whether the file there
// is a library of the other word size.
struct LoadFailure {
    std::string text;
    bool otherWordSize = false;
};

#ifdef _WIN32

using LibraryHandle = HMODULE;

// By its full path; the libraries it needs in turn are looked up in its own
// folder, the program's and the system's, never in the working directory.
// A system that does not take these search flags (Windows 7 without its
// loader update, KB2533623) refuses them with ERROR_INVALID_PARAMETER: the
// library is then loaded by the same full path, what it needs looked up in
// its own folder first (LOAD_WITH_ALTERED_SEARCH_PATH), and the working
// directory taken out of the process's search for good (SetDllDirectoryW
// with an empty folder).
LibraryHandle OpenLibrary(const std::string& location) {
    const std::wstring path = Utf16FromUtf8(location);
    const LibraryHandle handle = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (handle != nullptr || GetLastError() != ERROR_INVALID_PARAMETER) return handle;
    SetDllDirectoryW(L"");
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void* FindFunction(LibraryHandle handle, const char* name) {
    // FARPROC passes through the generic function pointer type, the one cast
    // between function pointer types that the compiler takes without warning.
    return reinterpret_cast<void*>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

// The system's text for the last error, taken in UTF-16 and converted once
// into UTF-8, the encoding of the locations it is written beside: an ANSI
// text would be another encoding within the same message ("è" of an Italian
// Windows among the UTF-8 of a folder "città").
LoadFailure LastFailure() {
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = L"error " + std::to_wstring(code);
    if (length != 0) message += L", " + std::wstring(text, length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return {Utf8FromUtf16(message), code == ERROR_BAD_EXE_FORMAT};
}

#else

using LibraryHandle = void*;

LibraryHandle OpenLibrary(const std::string& location) {
    // Global, as a library linked at build time would be: the engine's own
    // plugins find the client's symbols.
    return dlopen(location.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

void* FindFunction(LibraryHandle handle, const char* name) {
    return dlsym(handle, name);
}

LoadFailure LastFailure() {
    const char* text = dlerror();
    return {text != nullptr ? text : "unknown error"};
}

#endif

template <typename Pointer>
void Resolve(LibraryHandle handle, Pointer& slot, const char* name, const std::string& library,
             const char* origin) {
    void* address = FindFunction(handle, name);
    if (address == nullptr)
        throw ClientLibraryException(
            origin, "The Firebird client library " + library + " has no function " + name);
    slot = reinterpret_cast<Pointer>(address);
}

}  // namespace

const char* LibraryName() {
#ifdef _WIN32
    return "fbclient.dll";
#else
    return "libfbclient.so.2";
#endif
}

// The library stays loaded until the process ends: the engine it brings in
// keeps threads and exit handlers of its own, which must not lose their code.
// The first place that loads it is the one used, whatever it holds.
FunctionTable LoadFunctions(const char* library, const char* origin) {
    std::string attempts;
    bool otherWordSize = false;
    for (const std::string& location : LibraryLocations(library)) {
        const LibraryHandle handle = OpenLibrary(location);
        if (handle == nullptr) {
            const LoadFailure failure = LastFailure();
            otherWordSize = otherWordSize || failure.otherWordSize;
            if (!attempts.empty()) attempts += "; ";
            // A file name alone: the system's text names it already.
            if (location != library) attempts += location + ": ";
            attempts += failure.text;
            continue;
        }
        FunctionTable functions;
#define QV_FBCLIENT_RESOLVE(name) Resolve(handle, functions.name, #name, location, origin);
        QV_FBCLIENT_FUNCTIONS(QV_FBCLIENT_RESOLVE)
#undef QV_FBCLIENT_RESOLVE
        return functions;
    }
    throw ClientLibraryException(origin,
                                 std::string("The Firebird client library ") + library +
                                     " could not be loaded (" + attempts + ")",
                                 otherWordSize);
}

const FunctionTable& LoadedFunctions(const char* origin) {
    static std::optional<FunctionTable> loaded;
    if (!loaded) loaded = LoadFunctions(LibraryName(), origin);
    return *loaded;
}

}  // namespace client
}  // namespace IBPP

#include "fbclient/detail/client_library.h"

#include <optional>
#include <string>
#include <vector>

#include "fbclient/detail/library_locations.h"
#include "fbclient/ibpp.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace IBPP {
namespace client {

namespace {

#ifdef _WIN32

using LibraryHandle = HMODULE;

std::wstring Wide(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring converted(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &converted[0],
                        size);
    return converted;
}

// By its full path; the libraries it needs in turn are looked up in its own
// folder, the program's and the system's, never in the working directory.
LibraryHandle OpenLibrary(const std::string& location) {
    return LoadLibraryExW(Wide(location).c_str(), nullptr,
                          LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

void* FindFunction(LibraryHandle handle, const char* name) {
    // FARPROC passes through the generic function pointer type, the one cast
    // between function pointer types that the compiler takes without warning.
    return reinterpret_cast<void*>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

// The system's text for the last error, in the ANSI code page.
std::string LastError() {
    const DWORD code = GetLastError();
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = "error " + std::to_string(code);
    if (length != 0) message += ", " + std::string(text, length);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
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

std::string LastError() {
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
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
    for (const std::string& location : LibraryLocations(library)) {
        const LibraryHandle handle = OpenLibrary(location);
        if (handle == nullptr) {
            const std::string error = LastError();
            if (!attempts.empty()) attempts += "; ";
            // A file name alone: the system's text names it already.
            if (location != library) attempts += location + ": ";
            attempts += error;
            continue;
        }
        FunctionTable functions;
#define QV_FBCLIENT_RESOLVE(name) Resolve(handle, functions.name, #name, location, origin);
        QV_FBCLIENT_FUNCTIONS(QV_FBCLIENT_RESOLVE)
#undef QV_FBCLIENT_RESOLVE
        return functions;
    }
    throw ClientLibraryException(origin, std::string("The Firebird client library ") + library +
                                             " could not be loaded (" + attempts + ")");
}

const FunctionTable& LoadedFunctions(const char* origin) {
    static std::optional<FunctionTable> loaded;
    if (!loaded) loaded = LoadFunctions(LibraryName(), origin);
    return *loaded;
}

}  // namespace client
}  // namespace IBPP

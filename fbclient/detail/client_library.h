// Firebird's client library, loaded when it is first needed (the first
// connection): fbclient.dll on Windows, libfbclient.so.2 elsewhere, from the
// places of library_locations.h. A machine without it still runs the
// program; a connection then fails with a ClientLibraryException that names
// the library and the places tried.
//
// Within namespace IBPP each function of client_functions.h is an object of
// the same name that converts to the address resolved in the loaded library,
// typed by ibase.h's own declaration: a call such as
// isc_attach_database(status, ...) inside the namespace reads as a call of
// the C function and goes to the loaded library.
#pragma once

#include <ibase.h>

#include <type_traits>

#include "fbclient/detail/client_functions.h"

namespace IBPP {
namespace client {

// The addresses of the functions, with the types of their declarations,
// calling conventions included: on 32-bit Windows the library's functions are
// __stdcall (ibase.h's ISC_EXPORT), which clean the stack of their arguments
// themselves, and the variadic isc_start_transaction is __cdecl
// (ISC_EXPORT_VARARG), whose caller does; a pointer of the other convention
// would leave the stack wrong after every call.
struct FunctionTable {
#define QV_FBCLIENT_SLOT(name) decltype(&::name) name = nullptr;
    QV_FBCLIENT_FUNCTIONS(QV_FBCLIENT_SLOT)
#undef QV_FBCLIENT_SLOT
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(
    std::is_same_v<decltype(FunctionTable::isc_sqlcode), ISC_LONG(__stdcall*)(const ISC_STATUS*)>);
static_assert(std::is_same_v<decltype(FunctionTable::isc_start_transaction),
                             ISC_STATUS(__cdecl*)(ISC_STATUS*, isc_tr_handle*, short, ...)>);
#endif

// The file name of the library on this platform.
const char* LibraryName();

// Loads the library named, from the first of its locations that loads it, and
// resolves every function of the table in it. ClientLibraryException (origin
// as given) when no location loads it, naming each with its error, or when
// the library loaded lacks a function, naming its location and the function.
FunctionTable LoadFunctions(const char* library, const char* origin);

// The table of LibraryName(), loaded by the first call; a call after a
// failed load tries again.
const FunctionTable& LoadedFunctions(const char* origin);

// Converts to the function's address in the loaded library; a call of the
// object is a call of that address, with the declared parameter types.
template <typename Pointer>
class Function {
public:
    constexpr Function(Pointer FunctionTable::*slot, const char* name) : slot(slot), name(name) {}
    operator Pointer() const { return LoadedFunctions(name).*slot; }

private:
    Pointer FunctionTable::*slot;
    const char* name;
};

}  // namespace client

#define QV_FBCLIENT_FUNCTION(name) \
    inline constexpr client::Function<decltype(&::name)> name{&client::FunctionTable::name, #name};
QV_FBCLIENT_FUNCTIONS(QV_FBCLIENT_FUNCTION)
#undef QV_FBCLIENT_FUNCTION

}  // namespace IBPP

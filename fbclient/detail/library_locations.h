// Where the client library is loaded from.
//
// On Windows the default search order of LoadLibrary includes the working
// directory, so a library of the same name left in whatever folder the
// program was started from could be loaded in place of Firebird's. The
// library is therefore loaded by its full path, from the places where the
// products keep it only: the program's own folder (beside Varesko.exe), the
// folder of the Firebird installation that Windows registers
// (HKEY_LOCAL_MACHINE\SOFTWARE\Firebird Project\Firebird Server\Instances,
// value DefaultInstance, in the registry's 32-bit view, the program's own,
// then in the 64-bit one; its bin folder as well, where older installations
// keep it),
// then the system folder. Elsewhere the dynamic loader looks in the system's
// folders by itself, and never in the working directory.
#pragma once

#include <string>
#include <vector>

namespace IBPP {
namespace client {

// The names to load the library by, in order of preference, as UTF-8: full
// paths on Windows; elsewhere the file name alone.
std::vector<std::string> LibraryLocations(const char* library);

}  // namespace client
}  // namespace IBPP

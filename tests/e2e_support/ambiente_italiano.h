// The environment of a user whose desktop speaks Italian.
#pragma once

#include <map>
#include <string>

// LC_ALL=it_IT.UTF-8, with the locale compiled from the system's sources
// into a folder of the test program (LOCPATH), so that the machine needs no
// locale generated for it. Made at the first use; throws std::runtime_error
// when the locale cannot be compiled.
const std::map<std::string, std::string>& AmbienteItaliano();

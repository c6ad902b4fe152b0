// The environment of a user whose desktop speaks Italian.
#pragma once

#include <ctime>
#include <map>
#include <set>
#include <string>

// LC_ALL=it_IT.UTF-8, with the locale compiled from the system's sources
// into a folder of the test program (LOCPATH), so that the machine needs no
// locale generated for it. Made at the first use; throws std::runtime_error
// when the locale cannot be compiled.
const std::map<std::string, std::string>& AmbienteItaliano();

// The "date time" texts of a moment between the two, as an Italian desktop
// writes them: day/month/year, then the 24-hour time.
std::set<std::string> MomentiItaliani(std::time_t inizio, std::time_t fine);

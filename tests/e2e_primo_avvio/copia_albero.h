// A copy of the source tree as a fresh clone holds it: the files git keeps
// and those not yet committed, without what git ignores (build folders).
#pragma once

#include <string>

// Copies the tree at sorgenti into destinazione, which must exist. False
// when a step failed.
bool CopiaAlbero(const std::string& sorgenti, const std::string& destinazione);

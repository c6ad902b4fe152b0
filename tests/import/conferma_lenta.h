// A destination whose commit lasts: a trigger of Varesko's archive that
// runs when a transaction commits, and, in a transaction that wrote
// customers or suppliers (an import's), waits the given time before the
// commit goes on. So a test can look at the program, or signal it, while it
// commits; every other transaction (a test reading the archive) commits at
// once.
#pragma once

#include <string>

namespace importtest {

// The statements that add the trigger, for the rows of an ArchivePair's
// Varesko (after the rows of a new installation). With an archive to tell
// (avviso, an existing database file), the trigger opens it as the wait
// begins, and a test that watches the file sees the commit begin.
std::string ConfermaLenta(int millisecondi, const std::string& avviso = std::string());

}  // namespace importtest

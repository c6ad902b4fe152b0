// What an import must make of the destination archive, worked out from the
// source and from the destination before the run by this test's own
// statement of every destination column (its rule, or the value it keeps)
// and of every generator restart.
#pragma once

#include <string>
#include <vector>

#include "tests/import/archive_content.h"

namespace importtest {

ArchiveContent ExpectedDestination(const ArchiveContent& source, const ArchiveContent& before);

// The sequences that the import restarts.
std::vector<std::string> RestartedSequences();

}  // namespace importtest

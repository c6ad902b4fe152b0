// What an import must make of the destination archive, worked out from the
// source and from the destination before the run by this test's own
// statement of every destination column (its rule, or the value it keeps)
// and of every generator restart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/import/archive_content.h"

namespace importtest {

ArchiveContent ExpectedDestination(const ArchiveContent& source, const ArchiveContent& before);

// The sequences that the import restarts.
std::vector<std::string> RestartedSequences();

// The rows a complete import copies into one destination table.
struct CopiedTable {
    std::string table;
    std::string title;  // the name the user reads (UTF-8)
    int64_t rows;
};

// Every destination table in the order of the run, with all the rows of its
// source table; for the settings, the source's row with ID 1 if it has one.
std::vector<CopiedTable> ExpectedCopiedRows(const ArchiveContent& source);

// The message that ends a complete import of the source (UTF-8): its
// sentence, then the rows copied into each table.
std::string ExpectedSuccessMessage(const ArchiveContent& source);

}  // namespace importtest

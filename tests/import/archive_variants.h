// Archives as real installations have them, unlike the schemas of
// tools/schema: columns of declared character sets, databases of another
// default set, DATE and TIME columns, texts of older Windows programs, a
// zero byte, a column of a type no value of the database layer holds. Each
// variant is a pair of schemas, the source's rows, and either what chosen
// destination values must be after the import or the error that stops it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/import/archive_pair.h"

namespace importtest {

// A destination value, compared by value: a text by its characters in UTF-8
// (read through a connection of character set UTF8, as the program reads;
// a column of set NONE gives its bytes), a date or a time by the engine's
// own text of it (the expression casts it).
struct ExpectedValue {
    const char* table;
    const char* row;         // condition selecting one row
    std::string expression;  // usually a column
    std::string value;
};

struct ArchiveVariant {
    std::string name;
    Schemas schemas;
    std::string olmeroRows;               // after the Olmero schema
    std::vector<ExpectedValue> expected;  // after an import that succeeds
    std::string error;                    // a part of the message that stops the run
};

std::vector<ArchiveVariant> ArchiveVariants();

// Its name, for the test's messages.
void PrintTo(const ArchiveVariant& variant, std::ostream* out);

// The expected values that the destination does not hold, one a line;
// empty when every one arrived.
std::string MissedValues(const std::string& vareskoPath,
                         const std::vector<ExpectedValue>& expected);

}  // namespace importtest

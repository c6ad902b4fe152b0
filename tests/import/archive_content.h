// The whole content of an archive as text, for comparing archives by their
// rows: every user table ordered by its first column (the key in both
// archives), its array columns left out, and the current value of every
// sequence.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvdb/database_firebird.h"
#include "qvdb/variant.h"

namespace importtest {

// A value as a short text that shows its type: NULL, 'bytes' (bytes outside
// printable ASCII, and the backslash, as \xHH), smallint 3, integer 3,
// bigint 3, float 2.5, double 2.5, timestamp 2024-03-05 07:08:09.0012,
// blob 0a0b.
std::string Describe(const QVDB::Variant& value);

// The bytes of a text as Describe wrote them.
std::string DescribedBytes(const std::string& described);

// How much a text column holds, as its declaration says: characters, or
// bytes in a column of character set NONE or OCTETS. 0 for other columns.
struct ColumnRoom {
    std::size_t length = 0;
    bool inBytes = false;
};

struct TableContent {
    std::vector<std::string> columns;
    std::vector<ColumnRoom> rooms;               // in column order; not compared
    std::vector<std::vector<std::string>> rows;  // values described, in column order

    std::size_t ColumnIndex(const std::string& column) const;  // throws when absent
};

struct ArchiveContent {
    std::map<std::string, TableContent> tables;
    std::map<std::string, int64_t> sequences;  // current values
};

// A connection as the program makes it (user QUORVEL, no server name,
// character set UTF8): texts are read as their characters in UTF-8, except
// those of columns of character set NONE, read as the bytes they are.
std::shared_ptr<QVDB::DatabaseFirebird> Connect(const std::string& path);

// Reads the archive through a connection of its own, closed at the end.
ArchiveContent ReadArchive(const std::string& path);

// Empty when both are equal; otherwise a description of the first
// differences, one a line.
std::string Differences(const ArchiveContent& expected, const ArchiveContent& actual);

}  // namespace importtest

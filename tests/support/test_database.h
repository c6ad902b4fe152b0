// Creates Firebird database files for tests with the engine's own isql tool,
// as the user the program connects with, so that the program's connections
// own every right on them.
#pragma once

#include <string>

namespace testsupport {

extern const char* const TestUser;      // "QUORVEL"
extern const char* const TestPassword;  // "lamdo"

// Creates the database file at path (character set NONE, so text travels as
// bytes) and runs the SQL script in it. Statements end with ";"; a script may
// change the terminator with SET TERM for procedures. Throws on failure,
// with isql's output in the message.
void CreateDatabase(const std::string& path, const std::string& script);

// Runs an SQL script against an existing database file; returns isql's output.
std::string RunIsql(const std::string& path, const std::string& script);

// The text of a file kept with the tests (path relative to the source tree).
std::string ReadSourceFile(const std::string& relativePath);

}  // namespace testsupport

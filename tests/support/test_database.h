// Creates Firebird database files for tests with the engine's own isql tool
// (on Windows, through the client library beside the test program), as the
// user the program connects with, so that the program's connections
// own every right on them.
#pragma once

#include <string>

namespace testsupport {

extern const char* const TestUser;      // "QUORVEL"
extern const char* const TestPassword;  // "lamdo"

// The statement that creates the database file at path as the test user,
// character set NONE.
std::string CreateDatabaseStatement(const std::string& path);
// A text as an SQL literal.
std::string QuoteForSql(const std::string& text);

// Creates the database file at path (character set NONE, so text travels as
// bytes) and runs the SQL script in it. Statements end with ";"; a script may
// change the terminator with SET TERM for procedures. Throws on failure,
// with isql's output in the message.
void CreateDatabase(const std::string& path, const std::string& script);

// Runs an SQL script against an existing database file; returns isql's output
// (on Windows, which has no isql, the statements run through the client
// library and the output is empty).
std::string RunIsql(const std::string& path, const std::string& script);

// Turns forced writes off, so that commits return before the disk has the
// pages (gfix; nothing on Windows).
void WriteAsynchronously(const std::string& path);

// The text of a file kept with the tests (path relative to the source tree).
std::string ReadSourceFile(const std::string& relativePath);

}  // namespace testsupport

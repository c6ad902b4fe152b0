/*
 * Builds the SQL text that creates a test database and reads files of the source tree, with the
 * test user's credentials kept in one place.
 */
#include "tests/support/test_database.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef QV_SOURCE_DIR
#error "QV_SOURCE_DIR must name the source tree"
#endif

namespace testsupport {

const char* const TestUser = "QUORVEL";
const char* const TestPassword = "lamdo";

std::string QuoteForSql(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        // An apostrophe is doubled inside the literal: a'b becomes 'a''b'.
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

std::string CreateDatabaseStatement(const std::string& path) {
    return "CREATE DATABASE " + QuoteForSql(path) + " USER " + QuoteForSql(TestUser) +
           " PASSWORD " + QuoteForSql(TestPassword) + " DEFAULT CHARACTER SET NONE";
}

std::string ReadSourceFile(const std::string& relativePath) {
    // Binary mode keeps the file's bytes as they are, line ends included.
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + relativePath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport

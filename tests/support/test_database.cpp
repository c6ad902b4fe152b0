#include "tests/support/test_database.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/scratch_folder.h"

#ifndef QV_SOURCE_DIR
#error "QV_SOURCE_DIR must name the source tree"
#endif

namespace testsupport {

const char* const TestUser = "QUORVEL";
const char* const TestPassword = "lamdo";

namespace {

std::string QuoteForShell(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string QuoteForSql(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

// Runs isql on a script file; throws with its output when it reports errors.
std::string RunScript(const std::string& script, const std::string& databaseArgument) {
    ScratchFolder folder;
    const std::string scriptPath = folder.File("script.sql");
    std::ofstream(scriptPath, std::ios::binary) << script;
    const std::string command = "isql-fb -q -bail -user " + std::string(TestUser) + " -password " +
                                TestPassword + " " + databaseArgument + " -i " +
                                QuoteForShell(scriptPath) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot start isql-fb");
    std::string output;
    std::array<char, 4096> chunk;
    size_t count;
    while ((count = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        output.append(chunk.data(), count);
    const int status = pclose(pipe);
    if (status != 0) throw std::runtime_error("isql-fb failed:\n" + output);
    return output;
}

}  // namespace

void CreateDatabase(const std::string& path, const std::string& script) {
    const std::string create = "CREATE DATABASE " + QuoteForSql(path) + " USER " +
                               QuoteForSql(TestUser) + " PASSWORD " + QuoteForSql(TestPassword) +
                               " DEFAULT CHARACTER SET NONE;\n";
    RunScript(create + script + "\nCOMMIT;\n", "");
}

std::string RunIsql(const std::string& path, const std::string& script) {
    return RunScript(script + "\nCOMMIT;\n", QuoteForShell(path));
}

std::string ReadSourceFile(const std::string& relativePath) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + relativePath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport

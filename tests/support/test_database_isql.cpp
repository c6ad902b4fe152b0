// Linux: the engine's own isql and gfix tools.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_database.h"

namespace testsupport {

namespace {

// Nothing is special to the shell between single quotes except the closing quote, so an apostrophe
// ends the text, is added escaped, and opens it again: a'b becomes 'a'\''b'.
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

// Runs isql on a script file; throws with its output when it reports errors.
std::string RunScript(const std::string& script, const std::string& databaseArgument) {
    ScratchFolder folder;
    const std::string scriptPath = folder.File("script.sql");
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before isql opens it.
    std::ofstream(scriptPath, std::ios::binary) << script;
    // databaseArgument goes in as it is, so the caller must quote it. Errors join the output
    // through 2>&1 and so reach the exception's message.
    const std::string command = "isql-fb -q -bail -user " + std::string(TestUser) + " -password " +
                                TestPassword + " " + databaseArgument + " -i " +
                                QuoteForShell(scriptPath) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot start isql-fb");
    std::string output;
    std::array<char, 4096> chunk;
    size_t count;
    // Reads until isql closes its end, so that it cannot block on a full pipe while pclose waits
    // for it.
    while ((count = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        output.append(chunk.data(), count);
    const int status = pclose(pipe);
    if (status != 0) throw std::runtime_error("isql-fb failed:\n" + output);
    return output;
}

}  // namespace

// No database argument, since the file does not exist yet: the script's first statement creates
// it.
void CreateDatabase(const std::string& path, const std::string& script) {
    RunScript(CreateDatabaseStatement(path) + ";\n" + script + "\nCOMMIT;\n", "");
}

std::string RunIsql(const std::string& path, const std::string& script) {
    // A script that changes the terminator must set it back to ";", or this COMMIT is not
    // recognised.
    return RunScript(script + "\nCOMMIT;\n", QuoteForShell(path));
}

void WriteAsynchronously(const std::string& path) {
    const std::string command = "gfix -user " + std::string(TestUser) + " -password " +
                                TestPassword + " -write async " + QuoteForShell(path);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("gfix failed on " + path);
}

}  // namespace testsupport

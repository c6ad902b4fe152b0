// Windows, where the engine's isql tool is not at hand: the database is
// created by a CREATE DATABASE statement through the client library beside
// the test program, and each statement of the script runs through the
// project's client interface, committed on its own as isql commits each
// definition. The output of a script is not collected.
#include <windows.h>

#include <ibase.h>

#include <cctype>
#include <stdexcept>
#include <vector>

#include "fbclient/ibpp.h"
#include "tests/support/test_database.h"

namespace testsupport {

namespace {

// A function of the client library, by its declaration in ibase.h.
template <typename Function>
Function ClientFunction(const char* name) {
    const HMODULE library = LoadLibraryW(L"fbclient.dll");
    const FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    if (address == nullptr)
        throw std::runtime_error(std::string("no ") + name + " in fbclient.dll beside the test");
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

std::string EngineMessage(const ISC_STATUS* status) {
    const auto interpret = ClientFunction<decltype(&::fb_interpret)>("fb_interpret");
    std::string message;
    char line[1024];
    const ISC_STATUS* next = status;
    while (interpret(line, sizeof line, &next) > 0) message += std::string(line) + "\n";
    return message;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool StartsWithWord(const std::string& statement, const std::string& word) {
    if (statement.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(statement[i])) != word[i]) return false;
    return statement.size() == word.size() ||
           std::isspace(static_cast<unsigned char>(statement[word.size()]));
}

// The statements of a script as isql reads them: each ends with the
// terminator, ";" until a SET TERM changes it; a terminator inside a quoted
// text is part of the text. COMMIT is left out: every statement is
// committed.
std::vector<std::string> Statements(const std::string& script) {
    std::vector<std::string> statements;
    std::string terminator = ";";
    std::string current;
    bool quoted = false;
    for (std::size_t at = 0; at < script.size(); ++at) {
        if (script[at] == '\'') quoted = !quoted;
        if (quoted || script.compare(at, terminator.size(), terminator) != 0) {
            current += script[at];
            continue;
        }
        at += terminator.size() - 1;
        const std::string statement = Trimmed(current);
        current.clear();
        if (StartsWithWord(statement, "SET TERM")) {
            terminator = Trimmed(statement.substr(8));
        } else if (!statement.empty() && !StartsWithWord(statement, "COMMIT")) {
            statements.push_back(statement);
        }
    }
    if (!Trimmed(current).empty()) statements.push_back(Trimmed(current));
    return statements;
}

void CreateEmpty(const std::string& path) {
    const auto executeImmediate =
        ClientFunction<decltype(&::isc_dsql_execute_immediate)>("isc_dsql_execute_immediate");
    const auto detach = ClientFunction<decltype(&::isc_detach_database)>("isc_detach_database");
    ISC_STATUS_ARRAY status = {};
    isc_db_handle database = 0;
    isc_tr_handle transaction = 0;
    const std::string create = CreateDatabaseStatement(path);
    if (executeImmediate(status, &database, &transaction, 0, create.c_str(), SQL_DIALECT_V6,
                         nullptr) != 0)
        throw std::runtime_error("cannot create " + path + ":\n" + EngineMessage(status));
    detach(status, &database);
}

}  // namespace

void CreateDatabase(const std::string& path, const std::string& script) {
    CreateEmpty(path);
    RunIsql(path, script);
}

std::string RunIsql(const std::string& path, const std::string& script) {
    IBPP::Database database = IBPP::DatabaseFactory("", path, TestUser, TestPassword, "", "", "");
    database->Connect();
    for (const std::string& statement : Statements(script)) {
        IBPP::Transaction transaction = IBPP::TransactionFactory(database);
        transaction->Start();
        try {
            IBPP::StatementFactory(database, transaction)->Execute(statement);
        } catch (const std::exception& error) {
            throw std::runtime_error("statement failed:\n" + statement + "\n" + error.what());
        }
        transaction->Commit();
    }
    database->Disconnect();
    return std::string();
}

// Forced writes stay on: commits are slower, their results the same.
void WriteAsynchronously(const std::string&) {}

}  // namespace testsupport

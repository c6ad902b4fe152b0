#include <gtest/gtest.h>

#include <string>

#include "fbclient/detail/client_library.h"
#include "fbclient/ibpp.h"
#include "qvdb/database_firebird.h"
#include "qvdb/errors.h"

namespace {

// A library that exists everywhere and holds none of the client's functions.
#ifdef _WIN32
const char* const AltraLibreria = "kernel32.dll";
#else
const char* const AltraLibreria = "libc.so.6";
#endif

std::string MessaggioDi(const char* library) {
    try {
        IBPP::client::LoadFunctions(library, "Prova::Carica");
    } catch (const IBPP::LogicException& error) {
        EXPECT_EQ(error.Origin(), "Prova::Carica");
        return error.what();
    }
    ADD_FAILURE() << library << " loaded";
    return std::string();
}

TEST(ClientLibrary, ALibraryThatCannotBeLoadedIsNamed) {
    const std::string message = MessaggioDi("qv-no-such-library");
    EXPECT_EQ(
        message.rfind("The Firebird client library qv-no-such-library could not be loaded (", 0),
        0u)
        << message;
}

TEST(ClientLibrary, AMissingFunctionIsNamedWithItsLibrary) {
    EXPECT_EQ(MessaggioDi(AltraLibreria), std::string("The Firebird client library ") +
                                              AltraLibreria + " has no function fb_interpret");
}

TEST(ClientLibrary, IsTheFileOfThisPlatform) {
#ifdef _WIN32
    EXPECT_STREQ(IBPP::client::LibraryName(), "fbclient.dll");
#else
    EXPECT_STREQ(IBPP::client::LibraryName(), "libfbclient.so.2");
#endif
}

// Where the client library is installed, every function resolves; where it
// is not (the Windows build under wine), a connection fails with a data error
// that names it, as the error window shows it.
TEST(ClientLibrary, AConnectionLoadsItOrSaysItIsMissing) {
    bool installed = true;
    try {
        IBPP::client::LoadedFunctions("Prova::Carica");
    } catch (const IBPP::LogicException&) {
        installed = false;
    }
    if (installed) {
        const IBPP::client::FunctionTable& functions =
            IBPP::client::LoadedFunctions("Prova::Carica");
#define QV_EXPECT_RESOLVED(name) EXPECT_NE(functions.name, nullptr) << #name;
        QV_FBCLIENT_FUNCTIONS(QV_EXPECT_RESOLVED)
#undef QV_EXPECT_RESOLVED
        return;
    }
    QVDB::DatabaseFirebird database("", "archivio.fdb", "QUORVEL", "lamdo", "");
    try {
        database.Connect();
        ADD_FAILURE() << "connected without the client library";
    } catch (const CDataErrorException& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(std::string("The Firebird client library ") +
                            IBPP::client::LibraryName() + " could not be loaded"),
                  std::string::npos)
            << text;
        EXPECT_EQ(error.GetErrorType(), detGeneric);
    }
}

}  // namespace

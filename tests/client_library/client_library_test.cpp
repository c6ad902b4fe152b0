#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <process.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/scratch_folder.h"
#endif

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
    try {
        IBPP::client::LoadFunctions("qv-no-such-library", "Prova::Carica");
    } catch (const IBPP::ClientLibraryException& error) {
        EXPECT_FALSE(error.OtherWordSize());
    }
}

#ifdef _WIN32
// A 64-bit DLL beside this 32-bit program (Debian's zlib for 64-bit Windows,
// copied beside the test by the build): the system's error 193, told as a
// library of the other word size. The system's text arrives whole in the
// message's UTF-8: the test runs with wine's German messages, "Fehlerhaftes
// EXE-Format für %1", since its Italian ones for these errors have no
// accented letter (those of an Italian Windows have: "%1 non è
// un'applicazione di Win32 valida").
TEST(ClientLibrary, ALibraryOfTheOtherWordSizeIsToldAsSuch) {
    try {
        IBPP::client::LoadFunctions(QV_LIBRERIA_64_BIT, "Prova::Carica");
        ADD_FAILURE() << "a 64-bit library loaded";
    } catch (const IBPP::ClientLibraryException& error) {
        const std::string message = error.what();
        EXPECT_TRUE(error.OtherWordSize()) << message;
        EXPECT_NE(message.find(": error 193, "), std::string::npos) << message;
        EXPECT_NE(message.find("f\xC3\xBCr"), std::string::npos) << message;
        EXPECT_EQ(CDataErrorException(error, "").GetClientFailure(),
                  ClientFailure::LibraryOfOtherWordSize);
    }
}
#endif

// Named by where it was loaded from: on Windows its full path.
TEST(ClientLibrary, AMissingFunctionIsNamedWithItsLibrary) {
    const std::string message = MessaggioDi(AltraLibreria);
    EXPECT_EQ(message.rfind("The Firebird client library ", 0), 0u) << message;
    EXPECT_NE(message.find(AltraLibreria), std::string::npos) << message;
    EXPECT_EQ(message.substr(message.size() - std::string(" has no function fb_interpret").size()),
              " has no function fb_interpret");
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
        EXPECT_EQ(error.GetClientFailure(), ClientFailure::LibraryUnavailable);
    }
}

#ifdef _WIN32

// carica_libreria started from its folder with the working directory given;
// what it wrote: "caricata", or the loading error's message.
std::string CaricaDa(const std::filesystem::path& programma,
                     const std::filesystem::path& cartellaDiLavoro) {
    const std::filesystem::path uscita = cartellaDiLavoro / "uscita.txt";
    const std::filesystem::path prima = std::filesystem::current_path();
    std::filesystem::current_path(cartellaDiLavoro);
    const std::wstring eseguibile = L"\"" + programma.wstring() + L"\"";
    const std::wstring argomento = L"\"" + uscita.wstring() + L"\"";
    const intptr_t stato = _wspawnl(_P_WAIT, programma.wstring().c_str(), eseguibile.c_str(),
                                    argomento.c_str(), nullptr);
    std::filesystem::current_path(prima);
    EXPECT_EQ(stato, 0);
    std::ifstream file(uscita, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A library named fbclient.dll that is not Firebird's, in the working
// directory or beside the program.
class LibreriaFinta : public testing::Test {
protected:
    LibreriaFinta()
        : finta(std::filesystem::absolute(QV_FBCLIENT_FINTO)),
          caricatore(std::filesystem::absolute(QV_CARICA_LIBRERIA)) {}

    // A copy of carica_libreria in a new folder of the scratch folder.
    std::filesystem::path Programma(const std::string& cartella) {
        const std::filesystem::path dove = std::filesystem::path(radice.File(cartella));
        std::filesystem::create_directories(dove);
        std::filesystem::copy_file(caricatore, dove / caricatore.filename());
        return dove / caricatore.filename();
    }
    std::filesystem::path Finta(const std::string& cartella) {
        const std::filesystem::path dove = std::filesystem::path(radice.File(cartella));
        std::filesystem::create_directories(dove);
        std::filesystem::copy_file(finta, dove / "fbclient.dll");
        return dove / "fbclient.dll";
    }

    testsupport::ScratchFolder radice;
    const std::filesystem::path finta;
    const std::filesystem::path caricatore;
};

// Not from the working directory: the error names the places tried, and the
// working directory is none of them.
TEST_F(LibreriaFinta, InTheWorkingDirectoryAloneIsNotLoaded) {
    const std::filesystem::path programma = Programma("programma");
    const std::filesystem::path lavoro = Finta("lavoro").parent_path();
    const std::string esito = CaricaDa(programma, lavoro);
    EXPECT_EQ(esito.rfind("The Firebird client library fbclient.dll could not be loaded (", 0), 0u)
        << esito;
    EXPECT_NE(esito.find((programma.parent_path() / "fbclient.dll").string() + ": "),
              std::string::npos)
        << esito;
    wchar_t sistema[MAX_PATH];
    GetSystemDirectoryW(sistema, MAX_PATH);
    EXPECT_NE(esito.find((std::filesystem::path(sistema) / "fbclient.dll").string() + ": "),
              std::string::npos)
        << esito;
    EXPECT_EQ(esito.find(lavoro.string()), std::string::npos) << esito;
}

// Beside the program it is the one loaded, and found wanting: the message
// says which library and which function.
TEST_F(LibreriaFinta, BesideTheProgramIsLoaded) {
    const std::filesystem::path programma = Programma("programma");
    const std::filesystem::path accanto = Finta("programma");
    EXPECT_EQ("The Firebird client library " + accanto.string() + " has no function fb_interpret",
              CaricaDa(programma, radice.Path()));
}

// The Firebird installation's folder as Windows registers it, for this test
// only: in the registry's 32-bit view, where a 32-bit Firebird registers.
class FirebirdRegistrato {
public:
    explicit FirebirdRegistrato(const std::filesystem::path& cartella) {
        HKEY chiave = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, Istanze, 0, nullptr, 0,
                            KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &chiave,
                            nullptr) != ERROR_SUCCESS)
            return;
        const std::wstring valore = cartella.wstring();
        scritto = RegSetValueExW(chiave, L"DefaultInstance", 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(valore.c_str()),
                                 static_cast<DWORD>((valore.size() + 1) * sizeof(wchar_t))) ==
                  ERROR_SUCCESS;
        RegCloseKey(chiave);
    }
    ~FirebirdRegistrato() {
        HKEY chiave = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Istanze, 0, KEY_SET_VALUE | KEY_WOW64_32KEY,
                          &chiave) != ERROR_SUCCESS)
            return;
        RegDeleteValueW(chiave, L"DefaultInstance");
        RegCloseKey(chiave);
    }
    FirebirdRegistrato(const FirebirdRegistrato&) = delete;
    FirebirdRegistrato& operator=(const FirebirdRegistrato&) = delete;

    bool scritto = false;

private:
    static constexpr const wchar_t* Istanze =
        L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances";
};

TEST_F(LibreriaFinta, InTheRegisteredFirebirdFolderIsLoaded) {
    const std::filesystem::path programma = Programma("programma");
    const std::filesystem::path installata = Finta("Firebird_3_0");
    const FirebirdRegistrato registrato(installata.parent_path());
    ASSERT_TRUE(registrato.scritto);
    EXPECT_EQ(
        "The Firebird client library " + installata.string() + " has no function fb_interpret",
        CaricaDa(programma, radice.Path()));
}

#endif

}  // namespace

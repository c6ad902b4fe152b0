// The field rules on single values, the highest identifier, the settings of
// the run and the narrow strings handed to the database layer. No database.
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <wx/strconv.h>
#include <wx/string.h>

#include "import/conversione_stringhe.h"
#include "import/detail/regole_campo.h"
#include "import/detail/windows_1252.h"
#include "import/impostazioni_importazione.h"
#include "tests/import/archive_content.h"

namespace importtest {
namespace {

using QVDB::Variant;
using QVImport::DescrizioneCampo;
using QVImport::RegolaCampo;

const char* const TypeError = "Attempt to read an incompatible data type from a Variant variable";
const char* const NullError = "Attempt to convert a null variant to another type";
const char* const BoolError = "Variant::GetAsBool() called with a wrong internal string value";

const QVImport::RichiestaCapacitaTesto NoCapacity = [] {
    return std::optional<QVDB::TextCapacity>();
};

// A value as a recordset loads it: set, then not modified.
using Setter = std::function<void(Variant&)>;
Setter Loaded(Setter set) {
    return [set](Variant& value) {
        set(value);
        value.ClearModified();
    };
}
const Setter Null = [](Variant&) {};
Setter Text(std::string text) {
    return Loaded([text](Variant& v) { v.SetString(text, false); });
}
Setter Integer(int32_t number) {
    return Loaded([number](Variant& v) { v.SetLong(number); });
}
Setter Stamp(int hour, int tenThousandths) {
    return Loaded([=](Variant& v) {
        v.SetTimestamp(QVDB::Timestamp(2024, 3, 5, hour, 8, 9, tenThousandths));
    });
}

struct RuleCase {
    const char* name;
    DescrizioneCampo field;
    Setter source;
    Setter destination;    // before the rule
    const char* expected;  // Describe of the destination afterwards
    bool modified;         // the destination is marked modified
    const char* error;     // or the Variant's error, destination unchanged
    // What the destination column holds; none for a column of another type.
    std::optional<QVDB::TextCapacity> capacity = std::nullopt;
};

using Unit = QVDB::TextCapacity::Unit;

const RuleCase Cases[] = {
    // Copy: the destination takes the value through the setter of its type,
    // so it is marked modified exactly when the value changes, whatever the
    // source's own flag says.
    {"CopyChanges",
     {"C", RegolaCampo::Copia},
     Integer(300),
     Integer(100),
     "integer 300",
     true,
     nullptr},
    {"CopyFromModifiedSource",
     {"C", RegolaCampo::Copia},
     [](Variant& v) { v.SetLong(300); },
     Integer(300),
     "integer 300",
     false,
     nullptr},
    {"CopyNullOverValue", {"C", RegolaCampo::Copia}, Null, Integer(5), "NULL", true, nullptr},
    {"CopySmallint",
     {"C", RegolaCampo::Copia},
     Loaded([](Variant& v) { v.SetShort(7); }),
     Null,
     "smallint 7",
     true,
     nullptr},
    {"CopyBigint",
     {"C", RegolaCampo::Copia},
     Loaded([](Variant& v) { v.SetLargeInt(4294967301); }),
     Null,
     "bigint 4294967301",
     true,
     nullptr},
    {"CopyFloat",
     {"C", RegolaCampo::Copia},
     Loaded([](Variant& v) { v.SetFloat(2.5f); }),
     Null,
     "float 2.5",
     true,
     nullptr},
    {"CopyDouble",
     {"C", RegolaCampo::Copia},
     Loaded([](Variant& v) { v.SetDouble(0.1); }),
     Null,
     "double 0.10000000000000001",
     true,
     nullptr},
    {"CopyTimestampKeepsFraction",
     {"C", RegolaCampo::Copia},
     Stamp(7, 12),
     Null,
     "timestamp 2024-03-05 07:08:09.0012",
     true,
     nullptr},
    {"CopyText", {"C", RegolaCampo::Copia}, Text("l'acqua"), Null, "'l'acqua'", true, nullptr},
    {"CopyTextWindows1252",
     {"C", RegolaCampo::Copia},
     Text("Forl\xEC"),
     Null,
     "'Forl\\xC3\\xAC'",
     true,
     nullptr},
    {"CopyTextWindows1252FittingOnlyAsItIs",
     {"C", RegolaCampo::Copia},
     Text("Forl\xEC"),
     Null,
     "'Forl\\xEC'",
     true,
     nullptr,
     QVDB::TextCapacity{Unit::Bytes, 5}},
    {"CopyBlob",
     {"C", RegolaCampo::Copia},
     Loaded([](Variant& v) {
         v.SetBlob(new unsigned char[3]{1, 2, 255}, 3);
     }),
     Null,
     "blob 0102ff",
     true,
     nullptr},
    // Text: UTF-8 as read; any other text taken for Windows-1252 and written
    // in UTF-8, or as read where that would not fit the column.
    {"TextWindows1252",
     {"T", RegolaCampo::Testo},
     Text("citt\xE0"),
     Null,
     "'citt\\xC3\\xA0'",
     true,
     nullptr},
    {"TextWindows1252Euro",
     {"T", RegolaCampo::Testo},
     Text("\x80 10"),
     Null,
     "'\\xE2\\x82\\xAC 10'",
     true,
     nullptr},
    {"TextWindows1252UndefinedBytes",
     {"T", RegolaCampo::Testo},
     Text("\x81\x8D\x8F\x90\x9D"),
     Null,
     "'\\xC2\\x81\\xC2\\x8D\\xC2\\x8F\\xC2\\x90\\xC2\\x9D'",
     true,
     nullptr},
    {"TextWindows1252FittingItsCharacters",
     {"T", RegolaCampo::Testo},
     Text("citt\xE0"),
     Null,
     "'citt\\xC3\\xA0'",
     true,
     nullptr,
     QVDB::TextCapacity{Unit::Characters, 5}},
    {"TextWindows1252FittingOnlyAsItIs",
     {"T", RegolaCampo::Testo},
     Text("citt\xE0"),
     Null,
     "'citt\\xE0'",
     true,
     nullptr,
     QVDB::TextCapacity{Unit::Bytes, 5}},
    {"TextUtf8TooLongStaysAsItIs",
     {"T", RegolaCampo::Testo},
     Text("citt\xC3\xA0"),
     Null,
     "'citt\\xC3\\xA0'",
     true,
     nullptr,
     QVDB::TextCapacity{Unit::Bytes, 5}},
    {"TextZeroByte",
     {"T", RegolaCampo::Testo},
     Text(std::string("a\0b", 3)),
     Null,
     "'a\\x00b'",
     true,
     nullptr},
    {"TextUtf8",
     {"T", RegolaCampo::Testo},
     Text("citt\xC3\xA0"),
     Null,
     "'citt\\xC3\\xA0'",
     true,
     nullptr},
    {"TextNull", {"T", RegolaCampo::Testo}, Null, Null, "''", true, nullptr},
    {"TextSameAsBefore",
     {"T", RegolaCampo::Testo},
     Text("Milano"),
     Text("Milano"),
     "'Milano'",
     false,
     nullptr},
    {"TextOfNumber", {"T", RegolaCampo::Testo}, Integer(3), Null, "NULL", false, TypeError},
    // Text only when not empty.
    {"TextIfNotEmptyPresent",
     {"T", RegolaCampo::TestoSeNonVuoto},
     Text("Z\xE0-7"),
     Null,
     "'Z\\xC3\\xA0-7'",
     true,
     nullptr},
    {"TextIfNotEmptyEmpty",
     {"T", RegolaCampo::TestoSeNonVuoto},
     Text(""),
     Null,
     "NULL",
     false,
     nullptr},
    {"TextIfNotEmptyNull", {"T", RegolaCampo::TestoSeNonVuoto}, Null, Null, "NULL", false, nullptr},
    // Boolean.
    {"BooleanPadded", {"B", RegolaCampo::Booleano}, Text("T  "), Null, "'T'", true, nullptr},
    {"BooleanFalse", {"B", RegolaCampo::Booleano}, Text("F"), Text("T"), "'F'", true, nullptr},
    {"BooleanNull", {"B", RegolaCampo::Booleano}, Null, Null, "NULL", false, BoolError},
    {"BooleanOtherText", {"B", RegolaCampo::Booleano}, Text("S"), Null, "NULL", false, BoolError},
    {"BooleanOfNumber", {"B", RegolaCampo::Booleano}, Integer(1), Null, "NULL", false, TypeError},
    // Identifier.
    {"Identifier",
     {"I", RegolaCampo::Identificativo},
     Integer(7),
     Null,
     "integer 7",
     true,
     nullptr},
    {"IdentifierOfBigint",
     {"I", RegolaCampo::Identificativo},
     Loaded([](Variant& v) { v.SetLargeInt(4294967301); }),
     Null,
     "integer 5",
     true,
     nullptr},
    {"IdentifierNull", {"I", RegolaCampo::Identificativo}, Null, Null, "NULL", false, NullError},
    {"IdentifierOfText",
     {"I", RegolaCampo::Identificativo},
     Text("7"),
     Null,
     "NULL",
     false,
     TypeError},
    // Date-time: to the whole second.
    {"DateTimeDropsFraction",
     {"D", RegolaCampo::DataOra},
     Stamp(2, 5000),
     Null,
     "timestamp 2024-03-05 02:08:09.0000",
     true,
     nullptr},
    {"DateTimeNull", {"D", RegolaCampo::DataOra}, Null, Null, "NULL", true, nullptr},
    {"DateTimeOfText",
     {"D", RegolaCampo::DataOra},
     Text("2024-03-05"),
     Null,
     "NULL",
     false,
     TypeError},
    // Constant: the source plays no part.
    {"ConstantFalse", {"K", RegolaCampo::Costante, false}, Text("T"), Null, "'F'", true, nullptr},
    {"ConstantNumber",
     {"K", RegolaCampo::Costante, int32_t{100}},
     Integer(3),
     Null,
     "integer 100",
     true,
     nullptr},
};

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, SetTheDestinationFromTheSource) {
    const RuleCase& c = GetParam();
    Variant source, destination;
    c.source(source);
    c.destination(destination);
    QVImport::IdentificativoMassimo highest;
    try {
        QVImport::ApplicaRegolaCampo(c.field, source, destination, highest,
                                     [&c] { return c.capacity; });
        EXPECT_EQ(nullptr, c.error) << "no error raised";
    } catch (const std::runtime_error& error) {
        ASSERT_NE(nullptr, c.error) << error.what();
        EXPECT_STREQ(c.error, error.what());
    }
    EXPECT_EQ(c.expected, Describe(destination));
    EXPECT_EQ(c.modified, destination.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, Rules, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Rules, CopyOfABlobOwnsItsBytes) {
    Variant source, destination;
    source.SetBlob(new unsigned char[2]{7, 8}, 2);
    QVImport::IdentificativoMassimo highest;
    QVImport::ApplicaRegolaCampo({"C", RegolaCampo::Copia}, source, destination, highest,
                                 NoCapacity);
    source.SetBlob(new unsigned char[2]{9, 9}, 2);
    EXPECT_EQ("blob 0708", Describe(destination));
}

// The destination column is asked what it holds only for a text that is not
// UTF-8: the rules ask nothing more of it for every other value.
TEST(Rules, AskTheColumnOnlyForATextThatIsNotUtf8) {
    int asked = 0;
    const QVImport::RichiestaCapacitaTesto counting = [&asked] {
        ++asked;
        return std::optional<QVDB::TextCapacity>();
    };
    QVImport::IdentificativoMassimo highest;
    for (const char* text : {"Milano", "citt\xC3\xA0", "", "citt\xE0"}) {
        Variant source, destination;
        source.SetString(text, false);
        for (RegolaCampo rule :
             {RegolaCampo::Copia, RegolaCampo::Testo, RegolaCampo::TestoSeNonVuoto})
            QVImport::ApplicaRegolaCampo({"T", rule}, source, destination, highest, counting);
    }
    EXPECT_EQ(3, asked);
}

// Against the C library's converter, for every byte Windows-1252 defines.
TEST(Windows1252, EveryDefinedByteIsItsCharacterInUtf8) {
    const wxCSConv windows1252("CP1252");
    ASSERT_TRUE(windows1252.IsOk());
    for (int code = 0x01; code <= 0xFF; ++code) {
        if (code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D) continue;
        const std::string byte(1, static_cast<char>(code));
        const wxString character(byte.c_str(), windows1252);
        ASSERT_EQ(1u, character.length()) << code;
        EXPECT_EQ(std::string(character.utf8_str()), QVImport::Windows1252InUtf8(byte)) << code;
    }
    EXPECT_EQ("a\xC2\x81" + std::string(1, '\0') + "\xE2\x82\xAC",
              QVImport::Windows1252InUtf8("a\x81" + std::string(1, '\0') + "\x80"));
}

struct HighestCase {
    std::vector<int32_t> identifiers;
    int32_t highest;
};

TEST(IdentificativoMassimo, IsTheGreatestIdentifierSeenOrZero) {
    const HighestCase cases[] = {
        {{}, 0}, {{3, 7, 5}, 7}, {{1, 2, 10}, 10}, {{-1, -5}, 0}, {{-3, 4, -9}, 4}};
    for (const HighestCase& c : cases) {
        QVImport::IdentificativoMassimo highest;
        for (int32_t identifier : c.identifiers) {
            Variant source, destination;
            source.SetLong(identifier);
            QVImport::ApplicaRegolaCampo({"I", RegolaCampo::Identificativo}, source, destination,
                                         highest, NoCapacity);
        }
        EXPECT_EQ(c.highest, highest.Valore()) << testing::PrintToString(c.identifiers);
    }
}

struct SettingsCase {
    const char* user;  // nullptr: variable unset
    const char* password;
    const char* expectedUser;
    const char* expectedPassword;
};

TEST(ImpostazioniImportazione, ComeFromTheEnvironmentWithDefaults) {
    const SettingsCase cases[] = {
        {nullptr, nullptr, "QUORVEL", "lamdo"},
        {"", "", "QUORVEL", "lamdo"},
        {"SYSDBA", "masterkey", "SYSDBA", "masterkey"},
    };
    const std::string savedUser = std::getenv("ISC_USER") ? std::getenv("ISC_USER") : "";
    const std::string savedPassword =
        std::getenv("ISC_PASSWORD") ? std::getenv("ISC_PASSWORD") : "";
    for (const SettingsCase& c : cases) {
        c.user ? setenv("ISC_USER", c.user, 1) : unsetenv("ISC_USER");
        c.password ? setenv("ISC_PASSWORD", c.password, 1) : unsetenv("ISC_PASSWORD");
        const auto settings = QVImport::ImpostazioniImportazione::DaAmbiente();
        EXPECT_EQ(c.expectedUser, settings.DatabaseUser);
        EXPECT_EQ(c.expectedPassword, settings.DatabasePassword);
    }
    setenv("ISC_USER", savedUser.c_str(), 1);
    setenv("ISC_PASSWORD", savedPassword.c_str(), 1);
}

TEST(NarrowStrings, PathsAreUtf8WhateverTheLocaleStatementsGoThroughTheCLibrary) {
    // The program never sets a locale here: the C library converts ASCII only.
    const wxString folder = wxString::FromUTF8("/archivi/citt\xC3\xA0 d'arte/Olmero.fdb");
    EXPECT_EQ("/archivi/citt\xC3\xA0 d'arte/Olmero.fdb", QVImport::PercorsoFileUtf8(folder));
    EXPECT_EQ("ALTER SEQUENCE GEN_CLI_FOR_ID RESTART WITH -3",
              QVImport::ToNarrowString("ALTER SEQUENCE GEN_CLI_FOR_ID RESTART WITH -3"));
}

}  // namespace
}  // namespace importtest

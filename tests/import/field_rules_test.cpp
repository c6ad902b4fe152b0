// The field rules on single values, the highest identifier, the settings of
// the run and the narrow strings handed to the database layer. No database.
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "import/field_rules.h"
#include "import/import_settings.h"
#include "import/narrow_string.h"
#include "tests/import/archive_content.h"

namespace importtest {
namespace {

using QVDB::Variant;
using QVImport::FieldDescription;
using QVImport::FieldRule;

const char* const TypeError = "Attempt to read an incompatible data type from a Variant variable";
const char* const NullError = "Attempt to convert a null variant to another type";
const char* const BoolError = "Variant::GetAsBool() called with a wrong internal string value";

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
    FieldDescription field;
    Setter source;
    Setter destination;    // before the rule
    const char* expected;  // Describe of the destination afterwards
    bool modified;         // the destination is marked modified
    const char* error;     // or the Variant's error, destination unchanged
};

const RuleCase Cases[] = {
    // Copy: the destination takes the value through the setter of its type,
    // so it is marked modified exactly when the value changes, whatever the
    // source's own flag says.
    {"CopyChanges",
     {"C", FieldRule::Copy},
     Integer(300),
     Integer(100),
     "integer 300",
     true,
     nullptr},
    {"CopyFromModifiedSource",
     {"C", FieldRule::Copy},
     [](Variant& v) { v.SetLong(300); },
     Integer(300),
     "integer 300",
     false,
     nullptr},
    {"CopyNullOverValue", {"C", FieldRule::Copy}, Null, Integer(5), "NULL", true, nullptr},
    {"CopySmallint",
     {"C", FieldRule::Copy},
     Loaded([](Variant& v) { v.SetShort(7); }),
     Null,
     "smallint 7",
     true,
     nullptr},
    {"CopyBigint",
     {"C", FieldRule::Copy},
     Loaded([](Variant& v) { v.SetLargeInt(4294967301); }),
     Null,
     "bigint 4294967301",
     true,
     nullptr},
    {"CopyFloat",
     {"C", FieldRule::Copy},
     Loaded([](Variant& v) { v.SetFloat(2.5f); }),
     Null,
     "float 2.5",
     true,
     nullptr},
    {"CopyDouble",
     {"C", FieldRule::Copy},
     Loaded([](Variant& v) { v.SetDouble(0.1); }),
     Null,
     "double 0.10000000000000001",
     true,
     nullptr},
    {"CopyTimestampKeepsFraction",
     {"C", FieldRule::Copy},
     Stamp(7, 12),
     Null,
     "timestamp 2024-03-05 07:08:09.0012",
     true,
     nullptr},
    {"CopyText", {"C", FieldRule::Copy}, Text("l'acqua"), Null, "'l'acqua'", true, nullptr},
    {"CopyBlob",
     {"C", FieldRule::Copy},
     Loaded([](Variant& v) {
         v.SetBlob(new unsigned char[3]{1, 2, 255}, 3);
     }),
     Null,
     "blob 0102ff",
     true,
     nullptr},
    // Text: the bytes as read.
    {"TextNotUtf8", {"T", FieldRule::Text}, Text("citt\xE0"), Null, "'citt\\xE0'", true, nullptr},
    {"TextUtf8",
     {"T", FieldRule::Text},
     Text("citt\xC3\xA0"),
     Null,
     "'citt\\xC3\\xA0'",
     true,
     nullptr},
    {"TextNull", {"T", FieldRule::Text}, Null, Null, "''", true, nullptr},
    {"TextSameAsBefore",
     {"T", FieldRule::Text},
     Text("Milano"),
     Text("Milano"),
     "'Milano'",
     false,
     nullptr},
    {"TextOfNumber", {"T", FieldRule::Text}, Integer(3), Null, "NULL", false, TypeError},
    // Text only when not empty.
    {"TextIfNotEmptyPresent",
     {"T", FieldRule::TextIfNotEmpty},
     Text("Z\xE0-7"),
     Null,
     "'Z\\xE0-7'",
     true,
     nullptr},
    {"TextIfNotEmptyEmpty",
     {"T", FieldRule::TextIfNotEmpty},
     Text(""),
     Null,
     "NULL",
     false,
     nullptr},
    {"TextIfNotEmptyNull", {"T", FieldRule::TextIfNotEmpty}, Null, Null, "NULL", false, nullptr},
    // Boolean.
    {"BooleanPadded", {"B", FieldRule::Boolean}, Text("T  "), Null, "'T'", true, nullptr},
    {"BooleanFalse", {"B", FieldRule::Boolean}, Text("F"), Text("T"), "'F'", true, nullptr},
    {"BooleanNull", {"B", FieldRule::Boolean}, Null, Null, "NULL", false, BoolError},
    {"BooleanOtherText", {"B", FieldRule::Boolean}, Text("S"), Null, "NULL", false, BoolError},
    {"BooleanOfNumber", {"B", FieldRule::Boolean}, Integer(1), Null, "NULL", false, TypeError},
    // Identifier.
    {"Identifier", {"I", FieldRule::Identifier}, Integer(7), Null, "integer 7", true, nullptr},
    {"IdentifierOfBigint",
     {"I", FieldRule::Identifier},
     Loaded([](Variant& v) { v.SetLargeInt(4294967301); }),
     Null,
     "integer 5",
     true,
     nullptr},
    {"IdentifierNull", {"I", FieldRule::Identifier}, Null, Null, "NULL", false, NullError},
    {"IdentifierOfText", {"I", FieldRule::Identifier}, Text("7"), Null, "NULL", false, TypeError},
    // Date-time: to the whole second.
    {"DateTimeDropsFraction",
     {"D", FieldRule::DateTime},
     Stamp(2, 5000),
     Null,
     "timestamp 2024-03-05 02:08:09.0000",
     true,
     nullptr},
    {"DateTimeNull", {"D", FieldRule::DateTime}, Null, Null, "NULL", true, nullptr},
    {"DateTimeOfText",
     {"D", FieldRule::DateTime},
     Text("2024-03-05"),
     Null,
     "NULL",
     false,
     TypeError},
    // Constant: the source plays no part.
    {"ConstantFalse", {"K", FieldRule::Constant, false}, Text("T"), Null, "'F'", true, nullptr},
    {"ConstantNumber",
     {"K", FieldRule::Constant, int32_t{100}},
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
    QVImport::HighestIdentifier highest;
    try {
        QVImport::ApplyFieldRule(c.field, source, destination, highest);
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
    QVImport::HighestIdentifier highest;
    QVImport::ApplyFieldRule({"C", FieldRule::Copy}, source, destination, highest);
    source.SetBlob(new unsigned char[2]{9, 9}, 2);
    EXPECT_EQ("blob 0708", Describe(destination));
}

struct HighestCase {
    std::vector<int32_t> identifiers;
    int32_t highest;
};

TEST(HighestIdentifier, IsTheGreatestIdentifierSeenOrZero) {
    const HighestCase cases[] = {
        {{}, 0}, {{3, 7, 5}, 7}, {{1, 2, 10}, 10}, {{-1, -5}, 0}, {{-3, 4, -9}, 4}};
    for (const HighestCase& c : cases) {
        QVImport::HighestIdentifier highest;
        for (int32_t identifier : c.identifiers) {
            Variant source, destination;
            source.SetLong(identifier);
            QVImport::ApplyFieldRule({"I", FieldRule::Identifier}, source, destination, highest);
        }
        EXPECT_EQ(c.highest, highest.Value()) << testing::PrintToString(c.identifiers);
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
    EXPECT_EQ("/archivi/citt\xC3\xA0 d'arte/Olmero.fdb", QVImport::ToNarrowFilePath(folder));
    EXPECT_EQ("ALTER SEQUENCE GEN_CLI_FOR_ID RESTART WITH -3",
              QVImport::ToNarrowString("ALTER SEQUENCE GEN_CLI_FOR_ID RESTART WITH -3"));
}

}  // namespace
}  // namespace importtest

// The import run on archives that differ from those of tools/schema as real
// installations do (archive_variants.h): every value arrives as the same
// value, or the run stops with an error that says what, and commits nothing.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "import/rifiuti_righe.h"
#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/archive_variants.h"

namespace importtest {
namespace {

using QVImport::Connessione;
using QVImport::EsitoImportazione;

// What the user is told: a run that refused rows tells them in its list.
std::string ToldText(const std::exception& error) {
    if (const auto* refused = dynamic_cast<const QVImport::CRifiutiRigheException*>(&error)) {
        const QVImport::RifiutiRighe& refusals = refused->Rifiuti();
        return QVImport::DescriviRifiuti(refusals, refusals.Totale()).utf8_string();
    }
    return error.what();
}

class Variants : public testing::TestWithParam<ArchiveVariant> {};

TEST_P(Variants, CarryEveryValueOrStopWithAClearErrorCommittingNothing) {
    const ArchiveVariant& variant = GetParam();
    const ArchivePair archives(variant.olmeroRows, SourceFile("tools/schema/varesko_seed.sql"),
                               "archivi", variant.schemas);
    const ArchiveContent source = ReadArchive(archives.OlmeroPath());
    const ArchiveContent before = ReadArchive(archives.VareskoPath());
    Connessione dbOlmero, dbVaresko;

    if (variant.error.empty()) {
        ASSERT_EQ(EsitoImportazione::Completata, archives.Import(dbOlmero, dbVaresko));
        EXPECT_EQ("", MissedValues(archives.VareskoPath(), variant.expected));
    } else {
        try {
            archives.Import(dbOlmero, dbVaresko);
            ADD_FAILURE() << "the run did not fail";
        } catch (const std::exception& error) {
            const std::string told = ToldText(error);
            EXPECT_NE(std::string::npos, told.find(variant.error)) << told;
        }
        // Releasing the connections rolls back the transactions the run left.
        dbOlmero.reset();
        dbVaresko.reset();
        EXPECT_EQ("", Differences(before, ReadArchive(archives.VareskoPath())));
    }
    EXPECT_EQ("", Differences(source, ReadArchive(archives.OlmeroPath())));
}

INSTANTIATE_TEST_SUITE_P(Archives, Variants, testing::ValuesIn(ArchiveVariants()),
                         [](const testing::TestParamInfo<ArchiveVariant>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace importtest

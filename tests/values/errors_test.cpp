/*
 * Tests how client library exceptions become a CDataErrorException and how its category, kind,
 * engine code and text are derived. An engine error is classified by its codes and, for some I/O
 * errors, by the operating system's error number; the same error passed with an additional text
 * stays generic. The text joins message and origin, followed by the additional information if
 * there is some. Copies, and catches through a standard base class, must keep it.
 */
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <winerror.h>
#endif

#include <gtest/gtest.h>

#include "fbclient/engine_codes.h"
#include "fbclient/ibpp.h"
#include "qvdb/errors.h"

TEST(DataErrorTest, EngineCodesGiveTheirCategories) {
    // 335544375 and 335544721 share a category, while 335544349, 0 and -1 have none of their own
    // and fall back to detGeneric.
    const struct {
        int32_t engineCode;
        DataErrorType category;
    } cases[] = {
        {335544665, detDuplicateKey},
        {335544466, detForeignKey},
        {335544558, detCheckConstraint},
        {335544517, detUserException},
        {335544375, detConnection},
        {335544721, detConnection},
        {335544344, detIOError},
        {335544472, detLogin},
        {335544349, detGeneric},
        {0, detGeneric},
        {-1, detGeneric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engineCode);
        EXPECT_EQ(CDataErrorException::CategoryOf(c.engineCode), c.category);
        // The SQL code is -803 in all rows although the categories differ, so the engine code must
        // decide.
        const IBPP::SQLException engineError("Statement::Execute", "engine message", c.engineCode,
                                             -803);
        const CDataErrorException error(engineError);
        EXPECT_EQ(error.GetErrorType(), c.category);
        EXPECT_EQ(error.EngineCode(), c.engineCode);
        EXPECT_STREQ(error.what(), "engine message\n\nORIGIN: Statement::Execute");
    }
}

TEST(DataErrorTest, AnyClientErrorIsGenericWithOptionalAdditionalInfo) {
    const IBPP::LogicException misuse("Statement::ColumnNum", "Could not find matching column");
    const IBPP::SQLException duplicate("Statement::Execute", "violation", 335544665, -803);
    const struct {
        // Points to the base class, so the constructor is chosen for a general client error even
        // where the object is an SQLException.
        const IBPP::Exception* source;
        const char* info;
        const char* text;
    } cases[] = {
        {&misuse, "", "Could not find matching column\n\nORIGIN: Statement::ColumnNum"},
        {&misuse, "column name: CODICE",
         "Could not find matching column\n\nORIGIN: Statement::ColumnNum"
         "\n\nADDITIONAL INFO: column name: CODICE"},
        {&duplicate, "", "violation\n\nORIGIN: Statement::Execute"},
    };
    for (const auto& c : cases) {
        const CDataErrorException error(*c.source, c.info);
        // The duplicate row carries 335544665, which CategoryOf maps to detDuplicateKey, yet this
        // constructor reports neither category nor code.
        EXPECT_EQ(error.GetErrorType(), detGeneric);
        EXPECT_EQ(error.EngineCode(), 0);
        EXPECT_STREQ(error.what(), c.text);
    }
}

TEST(DataErrorTest, CopiesKeepTextAndCategory) {
    const CDataErrorException original(IBPP::SQLException("Database::Connect", "no", 335544472, 0));
    const CDataErrorException copy(original);
    EXPECT_EQ(copy.GetErrorType(), detLogin);
    EXPECT_EQ(copy.EngineCode(), 335544472);
    EXPECT_STREQ(copy.what(), original.what());

    try {
        // Throwing copies the object, so the caught text also depends on the copy constructor.
        throw original;
    } catch (const std::runtime_error& caught) {
        EXPECT_STREQ(caught.what(), "no\n\nORIGIN: Database::Connect");
    }
}

TEST(LogicExceptionImplTest, IsAnOutOfRangeErrorCarryingItsText) {
    try {
        throw QVDB::LogicExceptionImpl("Date::Day - Out of range");
    } catch (const std::out_of_range& caught) {
        EXPECT_STREQ(caught.what(), "Date::Day - Out of range");
    }
}

// The kinds an engine on this machine cannot be made to give (a full or
// failing disk, an unreachable server, a refused password, an archive of
// another structure), read from the codes and the system's answer as the
// engine reports them.
TEST(DataErrorTest, StatusVectorsTheEngineGivesElsewhereAreReadIntoTheirKinds) {
    using namespace IBPP::EngineCode;
#ifdef _WIN32
    // The system's answer comes in native numbers, Windows error codes here and errno values in
    // the other branch.
    const int32_t noSpace = ERROR_DISK_FULL, failing = ERROR_CRC, held = ERROR_SHARING_VIOLATION,
                  denied = ERROR_ACCESS_DENIED;
#else
    const int32_t noSpace = ENOSPC, failing = EIO, held = EAGAIN, denied = EACCES;
#endif
    // The same pair of isc_io_error and isc_io_write_err gives three kinds: no space is DiskFull,
    // a device error DiskWriteError, a denied access ReadOnlyFile. Where the codes suffice, as
    // with isc_login, the system number is 0.
    const struct {
        std::vector<int32_t> codes;
        int32_t system;
        ErrorKind kind;
    } cases[] = {
        {{isc_io_error, isc_io_write_err}, noSpace, ErrorKind::DiskFull},
        {{isc_io_error, isc_io_write_err}, failing, ErrorKind::DiskWriteError},
        {{isc_io_error, isc_io_write_err}, denied, ErrorKind::ReadOnlyFile},
        {{isc_io_error, isc_io_open_err}, held, ErrorKind::ArchiveInUse},
        {{isc_io_error, isc_already_opened}, 0, ErrorKind::ArchiveInUse},
        {{isc_io_error, isc_io_open_err}, ENOENT, ErrorKind::Other},
        {{isc_network_error}, 0, ErrorKind::Unavailable},
        {{isc_unavailable}, 0, ErrorKind::Unavailable},
        {{isc_login}, 0, ErrorKind::LoginRefused},
        {{isc_wrong_ods}, 0, ErrorKind::OtherOnDiskVersion},
        {{isc_db_corrupt, isc_badpagtyp}, 0, ErrorKind::Damaged},
        {{isc_read_only_database}, 0, ErrorKind::ReadOnlyFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.front());
        // The first code doubles as the engine code, so a row's list must not be empty.
        const CDataErrorException error(IBPP::SQLException(
            "Database::Connect", "engine message", c.codes.front(), -902, c.codes, c.system));
        EXPECT_EQ(c.kind, error.Kind());
        // These failures concern the connection, disk or file, so none may count as the refusal of
        // a single row.
        EXPECT_FALSE(error.RefusesRow());
    }
}

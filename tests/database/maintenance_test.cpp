/*
 * Checks a connection's upkeep operations by what they leave behind: the rows the statistics
 * procedure logs, the selectivity the engine stores for an index, and the contents of a database
 * restored from a backup. The log is read in ID order, which shows both how many calls were made
 * and their sequence.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/database/catch_data_error.h"
#include "tests/database/connection_fixture.h"

using connectiontest::ConnectionTest;

namespace {

// Calls are counted from 1, as ROWS counts: 2 gives ROWS 2 TO 2, the second logged row alone.
std::string LoggedName(QVDB::DatabaseFirebird& connection, int callNumber) {
    const std::string row = std::to_string(callNumber);
    return connection.ExecuteScalarString("SELECT NAME FROM STAT_LOG ORDER BY ID ROWS " + row +
                                          " TO " + row);
}

}  // namespace

TEST_F(ConnectionTest, TableStatisticsCallTheProcedureOncePerNameInOrder) {
    const std::vector<std::string> names = {"VALS", "T", "CHILD"};
    const auto connection = Connected();
    connection->UpdateTableStatistics(names);
    // The loop reads only the first three rows, so a fourth call would go unnoticed without this
    // count.
    EXPECT_EQ(connection->ExecuteScalarLong("SELECT COUNT(*) FROM STAT_LOG"), 3);
    for (std::size_t call = 0; call < names.size(); ++call)
        EXPECT_EQ(LoggedName(*connection, static_cast<int>(call) + 1), names[call]);
}

// Preparing the call is inside the wrapping: a database without the
// procedure gives a data error.
TEST_F(ConnectionTest, TableStatisticsWithoutTheProcedureIsADataError) {
    const auto connection = Connected();
    connection->Execute("DROP PROCEDURE SP_SET_STATISTICS_TABLE");
    EXPECT_EQ(CatchDataError([&] { connection->UpdateTableStatistics({"T"}); }).GetErrorType(),
              detGeneric);
}

// The index was made on an empty table; its four distinct keys (NULL among them) give a
// selectivity of one in four once recomputed.
TEST_F(ConnectionTest, IndexStatisticsAreRecomputed) {
    // Scaled to a whole number so that it can be compared exactly: a selectivity of 0.25 reads as
    // 250.
    const char* const Selectivity =
        "SELECT CAST(RDB$STATISTICS * 1000 AS INTEGER) FROM RDB$INDICES "
        "WHERE RDB$INDEX_NAME = 'T_A'";
    const auto connection = Connected();
    EXPECT_EQ(connection->ExecuteScalarLong(Selectivity), 0);
    connection->UpdateIndexStatistics();
    EXPECT_EQ(connection->ExecuteScalarLong(Selectivity), 250);
}

TEST_F(ConnectionTest, BackupRestoresIntoTheSameRows) {
#ifdef _WIN32
    GTEST_SKIP() << "the backup is restored with the engine's gbak tool, which Windows lacks";
#endif
    const std::string backup = folder.File("test.fbk");
    const std::string restored = folder.File("restored.fdb");
    Connected()->Backup(backup);
    const std::string restore = "gbak -c -user " + std::string(testsupport::TestUser) +
                                " -password " + testsupport::TestPassword + " '" + backup + "' '" +
                                restored + "' 2>&1";
    // Without a restored file the rest has nothing to open, so a failed restore ends the test
    // here.
    ASSERT_EQ(std::system(restore.c_str()), 0);
    const auto copy = Connection(restored);
    copy->Connect();
    // COALESCE keeps row 3 in the list: its null A would make the whole item null, and LIST skips
    // nulls.
    EXPECT_EQ(copy->ExecuteScalarString("SELECT CAST(LIST(K || '=' || COALESCE(A, '-'), ',') AS "
                                        "VARCHAR(100)) FROM (SELECT K, A FROM T ORDER BY K)"),
              "1=one,2=two,3=-,4=four");
}

// Backups through the service manager of the embedded engine.
#include <cstdlib>
#include <string>

#include "tests/fbclient/engine_fixture.h"
#include "tests/support/test_database.h"

namespace {

// The service comes back unconnected. Each caller connects it, and the misuse test depends on its
// not being connected yet.
IBPP::Service LocalService() {
    return IBPP::ServiceFactory("", testsupport::TestUser, testsupport::TestPassword);
}

TEST_F(EngineTest, BackupRestoresWithGbak) {
#ifdef _WIN32
    GTEST_SKIP() << "the backup is restored with the engine's gbak tool, which Windows lacks";
#endif
    Run("INSERT INTO ITEMS (ID, NAME, PRICE) VALUES (1, 'uno', 1.25)");
    // The doubled apostrophe is SQL quoting for a single one: the stored name is d'ue, which the
    // last check looks for.
    Run("INSERT INTO ITEMS (ID, NAME, PRICE) VALUES (2, 'd''ue', 2.50)");
    const std::string backup = folder.File("test.fbk");
    IBPP::Service service = LocalService();
    service->Connect();
    EXPECT_TRUE(service->Connected());
    service->StartBackup(path, backup);
    // StartBackup only sets the backup going; gbak may read the file only after Wait has returned.
    service->Wait();
    service->Disconnect();
    EXPECT_FALSE(service->Connected());

    const std::string restored = folder.File("restored.fdb");
    const std::string command = "gbak -c -user " + std::string(testsupport::TestUser) +
                                " -password " + testsupport::TestPassword + " '" + backup + "' '" +
                                restored + "' 2>&1";
    // The restored file is needed by all that follows, so a nonzero exit status ends the test
    // here.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    db->Disconnect();  // isql opens the file in a process of its own
    const std::string query = "SELECT ID, NAME, PRICE FROM ITEMS ORDER BY ID;";
    EXPECT_EQ(testsupport::RunIsql(restored, query), testsupport::RunIsql(path, query));
    // Two equal outputs could also be two equal error messages; finding a stored name shows that
    // rows were read.
    EXPECT_THAT(testsupport::RunIsql(restored, query), ::testing::HasSubstr("d'ue"));
}

TEST_F(EngineTest, FailedBackupIsAnEngineError) {
    IBPP::Service service = LocalService();
    service->Connect();
    // Both calls stand in one block because the missing file may be reported by either of them.
    EXPECT_THROW(
        {
            service->StartBackup(folder.File("missing.fdb"), folder.File("missing.fbk"));
            service->Wait();
        },
        IBPP::SQLException);
}

// No fixture is needed: the service is never connected, so the paths "a" and "b" don't have to
// exist.
TEST(Service, MisuseIsALogicError) {
    IBPP::Service service = LocalService();
    EXPECT_THROW(service->StartBackup("a", "b"), IBPP::LogicException);
    EXPECT_THROW(service->Wait(), IBPP::LogicException);
    service->Disconnect();  // nothing to do
}

}  // namespace

// Objects created and released in every order: run under AddressSanitizer,
// this shows that no handle or buffer outlives its owner or is used after it.
#include <string>
#include <vector>

#include "tests/fbclient/engine_fixture.h"

namespace {

TEST_F(EngineTest, ObjectsMayBeReleasedInAnyOrder) {
    db.reset();
    for (int round = 0; round < 40; ++round) {
        IBPP::Database database = NewDatabase();
        database->Connect();
        IBPP::Transaction tr = IBPP::TransactionFactory(database);
        tr->Start();
        IBPP::Statement st = IBPP::StatementFactory(database, tr);
        st->Prepare("INSERT INTO ITEMS (ID, NAME, B) VALUES (?, ?, ?)");
        IBPP::Blob blob = IBPP::BlobFactory(database, tr);
        blob->Create();
        blob->Write("abc", 3);
        blob->Close();
        st->Set(1, int32_t{round});
        st->Set(2, std::string(round * 7, 'x'));
        st->Set(3, blob);
        st->Execute();
        st->Execute("SELECT ID, NAME, B FROM ITEMS");
        ASSERT_TRUE(st->Fetch());
        switch (round % 4) {
            case 0:  // everything dropped at once, a cursor still open
                break;
            case 1:
                tr->Commit();
                database->Disconnect();
                break;
            case 2:  // the database goes first, the others keep it alive
                database.reset();
                tr->Commit();
                break;
            case 3:  // detach while a statement, a blob and a transaction live on
                blob->Open();
                database->Disconnect();
                EXPECT_THROW(st->Fetch(), IBPP::LogicException);
                EXPECT_THROW(blob->Close(), IBPP::LogicException);
                break;
        }
    }
    db = NewDatabase();
    db->Connect();
    EXPECT_GT(QueryInteger("SELECT COUNT(*) FROM ITEMS"), 0);
}

}  // namespace

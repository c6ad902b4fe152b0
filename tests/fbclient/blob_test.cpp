// Blobs written through a parameter and read back through a column.
#include <string>
#include <vector>

#include "tests/fbclient/engine_fixture.h"

namespace {

// Adding i / 251 shifts the sequence by one every 251 bytes, so it does not repeat every 256 as i
// * 7 alone would. Byte 0 is 0, byte 8192 is 32 and byte 1048576 is 81, so pieces read twice or in
// the wrong order compare unequal.
std::vector<char> Pattern(int size) {
    std::vector<char> bytes(size);
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class BlobTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tr = IBPP::TransactionFactory(db);
        tr->Start();
    }

    // The blob must be closed before Set, which refuses one still being written. Each call inserts
    // ID 1, so the previous row has to be deleted before the next call.
    void Store(const std::vector<char>& bytes) {
        IBPP::Blob blob = IBPP::BlobFactory(db, tr);
        blob->Create();
        blob->Write(bytes.data(), static_cast<int>(bytes.size()));
        blob->Close();
        IBPP::Statement st = IBPP::StatementFactory(db, tr);
        st->Prepare("INSERT INTO ITEMS (ID, B) VALUES (1, ?)");
        st->Set(1, blob);
        st->Execute();
    }

    // Reads the stored blob in pieces of chunk bytes.
    std::vector<char> Load(int chunk, int& reportedSize) {
        IBPP::Statement st = IBPP::StatementFactory(db, tr);
        st->Execute("SELECT B FROM ITEMS");
        EXPECT_TRUE(st->Fetch());
        IBPP::Blob blob = IBPP::BlobFactory(db, tr);
        EXPECT_FALSE(st->Get(1, blob));
        blob->Open();
        int largest = -1, segments = -1;
        blob->Info(&reportedSize, &largest, &segments);
        std::vector<char> bytes(reportedSize);
        int offset = 0;
        // Each request is capped at the room left, so nothing lands past the buffer. For 3145745
        // bytes, three full reads of 1048576 leave 17 for the fourth; the next request is for 0
        // bytes, Read returns 0 and the loop ends.
        for (int got;
             (got = blob->Read(bytes.data() + offset, std::min(chunk, reportedSize - offset))) > 0;)
            offset += got;
        EXPECT_EQ(blob->Read(bytes.data(), 0), 0);
        blob->Close();
        // If fewer bytes arrived than Info reported, the caller sees a shorter vector instead of
        // zero padding.
        bytes.resize(offset);
        return bytes;
    }

    IBPP::Transaction tr;
};

TEST_F(BlobTest, BytesComeBackUnchanged) {
    for (const int size : {0, 1, 8192, 3 * 1024 * 1024 + 17}) {
        SCOPED_TRACE(size);
        const std::vector<char> bytes = Pattern(size);
        Store(bytes);
        for (const int chunk : {8192, 1 << 20}) {
            // Starting at -1 keeps a size that was never set from passing as that of the empty
            // blob.
            int reportedSize = -1;
            EXPECT_EQ(Load(chunk, reportedSize), bytes);
            EXPECT_EQ(reportedSize, size);
        }
        IBPP::StatementFactory(db, tr)->Execute("DELETE FROM ITEMS");
    }
}

TEST_F(BlobTest, GetMakesABlobWhenGivenNone) {
    Store(Pattern(10));
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Execute("SELECT B FROM ITEMS");
    ASSERT_TRUE(st->Fetch());
    IBPP::Blob blob;
    ASSERT_FALSE(st->Get(1, blob));
    ASSERT_TRUE(blob);
    blob->Open();
    std::vector<char> bytes(20);
    EXPECT_EQ(blob->Read(bytes.data(), 20), 10);
    EXPECT_EQ(blob->Read(bytes.data(), 20), 0);  // at the end
}

// One blob object goes through its states: without an id, being written, and cut off by the
// commit. A refused call must leave the state as it was, since Create still has to succeed after
// the first four refusals.
TEST_F(BlobTest, MisuseIsALogicError) {
    IBPP::Blob blob = IBPP::BlobFactory(db, tr);
    char byte = 0;
    EXPECT_THROW(blob->Open(), IBPP::LogicException);  // no id
    EXPECT_THROW(blob->Read(&byte, 1), IBPP::LogicException);
    EXPECT_THROW(blob->Close(), IBPP::LogicException);
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Prepare("INSERT INTO ITEMS (ID, B) VALUES (1, ?)");
    EXPECT_THROW(st->Set(1, blob), IBPP::LogicException);  // never created
    blob->Create();
    EXPECT_THROW(blob->Read(&byte, 1), IBPP::LogicException);
    EXPECT_THROW(st->Set(1, blob), IBPP::LogicException);  // still being written
    EXPECT_THROW(blob->Create(), IBPP::LogicException);
    tr->Commit();  // the engine drops the unfinished blob with the transaction
    EXPECT_THROW(blob->Write(&byte, 1), IBPP::LogicException);
}

}  // namespace

/*
 * Makes statements and connections fail on a database and checks how each failure reaches the
 * caller: its category, its text and the state the connection is left in. The full text expected
 * of an engine error is not written out: the same statement is run again through the client
 * library alone, and the exception caught there is turned into that text. Failures while
 * connecting or running a statement must arrive as CDataErrorException, but one raised while the
 * automatic transaction starts must arrive as the client library threw it.
 */
#include <string>

#include <gtest/gtest.h>

#include "fbclient/ibpp.h"
#include "tests/database/catch_data_error.h"
#include "tests/database/connection_fixture.h"

using connectiontest::ConnectionTest;

namespace {

// The text a data error made from the client library's own exception has.
std::string WrappedText(const IBPP::Exception& error) {
    // Compared for equality, so it must match the wrapping to the character: the message, an empty
    // line, then the origin.
    return std::string(error.what()) + "\n\nORIGIN: " + error.Origin();
}

// The client library's own error for a statement, run on a separate
// attachment with nothing of the connection under test.
IBPP::SQLException ClientError(const std::string& path, const std::string& sql) {
    const IBPP::Database database = IBPP::DatabaseFactory("", path, testsupport::TestUser,
                                                          testsupport::TestPassword, "", "", "");
    database->Connect();
    const IBPP::Transaction transaction = IBPP::TransactionFactory(database);
    transaction->Start();
    // Only an SQLException is returned; an exception of another type leaves the function and fails
    // the calling test.
    try {
        IBPP::StatementFactory(database, transaction)->Execute(sql);
    } catch (const IBPP::SQLException& error) {
        return error;
    }
    // Reached only if the statement succeeds. The failure recorded is not fatal, and the empty
    // exception returned lets the caller's loop go on to its other cases.
    ADD_FAILURE() << "the statement did not fail: " << sql;
    return IBPP::SQLException("", "", 0, 0);
}

}  // namespace

// Each engine error keeps the client library's message and failing operation
// and gets the category of its engine code.
TEST_F(ConnectionTest, EngineErrorsBecomeDataErrorsOfTheirCategory) {
    const struct {
        const char* sql;
        DataErrorType category;
        const char* phrase;
    } cases[] = {
        {"INSERT INTO T (K, A) VALUES (1, 'again')", detDuplicateKey,
         "violation of PRIMARY or UNIQUE KEY constraint"},
        {"INSERT INTO CHILD (ID, PARENT_ID) VALUES (1, 99)", detForeignKey,
         "violation of FOREIGN KEY constraint"},
        {"INSERT INTO CHECKED (ID, QTY) VALUES (1, -1)", detCheckConstraint,
         "Operation violates CHECK constraint"},
        {"EXECUTE PROCEDURE P_REFUSE", detUserException, "refused by the procedure"},
        {"SELECT * FROM NO_SUCH_TABLE", detGeneric, "Table unknown"},
    };
    // One connection serves all the cases, so a failed statement must also leave it able to run
    // the next one.
    const auto connection = Connected();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const CDataErrorException error = CatchDataError([&] { connection->Execute(c.sql); });
        EXPECT_EQ(error.GetErrorType(), c.category);
        EXPECT_EQ(error.what(), WrappedText(ClientError(path, c.sql)));
        // The equality above would also hold if both runs failed for some unrelated reason; the
        // phrase ties the case to the refusal it is meant to cause.
        EXPECT_NE(std::string(error.what()).find(c.phrase), std::string::npos);
    }
}

TEST_F(ConnectionTest, PreparedStatementErrorsAreWrappedLikeDirectOnes) {
    const auto connection = Connected();
    // One value serves both statements: as K, 1 repeats a key already in T, while the second
    // statement fails on its missing table whatever value is bound.
    auto parameters = std::make_shared<QVDB::ParametersImpl>();
    QVDB::Variant key;
    key.SetLong(1);
    parameters->Add(key);
    const struct {
        const char* sql;
        DataErrorType category;
    } cases[] = {
        {"INSERT INTO T (K) VALUES (?)", detDuplicateKey},
        {"SELECT * FROM NO_SUCH_TABLE WHERE X = ?", detGeneric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(CatchDataError([&] { connection->Execute(c.sql, parameters); }).GetErrorType(),
                  c.category);
        // The refused INSERT above stored nothing, so running it again through the scalar call
        // meets the same duplicate key.
        EXPECT_EQ(CatchDataError([&] {
                      connection->ExecuteScalarLong(c.sql, parameters);
                  }).GetErrorType(),
                  c.category);
    }
}

TEST_F(ConnectionTest, RefusedConnectionsAreDataErrorsOfTheirCategory) {
    // The second case names the existing file, but the localhost: prefix sends the request over
    // the network, so it expects that no Firebird server answers on this machine.
    const struct {
        std::string database;
        DataErrorType category;
    } cases[] = {
        {folder.File("missing.fdb"), detIOError},
        {"localhost:" + path, detConnection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        const auto connection = Connection(c.database);
        EXPECT_EQ(CatchDataError([&] { connection->Connect(); }).GetErrorType(), c.category);
        EXPECT_FALSE(connection->IsConnected());
    }
}

// Misuse that the client library itself detects is a generic data error
// without additional information.
TEST_F(ConnectionTest, ClientMisuseWhileConnectingIsGeneric) {
    const auto connection = Connected();
    const CDataErrorException error = CatchDataError([&] { connection->Connect(); });
    EXPECT_EQ(error.GetErrorType(), detGeneric);
    EXPECT_NE(std::string(error.what()).find("\n\nORIGIN: "), std::string::npos);
    EXPECT_EQ(std::string(error.what()).find("ADDITIONAL INFO"), std::string::npos);
    // The refused second Connect must not cost the connection the attachment it already had.
    EXPECT_TRUE(connection->IsConnected());
}

// Starting the automatic transaction is outside the wrapping: its error comes
// from the client library as it is.
TEST_F(ConnectionTest, ErrorsOfTheAutomaticTransactionPassUnchanged) {
    // Connect is not called on this object, so Execute has no attachment on which to start its
    // transaction.
    const auto connection = Connection(path);
    try {
        connection->Execute("DELETE FROM T");
        ADD_FAILURE() << "a statement ran without an attachment";
    } catch (const CDataErrorException& error) {
        // A wrapped error is caught here so that it is reported with its text; ending in the empty
        // handler below is how the test passes.
        ADD_FAILURE() << "wrapped: " << error.what();
    } catch (const IBPP::Exception&) {
    }
}

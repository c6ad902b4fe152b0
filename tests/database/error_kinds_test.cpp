// The kind the database layer reads from each engine error, with what the
// engine tells of it, on the real engine: refusals of a row, objects that
// are missing, and archive files the engine cannot use.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qvdb/errors.h"
#include "tests/database/catch_data_error.h"
#include "tests/database/connection_fixture.h"

using connectiontest::ConnectionTest;

namespace {

// Objects of the refusals that the shared schema lacks, made by the test.
const char* const ExtraSchema[] = {
    "CREATE DOMAIN D_POSITIVE AS INTEGER CHECK (VALUE > 0)",
    "CREATE TABLE RULES (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(5) NOT NULL, "
    "POS D_POSITIVE)",
    "CREATE TABLE RULE_CHILD (ID INTEGER NOT NULL PRIMARY KEY, "
    "T_K INTEGER CONSTRAINT FK_RULE_T REFERENCES T (K), "
    "QTY INTEGER CONSTRAINT CK_QTY CHECK (QTY >= 0), CONSTRAINT UQ_QTY UNIQUE (QTY))",
    "CREATE TABLE PAIRS (A INTEGER NOT NULL, B VARCHAR(5) NOT NULL, "
    "CONSTRAINT PK_PAIRS PRIMARY KEY (A, B))",
    "CREATE EXCEPTION E_RULES 'not this one'",
    "CREATE TRIGGER RULES_BI FOR RULES BEFORE INSERT AS BEGIN "
    "IF (NEW.ID = 666) THEN EXCEPTION E_RULES 'Codice 666 non ammesso'; END",
};

// A statement that must fail, with what must be read from its error. Details left at their
// defaults are compared too, so one that is filled unexpectedly also fails the case.
struct KindCase {
    const char* sql;
    ErrorKind kind;
    ErrorDetails details;  // the fields that the engine fills for it
};

// Builds the expected details first, setting in each only what the engine tells, then pairs them
// with the statements. Cases given {} expect a kind and no details. The statements rely on the
// tables of ExtraSchema and on the rows the test inserts before its loop.
std::vector<KindCase> KindCases() {
    ErrorDetails duplicate;
    duplicate.table = "RULE_CHILD";
    duplicate.constraint = "UQ_QTY";
    duplicate.keyValue = "(\"QTY\" = 5)";
    duplicate.key = {{"QTY", "5"}};
    ErrorDetails pair;
    pair.table = "PAIRS";
    pair.constraint = "PK_PAIRS";
    // The value of B contains a comma, a space and a double quote, characters that also separate
    // and quote the columns in this text. Cutting at each comma would give three pieces, \"A\" = 1
    // and two halves of B; the key must still come out as two pairs, with B's value whole and in
    // its single quotes.
    pair.keyValue = "(\"A\" = 1, \"B\" = 'x, \"y')";
    pair.key = {{"A", "1"}, {"B", "'x, \"y'"}};
    ErrorDetails reference;
    reference.table = "RULE_CHILD";
    reference.constraint = "FK_RULE_T";
    reference.keyValue = "(\"T_K\" = 99)";
    reference.key = {{"T_K", "99"}};
    ErrorDetails check;
    check.table = "RULE_CHILD";
    check.constraint = "CK_QTY";
    check.trigger = "CHECK_";  // and the number the engine gave it
    ErrorDetails missingValue;
    missingValue.table = "RULES";
    missingValue.column = "NAME";
    missingValue.value = "*** null ***";
    ErrorDetails columnRule;
    columnRule.table = "RULES";
    columnRule.column = "POS";
    columnRule.value = "-4";
    ErrorDetails trigger;
    trigger.trigger = "RULES_BI";
    trigger.object = "E_RULES";
    // The text given where the trigger raises E_RULES replaces that exception's default, 'not this
    // one', so this value shows that the raised text was read. The exception's name goes into
    // object.
    trigger.message = "Codice 666 non ammesso";
    ErrorDetails tooLong;
    // NAME is declared as VARCHAR(5), and the refused value 'abcdefg' has 7 characters.
    tooLong.expectedLength = 5;
    tooLong.actualLength = 7;
    ErrorDetails missingTable;
    missingTable.missing = "NO_SUCH_TABLE";
    ErrorDetails missingColumn;
    // A missing column is told in column, whereas a missing table or generator is told in missing.
    missingColumn.column = "NO_SUCH_COLUMN";
    ErrorDetails missingGenerator;
    missingGenerator.missing = "NO_SUCH_GENERATOR";
    // Each insert into the extra tables breaks one rule only, so that its kind is not in doubt. In
    // (2, 5), for example, ID 2 is unused and QTY 5 passes CK_QTY, which leaves UQ_QTY alone to
    // refuse it; the row with ID 666 leaves POS null, which D_POSITIVE accepts, so only the
    // trigger objects.
    return {
        {"INSERT INTO RULE_CHILD (ID, QTY) VALUES (2, 5)", ErrorKind::DuplicateKey, duplicate},
        {"INSERT INTO PAIRS VALUES (1, 'x, \"y')", ErrorKind::DuplicateKey, pair},
        {"INSERT INTO RULE_CHILD (ID, T_K) VALUES (3, 99)", ErrorKind::MissingReferencedRow,
         reference},
        {"INSERT INTO RULE_CHILD (ID, QTY) VALUES (4, -1)", ErrorKind::CheckRule, check},
        {"INSERT INTO RULES (ID) VALUES (1)", ErrorKind::MissingValue, missingValue},
        {"INSERT INTO RULES (ID, NAME, POS) VALUES (2, 'a', -4)", ErrorKind::ColumnRule,
         columnRule},
        {"INSERT INTO RULES (ID, NAME) VALUES (666, 'a')", ErrorKind::Trigger, trigger},
        {"INSERT INTO RULES (ID, NAME) VALUES (3, 'abcdefg')", ErrorKind::TextTooLong, tooLong},
        {"INSERT INTO VALS (SM) VALUES (70000)", ErrorKind::NumberOutOfRange, {}},
        {"INSERT INTO VALS (TS) VALUES ('not a date')", ErrorKind::WrongForm, {}},
        {"SELECT * FROM NO_SUCH_TABLE", ErrorKind::MissingTable, missingTable},
        {"SELECT NO_SUCH_COLUMN FROM T", ErrorKind::MissingColumn, missingColumn},
        {"ALTER SEQUENCE NO_SUCH_GENERATOR RESTART WITH 0", ErrorKind::MissingGenerator,
         missingGenerator},
    };
}

// Compares one field at a time, so that a failure shows which one differs. The fields access and
// objectType are not compared here; the test on another user's database checks them.
void ExpectDetails(const ErrorDetails& expected, const ErrorDetails& actual) {
    EXPECT_EQ(expected.table, actual.table);
    EXPECT_EQ(expected.column, actual.column);
    EXPECT_EQ(expected.constraint, actual.constraint);
    EXPECT_EQ(expected.keyValue, actual.keyValue);
    EXPECT_EQ(expected.key, actual.key);
    EXPECT_EQ(expected.value, actual.value);
    EXPECT_EQ(expected.trigger, actual.trigger);
    EXPECT_EQ(expected.message, actual.message);
    EXPECT_EQ(expected.object, actual.object);
    EXPECT_EQ(expected.missing, actual.missing);
    EXPECT_EQ(expected.expectedLength, actual.expectedLength);
    EXPECT_EQ(expected.actualLength, actual.actualLength);
}

}  // namespace

TEST_F(ConnectionTest, EachEngineErrorIsReadIntoItsKindWithWhatTheEngineTellsOfIt) {
    const auto connection = Connected();
    // The order of the array matters: RULES uses the domain made before it, and the trigger needs
    // both RULES and E_RULES to exist.
    for (const char* statement : ExtraSchema) connection->Execute(statement);
    // These two rows must be there before the loop; without them the duplicate-key inserts would
    // succeed and CatchDataError would report that nothing was raised.
    connection->Execute("INSERT INTO RULE_CHILD (ID, QTY) VALUES (1, 5)");
    connection->Execute("INSERT INTO PAIRS VALUES (1, 'x, \"y')");
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.sql);
        const CDataErrorException error = CatchDataError([&] { connection->Execute(c.sql); });
        EXPECT_EQ(c.kind, error.Kind()) << error.what();
        ErrorDetails details = error.Details();
        // The engine names the trigger of a CHECK constraint itself, with a number that depends on
        // what was created earlier. Keeping the six characters of the prefix turns CHECK_7, say,
        // into the CHECK_ that the case expects; RULES_BI does not start that way and is compared
        // whole.
        if (details.trigger.rfind("CHECK_", 0) == 0) details.trigger.resize(6);
        ExpectDetails(c.details, details);
        // The ten inserts must all count as refusals of a row. For the three kinds of missing
        // object, RefusesRow may answer either way.
        EXPECT_TRUE(error.RefusesRow() || c.kind == ErrorKind::MissingTable ||
                    c.kind == ErrorKind::MissingColumn || c.kind == ErrorKind::MissingGenerator);
    }
}

// Files the engine cannot use as an archive, told apart as the user must
// act on them: another file, an empty one, an archive cut short, a file
// that cannot be written.
TEST_F(ConnectionTest, AFileTheEngineCannotOpenIsReadIntoWhatIsWrongWithIt) {
    const std::string text = folder.File("text.fdb");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the engine opens the file.
    std::ofstream(text) << "Questo non e' un archivio.\n";
    const std::string longText = folder.File("long_text.fdb");
    // Far longer than a database page, where the text above is much shorter than one; both must be
    // read as the same kind.
    std::ofstream(longText) << std::string(100000, 'x');
    const std::string empty = folder.File("empty.fdb");
    // Opening the stream creates the file, and as nothing is written its length stays zero.
    std::ofstream(empty).flush();
    const std::string cut = folder.File("cut.fdb");
    std::filesystem::copy_file(path, cut);
    // Dividing first cuts the file to about half and keeps its length a multiple of 1024: 2097152
    // bytes become 1048576, and 5000 would become 2048. The start of the file, where an archive
    // has its header, remains.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2048 * 1024);
    const std::string readOnly = folder.File("read_only.fdb");
    std::filesystem::copy_file(path, readOnly);
    // The permissions given replace the old ones, so the owner loses the right to write as well.
    // This is done to a copy, which leaves the fixture's own database writable.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    // The file none.fdb is not created here: an absent file has no kind of its own in this table
    // and is expected as Other.
    const struct {
        std::string file;
        ErrorKind kind;
    } cases[] = {
        {text, ErrorKind::NotAnArchive},
        {longText, ErrorKind::NotAnArchive},
        {empty, ErrorKind::EmptyFile},
        {cut, ErrorKind::Damaged},
        {folder.File("none.fdb"), ErrorKind::Other},
#ifndef _WIN32
        // Wine runs the tests as this machine's user: as root, which CI is, a
        // file's read-only mark stops no write.
        {readOnly, ErrorKind::ReadOnlyFile},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto connection = Connection(c.file);
        const CDataErrorException error = CatchDataError([&] { connection->Connect(); });
        EXPECT_EQ(c.kind, error.Kind()) << error.what();
    }
}

// The embedded engine lets any user name attach, and then checks rights:
// a database another user owns refuses its tables, not its file.
TEST_F(ConnectionTest, ADatabaseOfAnotherUserRefusesItsTablesToTheUserNamed) {
    const auto connection =
        QVDB::CreateFirebirdDatabase("", path, "ALTRO", testsupport::TestPassword, "");
    // Called outside CatchDataError because attaching must succeed; an exception here fails the
    // test, and the refusal has to come from the SELECT.
    connection->Connect();
    const CDataErrorException error =
        CatchDataError([&] { connection->Execute("SELECT * FROM T"); });
    // The refusal is told in three separate fields: the right that was lacking, the type of object
    // and its name.
    EXPECT_EQ(ErrorKind::NoRights, error.Kind()) << error.what();
    EXPECT_EQ("SELECT", error.Details().access);
    EXPECT_EQ("TABLE", error.Details().objectType);
    EXPECT_EQ("T", error.Details().object);
}

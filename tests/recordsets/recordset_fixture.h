// A database copied for each test, a connection to it, and the recordsets and
// statement interfaces made on that connection.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qvdb/database_firebird.h"
#include "qvdb/detail/db_interface_firebird.h"
#include "qvdb/recordset_base.h"
#include "tests/support/database_template.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_database.h"

namespace recordsettest {

const char* const SelectT = "SELECT K, A, B, C FROM T ORDER BY K";
const char* const UpdateWithoutEdit =
    "Called Update() without a previous call to Edit() orAddNew()";

// T has rows K = 1 to 6; C has a default that shows whether an INSERT left it
// out. TYPES holds one row with a value of every column type and one with
// NULLs. BLOBS has one row, K = 1. FROZEN refuses every UPDATE. ARRAYS has a
// row whose array is NULL. TEXTS has no rows and a text column of each of
// the character sets NONE, WIN1252, UTF8 and ISO8859_1. LONG_TEXTS has no
// rows and columns for texts longer than a literal can be. SOURCE has 3000
// rows for copying into DEST. WIDE_TEXTS has no rows and texts of
// single-byte sets longer than a text parameter of the set UTF8 can be.
const char* const Schema = R"(
CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, A INTEGER, B VARCHAR(20),
                C VARCHAR(20) DEFAULT 'dflt');
CREATE TABLE EMPTY_T (K INTEGER NOT NULL PRIMARY KEY, A VARCHAR(20));
CREATE TABLE TYPES (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20), SM SMALLINT, I INTEGER,
                    L BIGINT, F FLOAT, D DOUBLE PRECISION, TS TIMESTAMP, DT DATE, TM TIME,
                    BL BLOB SUB_TYPE 0);
CREATE TABLE BLOBS (K INTEGER NOT NULL PRIMARY KEY, DATA1 BLOB SUB_TYPE 0,
                    DATA2 BLOB SUB_TYPE 0, NOTE VARCHAR(20));
CREATE TABLE POSITIVE (K INTEGER NOT NULL PRIMARY KEY, QTY INTEGER CHECK (QTY >= 0),
                       NOTE VARCHAR(20));
CREATE TABLE FROZEN (K INTEGER NOT NULL PRIMARY KEY, A INTEGER);
CREATE TABLE ARRAYS (K INTEGER NOT NULL PRIMARY KEY, NUMBERS INTEGER[3]);
CREATE TABLE TEXTS (K INTEGER NOT NULL PRIMARY KEY, N VARCHAR(10), W VARCHAR(10) CHARACTER SET WIN1252,
                    U VARCHAR(10) CHARACTER SET UTF8, L VARCHAR(10) CHARACTER SET ISO8859_1);
CREATE TABLE LONG_TEXTS (K INTEGER NOT NULL PRIMARY KEY, SHORT_NOTE VARCHAR(2000),
                         NOTE BLOB SUB_TYPE TEXT CHARACTER SET UTF8,
                         BYTES VARCHAR(20000) CHARACTER SET NONE);
CREATE TABLE WIDE_TEXTS (K INTEGER NOT NULL PRIMARY KEY,
                         W VARCHAR(10000) CHARACTER SET WIN1252,
                         L VARCHAR(32765) CHARACTER SET ISO8859_1);
CREATE EXCEPTION E_FROZEN 'rows of FROZEN never change';
CREATE TABLE SOURCE (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE PRECISION,
                     STAMP TIMESTAMP, ACTIVE SMALLINT);
CREATE TABLE DEST (ID INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(40), PRICE DOUBLE PRECISION,
                   CREATED TIMESTAMP, FLAG CHAR(1), NOTE VARCHAR(20) DEFAULT 'new');
SET TERM ^;
CREATE TRIGGER FROZEN_BU FOR FROZEN BEFORE UPDATE AS BEGIN EXCEPTION E_FROZEN; END^
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 3000) DO
  BEGIN
    INSERT INTO SOURCE VALUES (:I, 'item ' || :I, :I / 4.0,
                               DATEADD(:I MINUTE TO TIMESTAMP '2024-01-01 00:00:00'),
                               MOD(:I, 2));
    I = I + 1;
  END
END^
SET TERM ;^
INSERT INTO T VALUES (1, 10, 'one', 'c1');
INSERT INTO T VALUES (2, 20, 'two', NULL);
INSERT INTO T VALUES (3, 30, 'three', 'c3');
INSERT INTO T VALUES (4, 40, 'four', 'c4');
INSERT INTO T VALUES (5, 50, 'five', 'c5');
INSERT INTO T VALUES (6, 60, 'six', 'c6');
INSERT INTO TYPES VALUES (1, 'text', -12, 123456, 9007199254740993, 1.5, 2.25,
                          '2024-03-05 07:08:09.0012', '2024-03-05', '07:08:09', 'bytes');
INSERT INTO TYPES (ID) VALUES (2);
INSERT INTO BLOBS (K, DATA1, NOTE) VALUES (1, 'abc', 'n');
INSERT INTO POSITIVE VALUES (1, 5, 'five');
INSERT INTO FROZEN VALUES (1, 1);
INSERT INTO ARRAYS (K) VALUES (1);
)";

// Each test works on its own copy of a database holding Schema, through one
// connected connection.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        static testsupport::DatabaseTemplate schema(Schema);
        schema.CopyTo(path);
        connection = Connected();
    }

    std::shared_ptr<QVDB::DatabaseFirebird> Connected(const std::string& charset = "") const {
        auto made = QVDB::CreateFirebirdDatabase("", path, testsupport::TestUser,
                                                 testsupport::TestPassword, charset);
        made->Connect();
        return made;
    }

    std::shared_ptr<QVDB::RecordsetBase> Opened(QVDB::RecordsetType kind, const std::string& sql,
                                                const std::string& table = "",
                                                const std::string& key = "") const {
        auto recordset = connection->CreateRecordset(kind);
        recordset->Open(sql, table, key);
        return recordset;
    }

    std::unique_ptr<QVDB::DbInterfaceFirebird> Interface() const {
        return std::make_unique<QVDB::DbInterfaceFirebird>(QVDB::StateOf(*connection));
    }

    int Count(const std::string& from) const {
        return Connected()->ExecuteScalarLong("SELECT COUNT(*) FROM " + from);
    }

    testsupport::ScratchFolder folder;
    const std::string path = folder.File("test.fdb");
    std::shared_ptr<QVDB::DatabaseFirebird> connection;
};

}  // namespace recordsettest

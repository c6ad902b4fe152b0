/*
 * Gives the buffered tests a small Firebird database with an open updatable recordset, and the
 * helpers that drive and check it. CreateTable has to run first, because the other helpers, apart
 * from InitialRows, use the database or the recordset it creates. RunSteps sends each step through
 * Apply and compares the outcome with ExpectState. TableRows reads the table through a second
 * recordset, so a test can tell what was stored from what the buffered recordset has cached.
 */
#include "tests/buffered/buffered_table.h"

#include <algorithm>

#include "tests/support/database_template.h"
#include "tests/support/test_database.h"

namespace buffered {

const char* const SelectAll = "SELECT ID, VAL FROM T ORDER BY ID";
const char* const NoCurrentRow = "There is no current row";
const char* const RowDeleted = "The current row has been deleted and it is not accessible any more";

namespace {

testsupport::DatabaseTemplate templateDatabase(
    "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, VAL INTEGER);");

}  // namespace

void BufferedTable::CreateTable(int rowCount, const std::string& sql) {
    path = folder.File("buffered.fdb");
    // The copy has to be in place before Connect opens the file at that path.
    templateDatabase.CopyTo(path);
    database = QVDB::CreateFirebirdDatabase("", path, testsupport::TestUser,
                                            testsupport::TestPassword, "");
    database->Connect();
    database->BeginTransaction();
    for (const TableRow& row : InitialRows(rowCount))
        database->Execute("INSERT INTO T VALUES (" + std::to_string(row.first) + ", " +
                          std::to_string(*row.second) + ")");
    // The rows are committed before the recordset under test is opened, so they are part of its
    // starting data.
    database->Commit();
    recordset = database->CreateRecordset(QVDB::FB_RW);
    recordset->Open(sql, "T", "ID");
}

std::vector<TableRow> BufferedTable::TableRows() {
    auto reader = database->CreateRecordset(QVDB::FO_RO);
    reader->Open(SelectAll, "", "");
    std::vector<TableRow> rows;
    for (; !reader->IsEOF(); reader->MoveNext()) {
        const int id = reader->Field("ID").GetAsLong();
        // NULL is kept apart from numbers as an empty optional.
        const QVDB::Variant val = reader->Field("VAL");
        rows.emplace_back(id, val.IsNull() ? std::nullopt : std::optional<int>(val.GetAsLong()));
    }
    reader->Close();
    return rows;
}

// IDs start at 1 and values are ten times the ID. Five rows without {2} give (1, 10), (3, 30), (4,
// 40) and (5, 50).
std::vector<TableRow> BufferedTable::InitialRows(int rowCount, const std::vector<int>& without) {
    std::vector<TableRow> rows;
    for (int id = 1; id <= rowCount; ++id)
        if (std::find(without.begin(), without.end(), id) == without.end())
            rows.emplace_back(id, 10 * id);
    return rows;
}

std::optional<int> BufferedTable::Val() {
    const QVDB::Variant& val = recordset->Field("VAL");
    return val.IsNull() ? std::nullopt : std::optional<int>(val.GetAsLong());
}

// Fails if a row is being edited or added, since AddNew refuses that.
void BufferedTable::Insert(int id, int val) {
    recordset->AddNew();
    recordset->Field("ID") = int32_t(id);
    recordset->Field("VAL") = int32_t(val);
    recordset->Update();
}

// The argument matters for Absolute alone.
void BufferedTable::Apply(Move move, int argument) {
    switch (move) {
        case Move::Next:
            return recordset->MoveNext();
        case Move::Previous:
            return recordset->MovePrevious();
        case Move::First:
            return recordset->MoveFirst();
        case Move::Last:
            return recordset->MoveLast();
        case Move::Absolute:
            return recordset->MoveAbsolute(argument);
        case Move::Save:
            return recordset->SaveAbsolutePosition();
        case Move::Restore:
            return recordset->RestoreAbsolutePosition();
    }
}

void BufferedTable::ExpectState(const State& expected) {
    EXPECT_EQ(expected.position, recordset->GetAbsolutePosition());
    EXPECT_EQ(expected.cached, recordset->GetCachedRowCount());
    EXPECT_EQ(expected.bof, recordset->IsBOF());
    EXPECT_EQ(expected.eof, recordset->IsEOF());
    EXPECT_EQ(expected.fullyFetched, recordset->IsFullyFetched());
    // ID 0 means that no current row is expected, so no test row may use 0 as its key.
    if (expected.id == 0)
        ExpectFailure<std::runtime_error>([&] { recordset->Field("ID"); }, NoCurrentRow);
    else
        EXPECT_EQ(expected.id, Id());
}

void BufferedTable::RunSteps(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Counts from 1, so a failure names the step as it is listed in the test.
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const Step& step = steps[i];
        if (step.error != nullptr)
            ExpectFailure<std::runtime_error>([&] { Apply(step.move, step.argument); }, step.error);
        else
            Apply(step.move, step.argument);
        // Checked after a refused move too, which shows that the refusal changed nothing.
        ExpectState(step.after);
    }
}

}  // namespace buffered

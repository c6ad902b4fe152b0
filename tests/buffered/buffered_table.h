// A database of its own with one table T (ID INTEGER key, VAL INTEGER) and a
// buffered editable recordset over it in key order.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "qvdb/database_firebird.h"
#include "qvdb/recordset_base.h"
#include "tests/support/scratch_folder.h"

namespace buffered {

using TableRow = std::pair<int, std::optional<int>>;  // ID, VAL

extern const char* const SelectAll;     // every row of T in key order
extern const char* const NoCurrentRow;  // message of Field, Edit, Update, Delete without a row
extern const char* const RowDeleted;    // message of Field on a row deleted from the cache

// Short names for the flags of the state tables.
inline constexpr bool T = true;
inline constexpr bool F = false;

enum class Move { Next, Previous, First, Last, Absolute, Save, Restore };

// What the recordset answers; id is the current row's ID, 0 for no current row.
struct State {
    int position;
    int cached;
    bool bof;
    bool eof;
    bool fullyFetched;
    int id;
};

// One move (argument: the position of Absolute), the message it must fail
// with (nullptr: it succeeds) and the state after it.
struct Step {
    Move move;
    int argument;
    const char* error;
    State after;
};

// One table and its recordset; tests use it as their fixture or make one per
// case of a table.
class BufferedTable {
public:
    // Creates T with rows ID 1..rowCount, VAL = 10 * ID, connects and opens
    // the recordset on sql.
    void CreateTable(int rowCount, const std::string& sql = SelectAll);
    // T as the database holds it now, read through a second recordset.
    std::vector<TableRow> TableRows();
    // Rows 1..rowCount as CreateTable writes them, without the IDs listed.
    static std::vector<TableRow> InitialRows(int rowCount, const std::vector<int>& without = {});

    int Id() { return recordset->Field("ID").GetAsLong(); }
    std::optional<int> Val();
    // Adds a row through the recordset: AddNew, set both fields, Update.
    void Insert(int id, int val);

    void Apply(Move move, int argument = 0);
    void ExpectState(const State& expected);
    void RunSteps(const std::vector<Step>& steps);

    testsupport::ScratchFolder folder;
    std::string path;
    std::shared_ptr<QVDB::DatabaseFirebird> database;
    std::shared_ptr<QVDB::RecordsetBase> recordset;
};

// Runs the action and expects it to throw Exception with exactly this text.
template <typename Exception = std::exception>
void ExpectFailure(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const Exception& error) {
        EXPECT_EQ(message, error.what());
    }
}

class BufferedTest : public ::testing::Test, public BufferedTable {};

}  // namespace buffered

// A long random sequence of moves and edits on the buffered recordset, checked
// after every step against a plain model of its rules and, at the end,
// against the table the database holds.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "qvdb/errors.h"
#include "tests/buffered/buffered_table.h"

namespace buffered {
namespace {

// A failure raised by the database is compared under this one text, so the model has to predict
// that it happens but not how the engine words it.
const char* const DatabaseError = "<database error>";

// A row without an id has not been given its key yet, and an empty val is SQL NULL. SetVal raises
// modified, a successful Update clears it, and it decides whether an edit writes anything.
struct ModelRow {
    std::optional<int> id;
    std::optional<int> val;
    bool modified = false;
};
using RowRef = std::shared_ptr<ModelRow>;

// The recordset's rules over rows known by identity. Every operation answers
// the message it must fail with, or the empty string.
class Model {
public:
    std::map<int, std::optional<int>> table;  // what the database holds
    // Rows in fetch order, with inserted rows put at the front. Shared pointers let a row be
    // recognised after an insertion or a removal has shifted its index.
    std::vector<RowRef> cache;
    // Not necessarily cache[position]: Previous keeps it when stepping before the first row, and
    // after an insertion it is the new front row while position follows the former one.
    RowRef current;
    // Stays set through a Delete, which is how RemoveDeleted knows that the row was never in the
    // cache.
    RowRef pending;
    enum { None, Editing, Adding, Deleted } mode = None;
    // Runs from -1 before the first row to Count() after the last one.
    int position = -1;
    bool bof = true;
    bool eof = true;
    bool fullyFetched = false;

    // Leaves saved untouched, so positions saved before a reopen can still be restored after it.
    // The map is ordered by key, which gives the rows in the order of the ORDER BY ID query.
    void Open() {
        unfetched.clear();
        for (const auto& [id, val] : table) unfetched.push_back({id, val});
        cache.clear();
        current = pending = nullptr;
        mode = None;
        fullyFetched = cursorAtEnd = false;
        if (unfetched.empty()) {
            bof = eof = cursorAtEnd = true;
            position = -1;
        } else {
            Fetch();
            bof = eof = false;
            Land(0);
        }
    }

    std::string Next() {
        if (eof) return "MoveNext() called when at EOF";
        // Noted before Land replaces current, because the deleted row leaves the cache after the
        // move and not before it.
        const RowRef deleted = DeletedRow();
        const int target = bof ? 0 : position + 1;
        const bool found = Reach(target);
        DropPending();
        bof = false;
        eof = !found;
        Land(target);
        RemoveDeleted(deleted);
        return "";
    }

    std::string Previous() {
        if (bof) return "MovePrevious() called when at BOF";
        const RowRef deleted = DeletedRow();
        DropPending();
        eof = false;
        if (position > 0) {
            Land(position - 1);
        } else {
            // current is not touched here, so the row just left stays readable at BOF.
            bof = true;
            position = -1;
        }
        RemoveDeleted(deleted);
        return "";
    }

    std::string First() {
        // On an empty recordset nothing moves, so a row being added stays pending.
        if (bof && eof) return "";
        const RowRef deleted = DeletedRow();
        const bool found = Reach(0);
        DropPending();
        bof = false;
        eof = !found;
        Land(0);
        RemoveDeleted(deleted);
        return "";
    }

    // Runs past the end and steps back, so the failing fetch that sets fullyFetched takes place
    // even when the move starts on the last row. The bof test leaves an empty recordset alone.
    std::string Last() {
        while (!eof) Next();
        if (!bof) Previous();
        return "";
    }

    // Works on cached rows without fetching, so valid targets run from 0 to Count() - 1 even when
    // the result has more rows to give.
    std::string Absolute(int target) {
        if (bof && eof) return "MoveAbsolute() called for an empty recordset";
        if (target < 0) return "MoveAbsolute() called with a negative position";
        if (target >= Count()) return "MoveAbsolute() called for a non-cached row";
        const RowRef deleted = DeletedRow();
        DropPending();
        bof = eof = false;
        Land(target);
        RemoveDeleted(deleted);
        return "";
    }

    // Places outside the rows are stored as markers: -3 for an empty recordset, -2 for EOF, -1 for
    // BOF. A stored index is not adjusted when rows are inserted or removed later, so it may name
    // another row on return.
    std::string Save() {
        saved.push_back(bof && eof ? -3 : eof ? -2 : bof ? -1 : position);
        return "";
    }

    std::string Restore() {
        if (saved.empty())
            return "RestoreAbsolutePosition() called without previous SaveAbsolutePosition()";
        const int marker = saved.back();
        // Popped before the move, so a restore that fails uses up its marker as well.
        saved.pop_back();
        if (marker == -3) return "";
        // EOF is replayed as a jump to the last cached row and a Next, not set directly. If the
        // result has more rows, as after a reopen with one row cached, Next fetches the row at
        // index 1 and lands there instead.
        if (marker == -2) {
            const std::string error = Absolute(Count() - 1);
            return error.empty() ? Next() : error;
        }
        if (marker == -1) {
            const std::string error = Absolute(0);
            return error.empty() ? Previous() : error;
        }
        return Absolute(marker);
    }

    std::string Edit() {
        if (mode == Deleted) return RowDeleted;
        if (mode != None) return "Called Edit() with recordset in Edit or AddNew mode";
        if (!current) return NoCurrentRow;
        mode = Editing;
        return "";
    }

    std::string AddNew() {
        if (mode == Deleted) return RowDeleted;
        if (mode != None) return "Called AddNew() with recordset in Edit or AddNew mode";
        // position stays as it was, so a Cancel returns to the same position but with no current
        // row.
        current = pending = std::make_shared<ModelRow>();
        mode = Adding;
        return "";
    }

    void SetVal(int val) {
        current->val = val;
        current->modified = true;
    }

    std::string Update() {
        if (mode == Deleted) return RowDeleted;
        if (mode == None) return "Called Update() without a previous call to Edit() orAddNew()";
        if (!current) return NoCurrentRow;
        const bool adding = mode == Adding;
        // Cleared before the insertion is tried, so a refused insertion loses the new row and
        // leaves neither a current row nor a mode to cancel.
        mode = None;
        if (!adding) {
            // A cached row can be missing from the table when Cancel followed its Delete. Its
            // Update then succeeds and writes nothing.
            if (current->modified && table.count(*current->id)) table[*current->id] = current->val;
            current->modified = false;
            return "";
        }
        const RowRef row = std::exchange(pending, nullptr);
        current = nullptr;
        if (!row->id && !row->val) return "Called Update() with nothing to store in the database";
        // The table's primary key refuses both a missing key and one already stored.
        if (!row->id || table.count(*row->id)) return DatabaseError;
        table[*row->id] = row->val;
        row->modified = false;
        cache.insert(cache.begin(), row);
        current = row;
        // The insertion at the front moves the former row up by one, and position follows it: from
        // 2 it becomes 3, and Next goes on to 4. At BOF it stays -1, so Next lands on the new row
        // at 0.
        if (!bof) ++position;
        return "";
    }

    // Ends the mode without undoing values: an edited row keeps its new val and its modified flag.
    // After the Delete of a cached row it makes that row readable again, although the table has
    // lost it.
    std::string Cancel() {
        if (pending) current = pending = nullptr;
        mode = None;
        return "";
    }

    std::string Delete() {
        if (mode == Deleted) return RowDeleted;
        if (!current) return NoCurrentRow;
        if (current->id) table.erase(*current->id);
        // The table changes at once, but a cached row stays in the cache until the next successful
        // move takes it out.
        mode = Deleted;
        return "";
    }

    int Count() const { return static_cast<int>(cache.size()); }

private:
    std::vector<ModelRow> unfetched;
    // Also true for a result that was empty at Open, where fullyFetched stays false.
    bool cursorAtEnd = true;
    std::vector<int> saved;

    // The end is found by a fetch that fails, not by taking the last row: with three rows, the
    // third fetch leaves fullyFetched false and the fourth sets it.
    bool Fetch() {
        if (cursorAtEnd) return false;
        if (unfetched.empty()) {
            cursorAtEnd = fullyFetched = true;
            return false;
        }
        cache.push_back(std::make_shared<ModelRow>(unfetched.front()));
        unfetched.erase(unfetched.begin());
        return true;
    }

    // Fetches one row at most, so a target can lie just past the cached rows but no further.
    bool Reach(int target) { return target < Count() || (target == Count() && Fetch()); }

    void Land(int target) {
        position = target;
        current = target >= 0 && target < Count() ? cache[target] : nullptr;
    }

    RowRef DeletedRow() const { return mode == Deleted ? current : nullptr; }

    void DropPending() {
        // An edit is not dropped: the mode stays Editing across a move, and a later Update acts on
        // the row then current.
        if (mode != Adding) return;
        current = pending = nullptr;
        mode = None;
    }

    // Runs after the move has landed, so it has to correct the result. With row 1 of two deleted,
    // Next lands on index 2, and removing index 1 brings position back to 1.
    void RemoveDeleted(const RowRef& deleted) {
        if (!deleted) return;
        mode = None;
        if (deleted == pending) {
            pending = nullptr;
        } else {
            const int index =
                static_cast<int>(std::find(cache.begin(), cache.end(), deleted) - cache.begin());
            cache.erase(cache.begin() + index);
            if (position > index) --position;
        }
        // The move landed on the deleted row itself, or stepped to BOF and kept it. At BOF no row
        // is current afterwards; elsewhere the following row has taken the freed index, and is
        // fetched if it was not cached.
        if (current != deleted) return;
        current = nullptr;
        if (bof) return;
        eof = !Reach(position);
        Land(position);
    }
};

std::optional<int> ValueOf(const QVDB::Variant& value) {
    return value.IsNull() ? std::nullopt : std::optional<int>(value.GetAsLong());
}

std::string Outcome(const std::function<void()>& operation) {
    try {
        operation();
        return "";
    } catch (const CDataErrorException&) {
        return DatabaseError;
    } catch (const std::exception& error) {
        return error.what();
    }
}

class BufferedRandom : public BufferedTest {
protected:
    static constexpr int InitialRowCount = 8;

    void SetUp() override {
        CreateTable(InitialRowCount);
        for (const TableRow& row : InitialRows(InitialRowCount))
            model.table[row.first] = row.second;
        // CreateTable has already opened the recordset on the same rows, so both start on the
        // first one.
        model.Open();
    }

    // Same answers from the recordset and the model, current row included.
    void Compare() {
        ASSERT_EQ(model.position, recordset->GetAbsolutePosition());
        ASSERT_EQ(model.Count(), recordset->GetCachedRowCount());
        ASSERT_EQ(model.bof, recordset->IsBOF());
        ASSERT_EQ(model.eof, recordset->IsEOF());
        // An empty result counts as fully fetched although the model's flag is set by a failing
        // fetch alone.
        ASSERT_EQ((model.bof && model.eof) || model.fullyFetched, recordset->IsFullyFetched());
        // Deleted is tested first because the model still holds the deleted row in current.
        const std::string expected = model.mode == Model::Deleted ? RowDeleted
                                     : model.current              ? ""
                                                                  : NoCurrentRow;
        std::optional<int> id, val;
        const QVDB::Variant* valField = nullptr;
        ASSERT_EQ(expected, Outcome([&] {
                      id = ValueOf(recordset->Field("ID"));
                      valField = &recordset->Field("VAL");
                      val = ValueOf(*valField);
                  }));
        if (!expected.empty()) return;
        ASSERT_EQ(model.current->id, id);
        ASSERT_EQ(model.current->val, val);
        // The first reference taken after an Open stays the current row's
        // value until Close.
        if (heldVal == nullptr) heldVal = valField;
        ASSERT_EQ(heldVal, valField);
    }

    enum class Op {
        Next,
        Previous,
        First,
        Last,
        Absolute,
        Save,
        Restore,
        Edit,
        AddNew,
        Update,
        Cancel,
        Delete,
        SetValue,
        SetKey,
        Reopen
    };
    struct Weighted {
        Op op;
        int weight;
    };

    // One random operation on both; the text names it for the failure trace.
    // A row being added or edited is mostly carried through to its Update.
    std::string Step() {
        static const std::vector<Weighted> anyState = {
            {Op::Next, 16},    {Op::Previous, 12}, {Op::First, 5},   {Op::Last, 3},
            {Op::Absolute, 8}, {Op::Save, 4},      {Op::Restore, 4}, {Op::Edit, 10},
            {Op::AddNew, 12},  {Op::Update, 4},    {Op::Cancel, 3},  {Op::Delete, 3},
            {Op::SetValue, 4}, {Op::Reopen, 2}};
        static const std::vector<Weighted> adding = {
            {Op::SetKey, 4}, {Op::SetValue, 4}, {Op::Update, 4}, {Op::Delete, 1}, {Op::Cancel, 1}};
        static const std::vector<Weighted> editing = {
            {Op::SetValue, 4}, {Op::Update, 4}, {Op::Next, 1}, {Op::Previous, 1}};
        // Three steps in four continue a new row, and one in two continues an edit. The others
        // draw from the full list, which also tries calls that must be refused, such as Edit
        // during AddNew.
        if (model.mode == Model::Adding && Pick(4) != 0) return Run(PickFrom(adding));
        if (model.mode == Model::Editing && Pick(2) != 0) return Run(PickFrom(editing));
        return Run(PickFrom(anyState));
    }

    Op PickFrom(const std::vector<Weighted>& choices) {
        int total = 0;
        for (const Weighted& choice : choices) total += choice.weight;
        // Walks the weights as adjoining ranges. With the editing list the total is 10, and a draw
        // of 5 passes SetValue's 4, leaves 1 and picks Update.
        int drawn = Pick(total);
        for (const Weighted& choice : choices) {
            if (drawn < choice.weight) return choice.op;
            drawn -= choice.weight;
        }
        return choices.back().op;
    }

    std::string Run(Op op) {
        using R = QVDB::RecordsetBase;
        switch (op) {
            case Op::Next:
                return Both("next", &R::MoveNext, &Model::Next);
            case Op::Previous:
                return Both("previous", &R::MovePrevious, &Model::Previous);
            case Op::First:
                return Both("first", &R::MoveFirst, &Model::First);
            case Op::Last:
                return Both("last", &R::MoveLast, &Model::Last);
            case Op::Absolute:
                // Gives -1 to Count(), so both refused neighbours of the valid range are drawn
                // too.
                return Absolute(Pick(model.Count() + 2) - 1);
            case Op::Save:
                return Both("save", &R::SaveAbsolutePosition, &Model::Save);
            case Op::Restore:
                return Both("restore", &R::RestoreAbsolutePosition, &Model::Restore);
            case Op::Edit:
                return Both("edit", &R::Edit, &Model::Edit);
            case Op::AddNew:
                return AddNew();
            case Op::Update:
                return Both("update", &R::Update, &Model::Update);
            case Op::Cancel:
                return Both("cancel", &R::CancelUpdate, &Model::Cancel);
            case Op::Delete:
                return Delete();
            case Op::SetValue:
                return SetValue();
            case Op::SetKey:
                return SetKey();
            case Op::Reopen:
                return Reopen();
        }
        return "";
    }

    // The model's rule tells what the recordset must answer.
    std::string Both(const std::string& name, void (QVDB::RecordsetBase::*operation)(),
                     std::string (Model::*rule)()) {
        const std::string expected = (model.*rule)();
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value; the loop in the test stops on the failure.
        EXPECT_EQ(expected, Outcome([&] { (recordset.get()->*operation)(); })) << name;
        return name;
    }

    std::string Absolute(int target) {
        const std::string expected = model.Absolute(target);
        EXPECT_EQ(expected, Outcome([&] { recordset->MoveAbsolute(target); })) << target;
        return "absolute " + std::to_string(target);
    }

    // Values change only in the row being edited or added.
    std::string SetValue() {
        // current can be null in Editing mode, once a move has taken the edit to EOF.
        if (!model.current || (model.mode != Model::Editing && model.mode != Model::Adding))
            return "no value to set";
        // Counts up from 1000, clear of the initial values 10 to 80, so a written value points to
        // the step that wrote it.
        const int val = nextValue++;
        recordset->Field("VAL") = int32_t(val);
        model.SetVal(val);
        return "set VAL " + std::to_string(val);
    }

    // A new row mostly gets its key at once, so that most insertions succeed.
    std::string AddNew() {
        const std::string name = Both("add new", &QVDB::RecordsetBase::AddNew, &Model::AddNew);
        if (model.mode != Model::Adding || Pick(4) == 0) return name;
        return name + ", " + SetKey();
    }

    // A new row takes a key never used (below every key of the table, so that
    // the open cursor never meets it), a key in use or none.
    std::string SetKey() {
        if (model.mode != Model::Adding) return "no key to set";
        // Taken even when another branch wins, so a fresh key is not offered twice.
        int id = nextKey--;
        if (Pick(4) == 0 && !model.table.empty()) {
            auto row = model.table.begin();
            std::advance(row, Pick(static_cast<int>(model.table.size())));
            id = row->first;
        } else if (Pick(5) == 0) {
            return "key not set";
        }
        recordset->Field("ID") = int32_t(id);
        model.pending->id = id;
        return "set ID " + std::to_string(id);
    }

    // A pending row is deleted by its key only when no stored row has it: the
    // cursor would not show the same rows whatever its plan otherwise.
    std::string Delete() {
        if (model.mode == Model::Adding && model.pending->id &&
            model.table.count(*model.pending->id))
            return "no delete of a stored key";
        return Both("delete", &QVDB::RecordsetBase::Delete, &Model::Delete);
    }

    std::string Reopen() {
        recordset->Close();
        // The reference is good until Close, so Compare has to take a new one after the reopen.
        heldVal = nullptr;
        recordset->Open(SelectAll, "T", "ID");
        model.Open();
        return "reopen";
    }

    // count must be above zero, as the remainder by zero is undefined.
    int Pick(int count) { return static_cast<int>(generator() % static_cast<unsigned>(count)); }

    Model model;
    const QVDB::Variant* heldVal = nullptr;  // a Field reference kept across steps
    // The fixed seed repeats the same sequence on each run, so a failing step number can be
    // reached again.
    std::mt19937 generator{20240611};
    int nextValue = 1000;
    int nextKey = -1;
};

TEST_F(BufferedRandom, RandomSequenceFollowsTheModel) {
    std::string last = "open";
    for (int step = 1; step <= 3000; ++step) {
        Compare();
        // Stops at the first difference, since every later step would start from states that no
        // longer agree. The comparison comes before the step, so last names the operation that
        // caused it.
        if (HasFailure()) FAIL() << "step " << step << " after " << last;
        last = Step();
    }
    Compare();
    // Every cached row once, in order, and the table as the model has it.
    for (int index = 0; index < model.Count() && !(model.bof && model.eof); ++index) {
        Absolute(index);
        Compare();
    }
    // The map's key order matches the ORDER BY ID of TableRows, so the two lists compare directly.
    std::vector<TableRow> expected(model.table.begin(), model.table.end());
    EXPECT_EQ(expected, TableRows());
}

}  // namespace
}  // namespace buffered

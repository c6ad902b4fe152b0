// Every refusal of the statement interface, the factory and the recordsets,
// with its exception type and exact text.
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "qvdb/recordset_base.h"
#include "tests/recordsets/recordset_fixture.h"
#include "tests/support/expect_failure.h"

using QVDB::DbInterfaceFirebird;
using QVDB::RecordsetBase;
using QVDB::RecordsetType;
using recordsettest::RecordsetTest;

namespace {

// These texts are compared in full, so a change of wording in the library has to be repeated here.
const char* const NotOpened = "This recordset is not opened";
// Comes with std::logic_error, because the kind of recordset lacks the operation whatever its
// state. Refusals that depend on the state come with std::runtime_error.
const char* const Undefined = "Undefined method for this object";
const char* const DeletedRow = "The current row has been deleted and it is not accessible any more";
// Given for a pending Edit and for a pending AddNew alike, as is the text for AddNew below.
const char* const EditWhileEditing = "Called Edit() with recordset in Edit or AddNew mode";
const char* const AddWhileEditing = "Called AddNew() with recordset in Edit or AddNew mode";
using recordsettest::UpdateWithoutEdit;
const char* const NothingToStore = "Called Update() with nothing to store in the database";
const char* const NoKeyNames =
    "You must supply tableName and primaryKeyName for a read-write recordset";
const char* const NoKeyColumn = "The resultset does not contain a column named as primaryKeyName";
const char* const TwoKeyColumns =
    "The resultset contains more than one column named as primaryKeyName";
using recordsettest::SelectT;
const char* const ConnectionGone = "The connection of this recordset no longer exists";

using Operation = std::function<void(RecordsetBase&)>;

// The name becomes part of the case's name in a failure report. ReadOnlyMisuses also compares it
// with "MoveFirst", so renaming that entry would undo the exception made there.
struct NamedOperation {
    const char* name;
    Operation run;
};

// The operations that only the buffered kind supports.
const std::vector<NamedOperation> BufferedOperations = {
    {"MovePrevious", [](RecordsetBase& r) { r.MovePrevious(); }},
    {"MoveFirst", [](RecordsetBase& r) { r.MoveFirst(); }},
    {"MoveLast", [](RecordsetBase& r) { r.MoveLast(); }},
    {"MoveAbsolute", [](RecordsetBase& r) { r.MoveAbsolute(0); }},
    {"GetAbsolutePosition", [](RecordsetBase& r) { r.GetAbsolutePosition(); }},
    {"SaveAbsolutePosition", [](RecordsetBase& r) { r.SaveAbsolutePosition(); }},
    {"RestoreAbsolutePosition", [](RecordsetBase& r) { r.RestoreAbsolutePosition(); }},
    {"GetCachedRowCount", [](RecordsetBase& r) { r.GetCachedRowCount(); }},
    {"IsFullyFetched", [](RecordsetBase& r) { r.IsFullyFetched(); }},
};

// The operations that only the editable kinds support.
const std::vector<NamedOperation> EditingOperations = {
    {"Edit", [](RecordsetBase& r) { r.Edit(); }},
    {"AddNew", [](RecordsetBase& r) { r.AddNew(); }},
    {"Update", [](RecordsetBase& r) { r.Update(); }},
    {"CancelUpdate", [](RecordsetBase& r) { r.CancelUpdate(); }},
    {"Delete", [](RecordsetBase& r) { r.Delete(); }},
    {"ReleaseRowBuffer", [](RecordsetBase& r) { r.ReleaseRowBuffer(); }},
};

// One refusal: what is set up and done on the connection, the exception type
// and its text.
struct Misuse {
    std::string name;
    // Receives the connection shared by all cases. What it creates should end with the call; what
    // it leaves behind in the database, the following cases meet.
    std::function<void(QVDB::DatabaseFirebird&)> action;
    // A pointer, because a type_info cannot be copied; the object it points to lives as long as
    // the program. The comparison is exact, so a derived exception does not pass for its base.
    const std::type_info* type;
    std::string message;
};

// A recordset of the kind opened on SELECT_T, with table and key names for
// the editable kind, then prepared by the given steps.
std::function<void(QVDB::DatabaseFirebird&)> OnRecordset(RecordsetType kind, bool open,
                                                         Operation steps) {
    // Captures by value, because the action runs long after this function has returned and its
    // parameters are gone.
    return [=](QVDB::DatabaseFirebird& connection) {
        const auto recordset = connection.CreateRecordset(kind);
        if (open) {
            // Of the kinds, FO_RW alone gets the names here. FB_RW would be opened with empty ones
            // and refused for that, so a case for it needs this condition widened.
            const bool editable = kind == QVDB::FO_RW;
            recordset->Open(SelectT, editable ? "T" : "", editable ? "K" : "");
        }
        // With open false the steps meet a recordset that was created but never opened.
        steps(*recordset);
    };
}

// Works on the statement interface directly, without a recordset in between, so that the
// interface's own refusals are seen and not those of the recordset above it.
std::function<void(QVDB::DatabaseFirebird&)> OnInterface(
    std::function<void(DbInterfaceFirebird&)> steps) {
    return [=](QVDB::DatabaseFirebird& connection) {
        DbInterfaceFirebird dbInterface(QVDB::StateOf(connection));
        steps(dbInterface);
    };
}

// Takes the kind as an int so that a case can pass 4 or -1, which name no kind. The parameter set
// is empty, since no query used here has parameters.
void OpenInterface(DbInterfaceFirebird& dbInterface, int kind, const std::string& sql,
                   const std::string& table, const std::string& key) {
    dbInterface.Open(static_cast<RecordsetType>(kind), sql,
                     std::make_shared<QVDB::ParametersImpl>(), table, key);
}

std::vector<Misuse> InterfaceMisuses() {
    return {
        {"interface opened twice", OnInterface([](DbInterfaceFirebird& i) {
             // The first Open has to succeed; the expected text belongs to the second.
             OpenInterface(i, QVDB::FO_RO, SelectT, "", "");
             OpenInterface(i, QVDB::FO_RO, SelectT, "", "");
         }),
         &typeid(std::runtime_error), "Recordset already opened"},
        {"interface kind 4",
         OnInterface([](DbInterfaceFirebird& i) { OpenInterface(i, 4, SelectT, "T", "K"); }),
         &typeid(std::invalid_argument), "Unhandled recordset type"},
        {"interface kind -1",
         OnInterface([](DbInterfaceFirebird& i) { OpenInterface(i, -1, SelectT, "T", "K"); }),
         &typeid(std::invalid_argument), "Unhandled recordset type"},
        {"repeatable kind inside the explicit transaction",
         [](QVDB::DatabaseFirebird& connection) {
             // The throw below leaves this transaction open; the test rolls it back after the
             // case. The expected message has to match letter by letter, its spelling included.
             connection.BeginTransaction();
             connection.CreateRecordset(QVDB::RFO_RO)->Open(SelectT, "", "");
         },
         &typeid(std::runtime_error),
         "Unable to open a repeteable forward only recordset inside an expliciti transaction"},
        {"editable kind without table name", OnInterface([](DbInterfaceFirebird& i) {
             // This case lacks only the table name and the next only the key name, so each of the
             // two is shown to be required on its own.
             OpenInterface(i, QVDB::FO_RW, SelectT, "", "K");
         }),
         &typeid(std::invalid_argument), NoKeyNames},
        {"buffered kind without key name", OnInterface([](DbInterfaceFirebird& i) {
             OpenInterface(i, QVDB::FB_RW, SelectT, "T", "");
         }),
         &typeid(std::invalid_argument), NoKeyNames},
        {"key name in another letter case", OnInterface([](DbInterfaceFirebird& i) {
             // The result has a column K, but letter case counts in the comparison, so "k" finds
             // nothing.
             OpenInterface(i, QVDB::FO_RW, SelectT, "T", "k");
         }),
         &typeid(std::invalid_argument), NoKeyColumn},
        {"key name not in the result", OnInterface([](DbInterfaceFirebird& i) {
             // That K is the table's key is not enough: it has to be in the select list as well.
             OpenInterface(i, QVDB::FB_RW, "SELECT A, B FROM T", "T", "K");
         }),
         &typeid(std::invalid_argument), NoKeyColumn},
        {"key name on two columns", OnInterface([](DbInterfaceFirebird& i) {
             // The alias K2 does not hide the second column: both come from the table's K, so both
             // match by their own name.
             OpenInterface(i, QVDB::FO_RW, "SELECT K, A, K AS K2 FROM T", "T", "K");
         }),
         &typeid(std::invalid_argument), TwoKeyColumns},
        {"key name as the alias of two columns", OnInterface([](DbInterfaceFirebird& i) {
             // Neither column is K by its own name, so the aliases decide, and two of them match.
             OpenInterface(i, QVDB::FB_RW, "SELECT A AS K, B AS K FROM T", "T", "K");
         }),
         &typeid(std::invalid_argument), TwoKeyColumns},
        {"interface closed twice", OnInterface([](DbInterfaceFirebird& i) {
             OpenInterface(i, QVDB::FO_RO, SelectT, "", "");
             i.Close();
             i.Close();
         }),
         &typeid(std::runtime_error), "Recordset already closed"},
        {"interface column count while closed",
         OnInterface([](DbInterfaceFirebird& i) { i.ColumnCount(); }), &typeid(std::runtime_error),
         "Recordset not opened"},
        {"factory kind 4",
         [](QVDB::DatabaseFirebird& c) { c.CreateRecordset(static_cast<RecordsetType>(4)); },
         &typeid(std::invalid_argument), "Unhandled recordset type"},
        {"factory kind -1",
         [](QVDB::DatabaseFirebird& c) { c.CreateRecordset(static_cast<RecordsetType>(-1)); },
         &typeid(std::invalid_argument), "Unhandled recordset type"},
    };
}

std::vector<Misuse> ReadOnlyMisuses() {
    std::vector<Misuse> misuses;
    for (RecordsetType kind : {QVDB::FO_RO, QVDB::RFO_RO}) {
        const std::string prefix = kind == QVDB::FO_RO ? "FO_RO " : "RFO_RO ";
        // These run on an opened recordset, so the refusal can only come from the kind and not
        // from a missing Open.
        for (const auto& operations : {BufferedOperations, EditingOperations}) {
            for (const NamedOperation& operation : operations) {
                // This kind does support MoveFirst, so on an open recordset it is no misuse. Its
                // refusal while closed is added at the end of the function.
                if (kind == QVDB::RFO_RO && std::string(operation.name) == "MoveFirst") continue;
                misuses.push_back({prefix + operation.name, OnRecordset(kind, true, operation.run),
                                   &typeid(std::logic_error), Undefined});
            }
        }
        // Read-only kinds support all of these, so here the state is what is refused:
        // std::runtime_error and NotOpened, not Undefined.
        const std::vector<NamedOperation> needingOpen = {
            {"Close never opened", [](RecordsetBase& r) { r.Close(); }},
            {"IsEOF", [](RecordsetBase& r) { r.IsEOF(); }},
            {"IsBOF", [](RecordsetBase& r) { r.IsBOF(); }},
            {"IsEmpty", [](RecordsetBase& r) { r.IsEmpty(); }},
            {"MoveNext", [](RecordsetBase& r) { r.MoveNext(); }},
            {"Field never opened", [](RecordsetBase& r) { r.Field("K"); }},
        };
        for (const NamedOperation& operation : needingOpen)
            misuses.push_back({prefix + operation.name, OnRecordset(kind, false, operation.run),
                               &typeid(std::runtime_error), NotOpened});
        // The first Close succeeds. After it the recordset is refused with the same text as one
        // never opened.
        misuses.push_back({prefix + "Close twice",
                           OnRecordset(kind, true,
                                       [](RecordsetBase& r) {
                                           r.Close();
                                           r.Close();
                                       }),
                           &typeid(std::runtime_error), NotOpened});
    }
    // Shows the other side of the exception above: a supported operation gives NotOpened while
    // closed, not Undefined.
    misuses.push_back({"RFO_RO MoveFirst closed",
                       OnRecordset(QVDB::RFO_RO, false, [](RecordsetBase& r) { r.MoveFirst(); }),
                       &typeid(std::runtime_error), NotOpened});
    return misuses;
}

std::vector<Misuse> EditableMisuses() {
    std::vector<Misuse> misuses;
    // Fixes the exception type to std::runtime_error. Cases with another type are pushed into the
    // list directly, like the loop below and the last case.
    const auto add = [&misuses](const std::string& name, bool open, Operation steps,
                                const std::string& message) {
        misuses.push_back({"FO_RW " + name, OnRecordset(QVDB::FO_RW, open, std::move(steps)),
                           &typeid(std::runtime_error), message});
    };
    for (const NamedOperation& operation : BufferedOperations)
        misuses.push_back({std::string("FO_RW ") + operation.name,
                           OnRecordset(QVDB::FO_RW, true, operation.run), &typeid(std::logic_error),
                           Undefined});
    const std::vector<NamedOperation> needingOpen = {
        {"Close", [](RecordsetBase& r) { r.Close(); }},
        {"MoveNext", [](RecordsetBase& r) { r.MoveNext(); }},
        {"Edit", [](RecordsetBase& r) { r.Edit(); }},
        {"AddNew", [](RecordsetBase& r) { r.AddNew(); }},
        {"Update", [](RecordsetBase& r) { r.Update(); }},
        {"Delete", [](RecordsetBase& r) { r.Delete(); }},
        {"Field", [](RecordsetBase& r) { r.Field("K"); }},
        {"IsEOF", [](RecordsetBase& r) { r.IsEOF(); }},
    };
    // Each operation gives two cases, one before any Open and one after Close, and both have to be
    // refused alike.
    for (const NamedOperation& operation : needingOpen) {
        add(std::string(operation.name) + " never opened", false, operation.run, NotOpened);
        add(
            std::string(operation.name) + " after Close", true,
            [run = operation.run](RecordsetBase& r) {
                r.Close();
                run(r);
            },
            NotOpened);
    }
    // Update is in the list although no edit is pending: it has to answer DeletedRow, not
    // UpdateWithoutEdit, so the check for a deleted row comes before the one for the mode.
    const std::vector<NamedOperation> onDeletedRow = {
        {"Edit", [](RecordsetBase& r) { r.Edit(); }},
        {"AddNew", [](RecordsetBase& r) { r.AddNew(); }},
        {"Update", [](RecordsetBase& r) { r.Update(); }},
        {"Delete", [](RecordsetBase& r) { r.Delete(); }},
        {"Field", [](RecordsetBase& r) { r.Field("K"); }},
    };
    for (const NamedOperation& operation : onDeletedRow)
        add(
            std::string(operation.name) + " on a deleted row", true,
            [run = operation.run](RecordsetBase& r) {
                // This really deletes the first remaining row of T, with no transaction to undo
                // it. The five cases take five of the six rows and leave one for the Edit cases
                // below. A sixth entry would empty T, and those would fail with no current row.
                r.Delete();
                run(r);
            },
            DeletedRow);
    // In these pairs the comma runs the calls in order: the first has to be accepted, the second
    // is the one refused.
    add(
        "Edit while editing", true, [](RecordsetBase& r) { r.Edit(), r.Edit(); }, EditWhileEditing);
    add(
        "Edit while adding", true, [](RecordsetBase& r) { r.AddNew(), r.Edit(); },
        EditWhileEditing);
    add(
        "AddNew while editing", true, [](RecordsetBase& r) { r.Edit(), r.AddNew(); },
        AddWhileEditing);
    add(
        "AddNew while adding", true, [](RecordsetBase& r) { r.AddNew(), r.AddNew(); },
        AddWhileEditing);
    add(
        "Update without Edit", true, [](RecordsetBase& r) { r.Update(); }, UpdateWithoutEdit);
    // The cancel ends the mode, so Update has nothing pending to carry out, whatever the buffer
    // still holds.
    add(
        "Update after a cancelled Edit", true,
        [](RecordsetBase& r) { r.Edit(), r.CancelUpdate(), r.Update(); }, UpdateWithoutEdit);
    // An Edit with nothing modified passes Update in silence, but a new row needs at least one
    // field set.
    add(
        "Update of an empty new row", true, [](RecordsetBase& r) { r.AddNew(), r.Update(); },
        NothingToStore);
    // Opened by hand, because OnRecordset would supply both names. It shows that the interface's
    // refusal reaches a caller of the recordset with the same type and text.
    misuses.push_back(
        {"FO_RW opened without key name",
         [](QVDB::DatabaseFirebird& c) { c.CreateRecordset(QVDB::FO_RW)->Open(SelectT, "T", ""); },
         &typeid(std::invalid_argument), NoKeyNames});
    return misuses;
}

}  // namespace

// All cases share one connection and one database and run in list order: interface, read-only,
// editable. Each therefore starts from what the earlier ones left.
TEST_F(RecordsetTest, MisuseIsRefusedWithItsMessage) {
    std::vector<Misuse> misuses = InterfaceMisuses();
    for (auto more : {ReadOnlyMisuses(), EditableMisuses()})
        misuses.insert(misuses.end(), more.begin(), more.end());
    for (const Misuse& misuse : misuses) {
        SCOPED_TRACE(misuse.name);
        try {
            misuse.action(*connection);
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "nothing thrown, expected: " << misuse.message;
        } catch (const std::exception& error) {
            // Applied to a reference, typeid gives the type actually thrown and not
            // std::exception.
            EXPECT_EQ(typeid(error), *misuse.type) << "thrown: " << typeid(error).name();
            EXPECT_EQ(error.what(), misuse.message);
        }
        // Needed after the case that begins a transaction itself. Left open, it would make every
        // later Open of RFO_RO fail, and would hold back the commit of later writes.
        if (QVDB::StateOf(*connection)->transactionStarted) connection->Rollback();
    }
}

// Once the last owner of a connection has let it go, a recordset made from it
// refuses everything that needs the connection, inside the explicit
// transaction too, and can still be closed and destroyed. The rows stay as
// they were.
TEST_F(RecordsetTest, ARecordsetThatOutlivesItsConnectionRefusesWhatNeedsIt) {
    // The case passes whichever of the three steps refuses. That nothing was written is checked by
    // the count of 'changed' at the end.
    const Operation editB = [](RecordsetBase& r) {
        r.Edit();
        r.Field("B").SetString("changed", false);
        r.Update();
    };
    // Covers the uses that need the connection, reading a blob field among them. A new use of that
    // sort belongs in this table.
    const struct {
        const char* name;
        RecordsetType kind;
        // Also decides whether Close is tried at the end, since closing a recordset never opened
        // is itself refused.
        const char* openedOn;  // nothing: the recordset is not opened
        bool inTransaction;
        Operation use;
    } cases[] = {
        {"Open", QVDB::FO_RO, nullptr, false, [](RecordsetBase& r) { r.Open(SelectT, "", ""); }},
        {"MoveNext of FO_RO", QVDB::FO_RO, SelectT, false, [](RecordsetBase& r) { r.MoveNext(); }},
        {"MoveNext of RFO_RO", QVDB::RFO_RO, SelectT, false,
         [](RecordsetBase& r) { r.MoveNext(); }},
        {"blob read", QVDB::FO_RO, "SELECT K, DATA1 FROM BLOBS", false,
         [](RecordsetBase& r) { r.Field("DATA1"); }},
        {"MoveNext of FO_RW", QVDB::FO_RW, SelectT, false, [](RecordsetBase& r) { r.MoveNext(); }},
        {"Update of FO_RW", QVDB::FO_RW, SelectT, false, editB},
        {"Update inside the explicit transaction", QVDB::FO_RW, SelectT, true, editB},
        {"Update of a new row", QVDB::FO_RW, SelectT, false,
         [](RecordsetBase& r) {
             r.AddNew();
             // T holds keys 1 to 6, so 7 is free and no duplicate key could be what stops the
             // INSERT.
             r.Field("K").SetLong(7);
             r.Update();
         }},
        {"Delete", QVDB::FO_RW, SelectT, false, [](RecordsetBase& r) { r.Delete(); }},
        {"MoveLast of FB_RW", QVDB::FB_RW, SelectT, false, [](RecordsetBase& r) { r.MoveLast(); }},
        {"Update of FB_RW", QVDB::FB_RW, SelectT, false, editB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A connection of its own for each case, with this pointer as its owner; the fixture's
        // connection stays alive for the counts at the end.
        auto owner = Connected();
        if (c.inTransaction) owner->BeginTransaction();
        const std::shared_ptr<RecordsetBase> recordset = owner->CreateRecordset(c.kind);
        // Here FB_RW counts as editable too, unlike in OnRecordset, because this table opens both
        // kinds.
        const bool editable = c.kind == QVDB::FO_RW || c.kind == QVDB::FB_RW;
        if (c.openedOn != nullptr)
            recordset->Open(c.openedOn, editable ? "T" : "", editable ? "K" : "");
        // The recordset must not keep the connection alive: if it did, the use below would succeed
        // and the expected failure would be missing.
        owner.reset();
        ExpectFailure<std::logic_error>([&] { c.use(*recordset); }, ConnectionGone);
        if (c.openedOn != nullptr) {
            // Close has to work without the connection, and also right after a refused operation,
            // perhaps with an edit still pending.
            EXPECT_NO_THROW(recordset->Close());
        }
    }
    // Counted through the fixture's connection. Five rows would mean that the Delete had reached
    // the table, seven that the new row had.
    EXPECT_EQ(Count("T"), 6);
    EXPECT_EQ(Count("T WHERE B = 'changed'"), 0);
}

#include "fbclient/detail/statement.h"

#include <utility>

#include "fbclient/detail/database.h"
#include "fbclient/detail/transaction.h"

namespace IBPP {

namespace {

constexpr unsigned short Dialect = SQL_DIALECT_V6;

// The length argument of a prepare is 16 bits wide, and 0 there means "up to
// the first zero byte". The text is therefore passed with its length whenever
// that fits, so a zero byte inside a text literal stays part of the
// statement; a longer text (beyond what the engine accepts anyway) can only
// go as a terminated string, which is refused when it holds a zero byte.
unsigned short PrepareLength(const std::string& sql, const char* origin) {
    if (sql.size() <= 0xFFFF) return static_cast<unsigned short>(sql.size());
    if (sql.find('\0') != std::string::npos)
        throw LogicException(origin, "SQL text with a zero byte is longer than 65535 bytes");
    return 0;
}

STT StatementTypeFromInfo(int infoType) {
    switch (infoType) {
        case isc_info_sql_stmt_select:
            return stSelect;
        case isc_info_sql_stmt_insert:
            return stInsert;
        case isc_info_sql_stmt_update:
            return stUpdate;
        case isc_info_sql_stmt_delete:
            return stDelete;
        case isc_info_sql_stmt_ddl:
            return stDDL;
        case isc_info_sql_stmt_exec_procedure:
            return stExecProcedure;
        case isc_info_sql_stmt_select_for_upd:
            return stSelectUpdate;
        case isc_info_sql_stmt_set_generator:
            return stSetGenerator;
        case isc_info_sql_stmt_savepoint:
            return stSavePoint;
        case isc_info_sql_stmt_get_segment:
        case isc_info_sql_stmt_put_segment:
        case isc_info_sql_stmt_start_trans:
        case isc_info_sql_stmt_commit:
        case isc_info_sql_stmt_rollback:
            return stUnsupported;
        default:
            return stUnknown;
    }
}

bool IsCursorType(STT type) {
    return type == stSelect || type == stSelectUpdate;
}

}  // namespace

StatementImpl::StatementImpl(Database database, Transaction transaction)
    : database(std::move(database)),
      transaction(std::move(transaction)),
      attachment(ImplOf(this->database, "StatementFactory")),
      work(ImplOf(this->transaction, "StatementFactory")) {
    if (work.GetDatabase() != this->database)
        throw LogicException("StatementFactory",
                             "The transaction belongs to another database object");
    attachment.AddDetachListener(this);
    work.AddEndListener(this);
}

StatementImpl::~StatementImpl() {
    StatusVector ignored;
    Release(ignored);
    work.RemoveEndListener(this);
    attachment.RemoveDetachListener(this);
}

void StatementImpl::Release(StatusVector& status) noexcept {
    if (handle != 0) isc_dsql_free_statement(status.Get(), &handle, DSQL_drop);
    // Even when the engine refused, the handle is not used again.
    handle = 0;
    prepared = cursorOpen = pastEnd = hasRow = false;
    type = stUnknown;
}

void StatementImpl::BeforeDetach() {
    StatusVector ignored;
    Release(ignored);
}

void StatementImpl::AfterTransactionEnd() noexcept {
    // The engine closed the cursor with the transaction. A row already read
    // stays readable: it lives in this object's buffers.
    cursorOpen = pastEnd = false;
}

// The statement is prepared through the call that answers information items
// at once, rather than the one that takes an output descriptor: that one has
// the client library build the description of every column and parameter of
// every statement, an INSERT included. The answer tells the kind of statement
// and how many columns and parameters it has, and only those that exist are
// described.
void StatementImpl::Prepare(const std::string& sql) {
    const char* origin = "Statement::Prepare";
    isc_tr_handle* tr = work.Handle(origin);
    isc_db_handle* db = attachment.Handle(origin);
    DiscardCursor();
    prepared = false;
    type = stUnknown;
    StatusVector status;
    if (handle == 0) {
        isc_dsql_allocate_statement(status.Get(), db, &handle);
        status.Check(origin);
    }
    const char items[] = {isc_info_sql_stmt_type, isc_info_sql_select, isc_info_sql_num_variables,
                          isc_info_sql_bind, isc_info_sql_num_variables};
    char answer[64] = {};
    isc_dsql_prepare_m(status.Get(), tr, &handle, PrepareLength(sql, origin), sql.c_str(), Dialect,
                       sizeof items, items, sizeof answer, answer);
    status.Check(origin);
    const PreparedShape shape = ReadShape(answer, sizeof answer);
    DescribeColumns(shape.columns, origin);
    DescribeParameters(shape.parameters, origin);
    type = shape.type;
    prepared = true;
}

// A count the engine did not give (-1) is found out by describing into the
// initial capacity and again when that was too small.
void StatementImpl::DescribeColumns(int count, const char* origin) {
    columns.Resize(SqlDescriptorArea::Capacity(count));
    if (count != 0) DescribeInto(columns, isc_dsql_describe, origin);
    columns.AllocateBuffers();
    columnNames.clear();
    columnAliases.clear();
    columnNumbers.clear();
    namesFound.assign(static_cast<std::size_t>(columns.Count()), std::string());
    lastFound = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const XSQLVAR& var = columns.Var(i);
        columnNames.emplace_back(var.sqlname, var.sqlname_length);
        columnAliases.emplace_back(var.aliasname, var.aliasname_length);
    }
}

void StatementImpl::DescribeParameters(int count, const char* origin) {
    parameters.Resize(SqlDescriptorArea::Capacity(count));
    if (count != 0) DescribeInto(parameters, isc_dsql_describe_bind, origin);
    parameters.AllocateBuffers();
    parameterSet.assign(parameters.Count(), false);
    parametersUnset = parameterSet.size();
    describedParameters.clear();
    for (int i = 0; i < parameters.Count(); ++i) {
        const XSQLVAR& var = parameters.Var(i);
        describedParameters.push_back(
            {static_cast<short>(var.sqltype & ~1), var.sqlsubtype, var.sqllen, var.sqlscale});
    }
}

void StatementImpl::DescribeInto(SqlDescriptorArea& area, DescribeFunction describe,
                                 const char* origin) {
    StatusVector status;
    describe(status.Get(), &handle, Dialect, area.Get());
    status.Check(origin);
    if (area.TooSmall()) {
        area.Resize(area.Count());
        describe(status.Get(), &handle, Dialect, area.Get());
        status.Check(origin);
    }
}

// The answer is a sequence of items, each a tag, a two-byte length and the
// value; the counts come inside the select (columns) and bind (parameters)
// groups, whose tags carry no length.
StatementImpl::PreparedShape StatementImpl::ReadShape(const char* answer, std::size_t size) {
    PreparedShape shape;
    int* count = nullptr;
    for (std::size_t at = 0; at < size && answer[at] != isc_info_end;) {
        const char item = answer[at++];
        if (item == isc_info_sql_select || item == isc_info_sql_bind) {
            count = item == isc_info_sql_select ? &shape.columns : &shape.parameters;
            continue;
        }
        if (item == isc_info_truncated || at + 2 > size) break;
        const auto length = static_cast<short>(isc_vax_integer(answer + at, 2));
        at += 2;
        if (length < 0 || at + static_cast<std::size_t>(length) > size) break;
        const ISC_LONG value = isc_vax_integer(answer + at, length);
        at += static_cast<std::size_t>(length);
        if (item == isc_info_sql_stmt_type) shape.type = StatementTypeFromInfo(value);
        if (item == isc_info_sql_num_variables && count != nullptr) *count = value;
    }
    return shape;
}

void StatementImpl::Execute(const std::string& sql) {
    Prepare(sql);
    Execute();
}

void StatementImpl::Execute() {
    const char* origin = "Statement::Execute";
    RequirePrepared(origin);
    isc_tr_handle* tr = work.Handle(origin);
    if (type == stUnsupported)
        throw LogicException(origin, "Statements of this kind are not supported by this interface");
    RequireAllParametersSet();
    DiscardCursor();
    XSQLDA* input = parameters.Count() > 0 ? parameters.Get() : nullptr;
    StatusVector status;
    if (type == stExecProcedure && columns.Count() > 0) {
        // The single output row comes back with the call itself.
        isc_dsql_execute2(status.Get(), tr, &handle, Dialect, input, columns.Get());
        status.Check(origin);
        hasRow = true;
        return;
    }
    isc_dsql_execute(status.Get(), tr, &handle, Dialect, input);
    status.Check(origin);
    cursorOpen = IsCursorType(type);
}

bool StatementImpl::Fetch() {
    const char* origin = "Statement::Fetch";
    if (!cursorOpen) throw LogicException(origin, "No open cursor: execute a SELECT first");
    if (pastEnd) throw LogicException(origin, "Fetch after the end of the rows");
    hasRow = false;
    StatusVector status;
    const ISC_STATUS result = isc_dsql_fetch(status.Get(), &handle, Dialect, columns.Get());
    if (result == 100) {
        pastEnd = true;
        return false;
    }
    status.Check(origin);
    hasRow = true;
    return true;
}

void StatementImpl::Close() {
    StatusVector status;
    Release(status);
    status.Check("Statement::Close");
}

void StatementImpl::DiscardCursor() noexcept {
    // Before a new prepare or execute: the cursor goes whatever state the
    // engine left it in (a failed fetch may have closed it already).
    if (cursorOpen) {
        StatusVector status;
        isc_dsql_free_statement(status.Get(), &handle, DSQL_close);
    }
    cursorOpen = pastEnd = hasRow = false;
}

void StatementImpl::RefuseUnprepared(const char* origin) {
    throw LogicException(origin, "No statement has been prepared");
}

// Every execution asks: the count answers it, and the first parameter never
// set is looked for only when some is missing.
void StatementImpl::RequireAllParametersSet() const {
    if (parametersUnset == 0) return;
    for (std::size_t i = 0; i < parameterSet.size(); ++i) {
        if (!parameterSet[i])
            throw LogicException("Statement::Execute",
                                 "Parameter " + std::to_string(i + 1) + " has not been set");
    }
}

Statement StatementFactory(const Database& database, const Transaction& transaction) {
    return std::make_shared<StatementImpl>(database, transaction);
}

}  // namespace IBPP

#include "fbclient/statement.h"

#include <utility>

#include "fbclient/database.h"
#include "fbclient/transaction.h"

namespace IBPP {

namespace {

constexpr unsigned short Dialect = SQL_DIALECT_V6;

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
    columns.Resize(SqlDescriptorArea::InitialCapacity);
    isc_dsql_prepare(status.Get(), tr, &handle, 0, sql.c_str(), Dialect, columns.Get());
    status.Check(origin);
    Describe(origin);
    type = QueryType(origin);
    prepared = true;
}

void StatementImpl::Describe(const char* origin) {
    StatusVector status;
    if (columns.TooSmall()) {
        columns.Resize(columns.Count());
        isc_dsql_describe(status.Get(), &handle, Dialect, columns.Get());
        status.Check(origin);
    }
    columns.AllocateBuffers();
    columnNames.clear();
    columnAliases.clear();
    for (int i = 0; i < columns.Count(); ++i) {
        const XSQLVAR& var = columns.Var(i);
        columnNames.emplace_back(var.sqlname, var.sqlname_length);
        columnAliases.emplace_back(var.aliasname, var.aliasname_length);
    }

    parameters.Resize(SqlDescriptorArea::InitialCapacity);
    isc_dsql_describe_bind(status.Get(), &handle, Dialect, parameters.Get());
    status.Check(origin);
    if (parameters.TooSmall()) {
        parameters.Resize(parameters.Count());
        isc_dsql_describe_bind(status.Get(), &handle, Dialect, parameters.Get());
        status.Check(origin);
    }
    parameters.AllocateBuffers();
    parameterSet.assign(parameters.Count(), false);
}

STT StatementImpl::QueryType(const char* origin) {
    const char item = isc_info_sql_stmt_type;
    char answer[16] = {};
    StatusVector status;
    isc_dsql_sql_info(status.Get(), &handle, 1, &item, sizeof answer, answer);
    status.Check(origin);
    if (answer[0] != isc_info_sql_stmt_type) return stUnknown;
    const auto length = static_cast<short>(isc_vax_integer(answer + 1, 2));
    return StatementTypeFromInfo(isc_vax_integer(answer + 3, length));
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

void StatementImpl::RequirePrepared(const char* origin) const {
    if (!prepared) throw LogicException(origin, "No statement has been prepared");
}

void StatementImpl::RequireAllParametersSet() const {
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

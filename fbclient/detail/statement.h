// The statement object: one DSQL statement of a database, run in one
// transaction. Its members are defined in three files: statement.cpp (prepare,
// execute, fetch), statement_parameters.cpp (Set) and statement_columns.cpp
// (column description and Get).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "fbclient/detail/listeners.h"
#include "fbclient/detail/sql_descriptor_area.h"
#include "fbclient/detail/status.h"
#include "fbclient/ibpp.h"

namespace IBPP {

class DatabaseImpl;
class TransactionImpl;

class StatementImpl : public IStatement, private DetachListener, private TransactionEndListener {
public:
    StatementImpl(Database database, Transaction transaction);
    ~StatementImpl() override;
    StatementImpl(const StatementImpl&) = delete;
    StatementImpl& operator=(const StatementImpl&) = delete;

    void Prepare(const std::string& sql) override;
    void Execute(const std::string& sql) override;
    void Execute() override;
    bool Fetch() override;
    // Releases the engine statement with its cursor and its description: the
    // object must be prepared again before the next Execute. Closing a
    // statement that holds nothing does nothing.
    void Close() override;
    STT Type() const override { return type; }

    int Parameters() const override;
    void SetNull(int param) override;
    void Set(int param, const std::string& value) override;
    void Set(int param, const std::string& value, int characterSet) override;
    void Set(int param, int16_t value) override;
    void Set(int param, int32_t value) override;
    void Set(int param, int64_t value) override;
    void Set(int param, float value) override;
    void Set(int param, double value) override;
    void Set(int param, const Timestamp& value) override;
    void Set(int param, const EngineTimestamp& value) override;
    void Set(int param, const Blob& value) override;

    int Columns() const override;
    const char* ColumnName(int column) const override;
    const char* ColumnAlias(int column) const override;
    int ColumnNum(const std::string& name) const override;
    SDT ColumnType(int column) const override;
    int ColumnSubtype(int column) const override;
    int ColumnSize(int column) const override;
    bool IsNull(int column) const override;
    bool Get(int column, std::string& value) const override;
    bool Get(int column, int16_t& value) const override;
    bool Get(int column, int32_t& value) const override;
    bool Get(int column, int64_t& value) const override;
    bool Get(int column, float& value) const override;
    bool Get(int column, double& value) const override;
    bool Get(int column, Timestamp& value) const override;
    bool Get(int column, EngineTimestamp& value) const override;
    bool Get(int column, Blob& value) const override;

private:
    void BeforeDetach() override;
    void AfterTransactionEnd() noexcept override;

    // Each parameter's type and sub-type as the engine described it: a bound
    // value replaces them in the descriptor, and a statement executed again
    // takes values of other kinds.
    struct DescribedType {
        short sqlType;
        short subType;
        short length;
        short scale;
    };

    // What an information request tells of a prepared statement; -1 for a
    // count it did not give.
    struct PreparedShape {
        STT type = stUnknown;
        int columns = -1;
        int parameters = -1;
    };
    using DescribeFunction = decltype(&::isc_dsql_describe);  // or isc_dsql_describe_bind

    static PreparedShape ReadShape(const char* answer, std::size_t size);
    void DescribeColumns(int count, const char* origin);
    void DescribeParameters(int count, const char* origin);
    void DescribeInto(SqlDescriptorArea& area, DescribeFunction describe, const char* origin);
    // Inline: every column read and every parameter bound asks it.
    void RequirePrepared(const char* origin) const {
        if (!prepared) RefuseUnprepared(origin);
    }
    [[noreturn]] static void RefuseUnprepared(const char* origin);
    void RequireAllParametersSet() const;
    void MarkParameterSet(int param) {
        if (parameterSet[param - 1]) return;
        parameterSet[param - 1] = true;
        --parametersUnset;
    }
    // Frees the engine statement and its cursor; the status tells whether the
    // engine agreed.
    void Release(StatusVector& status) noexcept;
    void DiscardCursor() noexcept;

    // Binds param (1-based) as a value of the given engine type, scale 0,
    // copying size bytes from data.
    void Bind(int param, short sqlType, short subType, const void* data, std::size_t size);
    // A text in the described form of a text parameter of its character set:
    // a VARYING of the described length, so that a statement executed again
    // gets values of the same form every time. False when it is not that.
    bool BindAsDescribedText(int param, const std::string& value, int characterSet);
    // An integer in the described type of an integer parameter of scale 0
    // that holds it. False when it is not that.
    bool BindAsDescribedInteger(int param, int64_t value);
    XSQLVAR& Parameter(int param, const char* origin);
    const DescribedType& DescribedParameter(int param, const char* origin);
    // The column (1-based) of the current row; LogicException when there is
    // no such column or no current row.
    const XSQLVAR& RowValue(int column, const char* origin) const;
    const XSQLVAR& Column(int column, const char* origin) const;
    bool GetInteger(int column, int64_t& value, int64_t lowest, int64_t highest,
                    const char* targetName) const;
    // ColumnNum by the names and aliases of the description.
    int LookUpColumn(const std::string& name, const char* origin) const;
    [[noreturn]] void ThrowTypeMismatch(int column, const char* origin,
                                        const char* targetName) const;

    Database database;
    Transaction transaction;
    DatabaseImpl& attachment;
    TransactionImpl& work;
    isc_stmt_handle handle = 0;
    SqlDescriptorArea columns;
    SqlDescriptorArea parameters;
    std::vector<bool> parameterSet;
    std::size_t parametersUnset = 0;  // of parameterSet, since the Prepare
    std::vector<DescribedType> describedParameters;
    std::vector<std::string> columnNames;
    std::vector<std::string> columnAliases;
    // ColumnNum's answers for the current description: a caller reading a
    // row field by field asks for the same names again on every row.
    mutable std::unordered_map<std::string, int> columnNumbers;
    // Such a caller asks in the order of the columns: the name that found
    // each column, and the column found last, let the next question be
    // answered by one comparison, without hashing the name.
    mutable std::vector<std::string> namesFound;
    mutable std::size_t lastFound = 0;
    STT type = stUnknown;
    bool prepared = false;
    bool cursorOpen = false;
    bool pastEnd = false;  // the open cursor has delivered its last row
    bool hasRow = false;   // a row is in the column buffers
};

}  // namespace IBPP

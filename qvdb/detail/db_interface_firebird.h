// The statement interface on Firebird: runs a recordset's SELECT in a
// transaction chosen by the recordset kind, fetches one row at a time,
// converts column values into Variants, and writes rows back through
// generated INSERT, UPDATE and DELETE statements (write_back.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fbclient/ibpp.h"
#include "qvdb/detail/connection_state.h"
#include "qvdb/detail/db_interface_base.h"
#include "qvdb/detail/prepared_inserts.h"
#include "qvdb/detail/statement_transaction.h"
#include "qvdb/statement_observer.h"

namespace QVDB {

// The interface may outlive its connection. Close and the answers about what
// it already holds need no connection; Open, a fetch, a blob read and a
// write-back fail then with std::logic_error, leaving the interface as it was.
class DbInterfaceFirebird : public DbInterfaceBase {
public:
    explicit DbInterfaceFirebird(std::weak_ptr<ConnectionState> connection);
    ~DbInterfaceFirebird() override;

    void Open(RecordsetType kind, const std::string& sql, const ParametersPtr& parameters,
              const std::string& tableName, const std::string& primaryKeyName) override;
    void Close() override;
    bool MoveNext() override;
    Variant& FieldAt(int index) override;
    void ReadFieldAt(int index, Variant& target) override;
    int ColumnIndex(const std::string& name) override;
    std::optional<TextCapacity> ColumnTextCapacity(const std::string& name) override;
    bool IsEOF() override;
    bool IsBOF() override;
    bool IsOpened() override;
    int ColumnCount() override;
    void ReadRow(Variant* row) override;
    std::string BuildInsertStatement(Variant* row) override;
    std::string BuildUpdateStatement(Variant* row) override;
    void InsertRow(Variant* row) override;
    void UpdateRow(Variant* row) override;
    void DeleteRow(Variant* row) override;
    void CheckColumnValue(const std::string& name, const Variant& value) override;

private:
    // The values of a statement's "?" markers, in their order: blobs, and
    // texts too long for a literal.
    using ParameterValues = std::vector<Variant>;

    // The connection's state; std::logic_error when the connection is gone.
    std::shared_ptr<ConnectionState> Connection() const;
    void CheckConnection() const;
    void ChooseTransaction(RecordsetType kind, const ConnectionState& state);
    void RunQuery(const std::string& sql, const ParametersPtr& parameters);
    void FindKeyColumn(const std::string& tableName, const std::string& primaryKeyName);
    const IBPP::Statement& CurrentStatement() const;
    IBPP::SDT ColumnTypeOf(const IBPP::IStatement& current, int column);
    void ReadColumn(Variant& target, int column);
    void ReadBlob(Variant& target, int column);
    // A write-back statement and the values of its "?" markers, in order.
    struct WriteStatement {
        std::string sql;
        ParameterValues parameters;
    };
    WriteStatement ComposeUpdate(Variant* row);
    // The literal of a value for the column at 0-based index, or a "?" marker
    // whose value joins the parameters (write_back.cpp).
    std::string ColumnLiteral(int index, const Variant& value, ParameterValues& parameters);

    const char* ColumnName(int index) const;  // own name of the column at 0-based index
    const Variant& KeyValue(const Variant* row);
    // What an INSERT needs to know of a column of the result.
    struct InsertColumn {
        enum class Text { None, AttachmentSet, Bytes };  // CHAR or VARCHAR, and its set
        bool leftOutWhenNull = true;
        bool floatingPoint = false;
        Text text = Text::None;
    };
    void ReleaseInserts();
    void LoadInsertColumns(const ConnectionState& state, const IBPP::Transaction& transaction);
    InsertMarker MarkerFor(int index, const Variant& value) const;
    void ComputeShape(const Variant* row, std::string& shape);
    PreparedInserts::Insert ComposeInsert(const std::string& shape) const;
    bool AllNull(const Variant* row);
    bool IsFloatingPoint(int index) const;
    static void BindMarker(IBPP::IStatement& statement, int marker, InsertMarker kind,
                           bool floatingPointColumn, const Variant& value,
                           const IBPP::Database& database,
                           const IBPP::Transaction& writeTransaction);
    static void BindReal(IBPP::IStatement& statement, int marker, const Variant& value,
                         bool floatingPointColumn);

    void ExecuteWrite(const std::string& sql, const ParameterValues& parameterValues);
    static void BindParameter(IBPP::IStatement& statement, int marker, const Variant& value,
                              const IBPP::Database& database,
                              const IBPP::Transaction& writeTransaction);
    static IBPP::Blob WriteBlob(const IBPP::Database& database,
                                const IBPP::Transaction& writeTransaction,
                                const std::string& bytes);

    // Blobs are read and written in pieces of this many bytes.
    static constexpr uint32_t BlobPieceSize = 8192;
    // The longest text the client interface binds as text.
    static constexpr std::size_t MaxTextParameterBytes = 32767;

    // Of the open result set: the connection's explicit transaction, or one of
    // the interface's own, which Close commits.
    StatementTransaction transaction;
    IBPP::Statement statement;
    std::weak_ptr<ConnectionState> connection;
    bool atEOF = true;
    bool atBOF = true;
    Variant valueBuffer;
    // Of the open result's columns, each known from its first read; Close
    // forgets them.
    std::vector<std::optional<IBPP::SDT>> columnTypes;
    std::string tableName;
    std::string primaryKeyName;
    int primaryKeyColumn = 0;  // 1-based
    // Of the table written: filled by the first write after Open, released
    // by Close and the next Open.
    std::vector<InsertColumn> insertColumns;
    PreparedInserts inserts;
    std::string insertShape;  // the last row's, kept for its memory
    bool opened = false;
};

}  // namespace QVDB

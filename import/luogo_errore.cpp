#include "import/luogo_errore.h"

#include <utility>

namespace QVImport {

ErrorLocation TableLocation(Archive archive, const std::string& table, StatementKind statement) {
    ErrorLocation where;
    where.archive = archive;
    where.table = table;
    where.statement = statement;
    return where;
}

ImportError::ImportError(const std::exception& cause, ErrorLocation where)
    : std::runtime_error(cause.what()), where(std::move(where)) {}

void ImportError::AddContext(const ErrorLocation& outer) {
    if (where.archive == Archive::Unknown) where.archive = outer.archive;
    if (where.table.empty()) where.table = outer.table;
    if (where.column.empty()) where.column = outer.column;
    if (where.statement == StatementKind::Unknown) where.statement = outer.statement;
    if (where.keyColumn.empty()) {
        where.keyColumn = outer.keyColumn;
        where.keyValue = outer.keyValue;
    }
}

wxString ArchiveName(Archive archive) {
    switch (archive) {
        case Archive::Unknown:
            break;
        case Archive::Olmero:
            return "Olmero";
        case Archive::Varesko:
            return "Varesko";
    }
    return wxString();
}

wxString StatementName(StatementKind statement) {
    switch (statement) {
        case StatementKind::Unknown:
            break;
        case StatementKind::Insert:
            return "INSERT";
        case StatementKind::Update:
            return "UPDATE";
        case StatementKind::GeneratorRestart:
            return "riavvio del generatore";
        case StatementKind::CleanUp:
            return "pulizia iniziale";
        case StatementKind::Commit:
            return "conferma delle modifiche (COMMIT)";
    }
    return wxString();
}

wxString DescribeLocation(const ErrorLocation& where) {
    wxString text;
    const auto addLine = [&text](const char* label, const wxString& value) {
        if (value.empty()) return;
        if (!text.empty()) text += "\n";
        text << label << ": " << value;
    };
    addLine("Archivio", ArchiveName(where.archive));
    addLine("Tabella", where.table);
    if (!where.keyColumn.empty())
        addLine("Riga", wxString(where.keyColumn) + " = " + where.keyValue);
    addLine("Colonna", where.column);
    addLine("Istruzione", StatementName(where.statement));
    return text;
}

}  // namespace QVImport

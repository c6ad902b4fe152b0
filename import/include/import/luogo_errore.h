// Where in the run an error happened: the archive, the table, the row, the
// column and the statement. The place is added to an error as it travels up
// from where it was raised, each level adding what it knows, and it is told
// to the user together with the error's own text.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include <wx/string.h>

namespace QVImport {

enum class Archive { Unknown, Olmero, Varesko };

// The statement of the run that the destination refused.
enum class StatementKind { Unknown, Insert, Update, GeneratorRestart, CleanUp, Commit };

// What is not known stays empty.
struct ErrorLocation {
    Archive archive = Archive::Unknown;
    std::string table;
    std::string column;
    StatementKind statement = StatementKind::Unknown;
    std::string keyColumn;  // the row, by its key column
    wxString keyValue;      // and the key's value as read, described
};

// The place of an error that concerns a whole table.
ErrorLocation TableLocation(Archive archive, const std::string& table,
                            StatementKind statement = StatementKind::Unknown);

// An error of the run with the place where it happened. what() is the
// error's own text, unchanged; the error itself is the nested exception, so
// that it is still reported as what it is (a connection failure worded as
// such).
class ImportError : public std::runtime_error, public std::nested_exception {
public:
    // Made in a handler: the exception being handled becomes the nested one.
    ImportError(const std::exception& cause, ErrorLocation where);

    const ErrorLocation& Where() const noexcept { return where; }
    // Fills in the parts of the place that were not known where the error
    // was raised.
    void AddContext(const ErrorLocation& outer);

private:
    ErrorLocation where;
};

// Runs action. An error leaving it is told where it happened: an ImportError
// raised deeper gets what it lacks of the place, any other standard
// exception becomes an ImportError around it. locate makes the place and is
// called only on failure, so the way through costs nothing.
template <typename Locate, typename Action>
auto WithLocation(Locate&& locate, Action&& action) -> decltype(action()) {
    try {
        return action();
    } catch (ImportError& error) {
        error.AddContext(locate());
        throw;
    } catch (const std::exception& error) {
        throw ImportError(error, locate());
    }
}

// The place in Italian, one part a line ("Archivio: Olmero", "Tabella: ...",
// "Riga: ID = 3", "Colonna: ...", "Istruzione: INSERT"); empty when nothing
// is known.
wxString DescribeLocation(const ErrorLocation& where);

// "Olmero", "Varesko"; empty for Archive::Unknown.
wxString ArchiveName(Archive archive);
// "INSERT", "UPDATE", "riavvio del generatore", ...; empty for Unknown.
wxString StatementName(StatementKind statement);

}  // namespace QVImport

// What an error that stops the run means to the person who has to act: one
// Italian paragraph, shown before the technical description, for the errors
// that real migrations meet. The kind is decided by the engine's codes and by
// the program's own error kinds, never by the wording of a message.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <exception>
#include <vector>

#include "qvdb/errors.h"

namespace QVImport {
struct LuogoErrore;
}

enum class GenereErrore {
    Altro,                   // no paragraph: the technical description alone
    ArchivioInUso,           // another program holds the archive
    ArchivioNonDisponibile,  // no engine opens the archive (on a network share, or none here)
    ArchivioDanneggiato,     // the engine finds the file damaged or too short
    OggettoMancante,         // a table, column or generator the import needs
    LibreriaNonCaricata,     // the Firebird client library cannot be loaded
    LibreriaAltriBit,        // the client library found is of the other word size
    AccessoRifiutato,        // user or password refused
    StrutturaNonSupportata,  // the file's on-disk structure is of another engine
    DiscoPieno,
    FileNonScrivibile,
};

// What the database layer and the client interface tell of an error, as
// CDataErrorException and IBPP::SQLException carry it: the engine's codes,
// the operating system's error number, the program's own kind.
struct CodiciErrore {
    std::vector<int32_t> motore;
    int32_t sistema = 0;
    ClientFailure cliente = ClientFailure::None;
};

// The kind of a database error; luogo says where it happened (a permission
// refused while an archive is opened concerns its file).
GenereErrore GenereDi(const CodiciErrore& codici, const QVImport::LuogoErrore& luogo);

// The paragraph for an error, as the reporters receive it (an error of the
// import run carries the archive and the place); empty when the error is of
// no kind named above.
wxString SpiegazioneErrore(const std::exception& errore);

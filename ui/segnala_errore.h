// Reporting of the exceptions that leave the program's event handlers: each
// reporter composes a description, shows it in the error window and ends the
// process.
#pragma once

#include <wx/string.h>

#include <exception>

class CDataErrorException;

// A failure of the database layer; a connection failure is worded as such.
[[noreturn]] void SegnalaErroreDati(const CDataErrorException& errore);

// Any other standard exception, shown with its own text.
[[noreturn]] void SegnalaEccezioneStd(const std::exception& errore);

// Shows the error window and, once it is closed however, ends the process
// with exit status 3 through the C library's normal exit: nothing is
// committed, closed or destroyed first.
[[noreturn]] void MostraFinestraErrore(const wxString& testo);

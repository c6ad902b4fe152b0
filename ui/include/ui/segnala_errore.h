// Reporting of the exceptions that leave the program's event handlers: each
// reporter composes a description, shows it in the error window and ends the
// process.
#pragma once

#include <wx/string.h>

#include <exception>

class CDataErrorException;

// A failure of the database layer; a connection failure is worded as such.
[[noreturn]] void SegnalaErroreDati(const CDataErrorException& errore);

// Any other standard exception, shown with its own text. An error of the
// import run is followed by the place where it happened; the values and
// rows an import run refused are listed, the first few hundred in the
// window and all of them in what "Copia" copies.
[[noreturn]] void SegnalaEccezioneStd(const std::exception& errore);

// The description of an exception as the reporters show it: for the errors
// a user can act on, a paragraph that says what happened and what to do
// (ui/detail/spiegazione_errore.h); then the error's own text, an archive's
// file named by the user's path, and the place where it happened.
wxString DescrizioneErrore(const std::exception& errore);

// Shows the error window and, once it is closed however, ends the process
// with exit status 3 through the C library's normal exit: nothing is
// committed, closed or destroyed first. testoCompleto, when given, is what
// "Copia" copies in place of the text shown, of which it is the whole.
[[noreturn]] void MostraFinestraErrore(const wxString& testo,
                                       const wxString& testoCompleto = wxString());

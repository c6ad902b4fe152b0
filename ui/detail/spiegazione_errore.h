// What an error that stops the run means to the person who has to act: one
// Italian paragraph, shown before the technical description, for the errors
// that real migrations meet. It is chosen by the kind the database layer
// read from the error, never by the wording of a message.
#pragma once

#include <wx/string.h>

#include <exception>

// The paragraph for an error as the reporters receive it (an error of the
// import run carries the archive and the place, and the database layer's
// error inside it); empty when the error is of no kind that has one.
wxString SpiegazioneErrore(const std::exception& errore);

// A value read from an archive as a user reads it in an error message.
#pragma once

#include <cstddef>

#include <wx/string.h>

#include "qvdb/variant.h"

namespace QVImport {

// The longest text shown whole; a longer one is cut and its length told.
constexpr std::size_t LunghezzaMassimaMostrata = 60;

// NULL; a text between apostrophes, its line breaks and tabs shown as \n,
// \r and \t, its bytes decoded as UTF-8 when they are UTF-8 and as
// Windows-1252 otherwise, and cut when longer than LunghezzaMassimaMostrata
// ('abc...' (75 caratteri)); numbers in decimal with a point; a timestamp
// as 2024-03-05 07:08:09 (with .0012 when it has ten-thousandths); a blob
// by its size; "?" for a value it cannot read.
wxString DescriviValore(const QVDB::Variant& valore);

// The bytes of a text as the user reads them: UTF-8 when they are,
// Windows-1252 otherwise (Latin-1 for the bytes Windows-1252 leaves
// undefined).
wxString DecodificaTesto(const std::string& byte);

}  // namespace QVImport

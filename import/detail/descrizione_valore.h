// A value read from an archive as a user reads it in an error message.
#pragma once

#include <cstddef>

#include <wx/string.h>

#include "qvdb/variant.h"

namespace QVImport {

// The longest text shown whole; a longer one is cut and its length told.
constexpr std::size_t LunghezzaMassimaMostrata = 60;

// NULL; a text between apostrophes, its control characters shown escaped
// (CaratteriVisibili), its bytes decoded by DecodificaTesto, and cut when longer than
// LunghezzaMassimaMostrata
// ('abc...' (75 caratteri)); numbers in decimal with a point; a timestamp
// as 2024-03-05 07:08:09 (with .0012 when it has ten-thousandths); a blob
// by its size; "?" for a value it cannot read.
wxString DescriviValore(const QVDB::Variant& valore);

// The bytes of a text as the user reads them: UTF-8 when they are, otherwise
// the characters the import writes for them (Windows-1252, with the five
// bytes it leaves undefined as the control characters of the same number).
wxString DecodificaTesto(const std::string& byte);

// The text with its control characters made visible and harmless: \n, \r,
// \t, \0, and \xHH for the others (C0, DEL and C1).
wxString CaratteriVisibili(const wxString& testo);

}  // namespace QVImport

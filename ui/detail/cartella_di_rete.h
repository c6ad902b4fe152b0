// Archives in a network folder named by its address (\\server\share\...).
//
// On Windows the Firebird client library reads a database name that begins
// with \\server\ as the address of a Firebird server to reach over named
// pipes, not as a file: such a folder would send the program looking for a
// server. It is refused before any connection, with a message that says what
// to do. Elsewhere the system reads no folder name as a server's: a leading
// "//" is the root folder there.
#pragma once

#include <wx/string.h>

// True when the folder text names a network folder by its address: on
// Windows, two separators at the start (\\server\share, //server/share, and
// the \\?\ and \\.\ forms).
bool CartellaDiRete(const wxString& cartella);

// The message for a product's archive folder that CartellaDiRete refuses.
wxString MessaggioCartellaDiRete(const wxString& prodotto);

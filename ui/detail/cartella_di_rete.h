// Archives in a network folder, named by its address (\\server\share\...) or
// through a drive letter mapped to it.
//
// Firebird opens no database file on a network share: on Windows its client
// library reads a name that begins with \\server\ as the address of a
// Firebird server to reach over named pipes, and the engine turns a mapped
// drive letter back into its \\server\share form and refuses the file there
// ("unavailable database"; firebird.conf's RemoteFileOpenAbility is 0 by
// default). Such a folder is refused before any connection, with a message
// that says what to do. Elsewhere the system reads no folder name as a
// server's: a leading "//" is the root folder there, and the check finds
// nothing.
#pragma once

#include <wx/string.h>

// True when the folder lies on a network share: on Windows, a text that
// begins with two separators (\\server\share, //server/share, and the long
// and device forms that begin the same way), or a folder whose full path (a
// relative one taken from the working directory) is on a drive that the
// system reports as a network drive.
bool CartellaDiRete(const wxString& cartella);

// The message for a product's archive folder that CartellaDiRete refuses.
wxString MessaggioCartellaDiRete(const wxString& prodotto);

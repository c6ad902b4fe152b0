// New database files made with the engine's own tools (isql-fb and gfix of
// firebird3.0-utils), run directly, without a shell.
#pragma once

#include <string>

namespace campione {

// Creates the database file (character set NONE, owner `utente`) and runs
// the SQL script in it. The file must not exist. It is left with synchronous
// writes off, for the rows that follow: switch them on when done. Throws
// std::runtime_error.
void CreaArchivio(const std::string& percorso, const std::string& script,
                  const std::string& utente);

// Switches the engine's synchronous page writes on or off for the file.
void ScrittureForzate(const std::string& percorso, bool attive, const std::string& utente);

}  // namespace campione

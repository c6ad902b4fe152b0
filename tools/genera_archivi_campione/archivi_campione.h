// The two sample archives, each made in one call: an Olmero filled at chosen
// counts and a Varesko as a new installation leaves it. Both end with
// synchronous writes on, as the engine keeps a real archive.
#pragma once

#include <string>

#include "tools/genera_archivi_campione/quantita.h"

namespace campione {

// The file must not exist. Throws std::runtime_error or the client
// library's exceptions.
void CreaOlmeroCampione(const std::string& percorso, const Quantita& quantita,
                        const std::string& utente, const std::string& password);
void CreaNuovoVaresko(const std::string& percorso, const std::string& utente);

}  // namespace campione

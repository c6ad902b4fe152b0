/*
 * Builds each archive with CreaArchivio first, which leaves synchronous writes off so that rows go
 * in without waiting for the disk, and with ScrittureForzate last, once the rows are in.
 */
#include "tools/genera_archivi_campione/archivi_campione.h"

#include "tools/genera_archivi_campione/creazione_archivio.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"
#include "tools/genera_archivi_campione/schema_text.h"

namespace campione {

void CreaOlmeroCampione(const std::string& percorso, const Quantita& quantita,
                        const std::string& utente, const std::string& password) {
    CreaArchivio(percorso, SchemaOlmero, utente);
    RiempiOlmero(percorso, quantita, utente, password);
    ScrittureForzate(percorso, true, utente);
}

void CreaNuovoVaresko(const std::string& percorso, const std::string& utente) {
    // Both texts run as one script, the schema first.
    CreaArchivio(percorso, std::string(SchemaVaresko) + RigheNuovoVaresko, utente);
    ScrittureForzate(percorso, true, utente);
}

}  // namespace campione

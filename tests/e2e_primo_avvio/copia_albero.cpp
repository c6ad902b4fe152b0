#include "tests/e2e_primo_avvio/copia_albero.h"

#include "tests/e2e_support/programma.h"

namespace {

// A path inside single quotes for the shell.
std::string TraApici(const std::string& testo) {
    std::string risultato = "'";
    for (const char carattere : testo)
        risultato += carattere == '\'' ? "'\\''" : std::string(1, carattere);
    return risultato + "'";
}

}  // namespace

bool CopiaAlbero(const std::string& sorgenti, const std::string& destinazione) {
    // Files deleted but not yet committed are still listed: tar skips them.
    const std::string comando =
        "cd " + TraApici(sorgenti) +
        " && git ls-files -z --cached --others --exclude-standard"
        " | tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null"
        " | tar -xf - -C " +
        TraApici(destinazione);
    return Esegui({"/bin/bash", "-o", "pipefail", "-c", comando}) == 0;
}

/*
 * Lays the environment's user and password over the defaults that the struct starts with, each on
 * its own: with only ISC_USER set, the password stays the default one.
 */
#include "import/impostazioni_importazione.h"

#include <cstdlib>

namespace QVImport {

namespace {

void LeggiVariabile(const char* nome, std::string& impostazione) {
    const char* valore = std::getenv(nome);
    if (valore != nullptr && *valore != '\0') impostazione = valore;
}

}  // namespace

ImpostazioniImportazione ImpostazioniImportazione::DaAmbiente() {
    ImpostazioniImportazione impostazioni;
    LeggiVariabile("ISC_USER", impostazioni.DatabaseUser);
    LeggiVariabile("ISC_PASSWORD", impostazioni.DatabasePassword);
    return impostazioni;
}

}  // namespace QVImport

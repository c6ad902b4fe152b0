#include "import/impostazioni_importazione.h"

#include <cstdlib>

namespace QVImport {

namespace {

void ReadVariable(const char* name, std::string& setting) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') setting = value;
}

}  // namespace

ImpostazioniImportazione ImpostazioniImportazione::DaAmbiente() {
    ImpostazioniImportazione settings;
    ReadVariable("ISC_USER", settings.DatabaseUser);
    ReadVariable("ISC_PASSWORD", settings.DatabasePassword);
    return settings;
}

}  // namespace QVImport

// The settings of an import run: the user and password with which both
// databases are opened. The password is never shown, logged or written.
#pragma once

#include <string>

namespace QVImport {

struct ImpostazioniImportazione {
    std::string DatabaseUser = "QUORVEL";
    std::string DatabasePassword = "lamdo";

    // From the environment variables ISC_USER and ISC_PASSWORD (the engine's
    // own convention); an unset or empty variable keeps the default.
    static ImpostazioniImportazione DaAmbiente();
};

}  // namespace QVImport

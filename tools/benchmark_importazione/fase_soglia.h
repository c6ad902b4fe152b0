// The floor of literal statements: the statements an import executed on its
// destination, with their values written as literals, sent straight to the
// engine through the client library's C interface, each by one
// execute-immediate, all in one transaction committed once: the engine's
// work on the statements the import composed before it bound its values.
#pragma once

#include <string>
#include <vector>

#include "import/impostazioni_importazione.h"
#include "tools/benchmark_importazione/istruzioni_catturate.h"
#include "tools/benchmark_importazione/risultato_fase.h"

namespace benchmark {

// On a fresh destination like the one the import had. The groups are those
// of the import: attaching and starting the transaction count in the first,
// committing and detaching in the last. Throws std::runtime_error when the
// engine refuses anything.
RisultatoFase MisuraSoglia(const std::vector<Istruzione>& istruzioni, const std::string& varesko,
                           const QVImport::ImpostazioniImportazione& impostazioni);

}  // namespace benchmark

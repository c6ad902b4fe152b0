// The floor: the statements an import executed on its destination, sent
// straight to the engine through the client library's C interface, each by
// one execute-immediate, all in one transaction committed once. Nothing is
// read, converted or composed on the way: what is left is the engine's own
// work on those statements, the time no import of them can beat.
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

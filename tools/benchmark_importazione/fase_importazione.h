// The measured import: the import run's engine on the two archives, as
// "Procedi" starts it, with the time of each table and the memory of the
// process.
#pragma once

#include <string>

#include "import/impostazioni_importazione.h"
#include "tools/benchmark_importazione/istruzioni_catturate.h"
#include "tools/benchmark_importazione/risultato_fase.h"

namespace benchmark {

// Throws when the run fails or refuses the destination.
RisultatoFase MisuraImportazione(const std::string& olmero, const std::string& varesko,
                                 const QVImport::ImpostazioniImportazione& impostazioni);

// Runs the import once, untimed, and returns the statements it executed on
// the destination.
std::vector<Istruzione> CatturaImportazione(const std::string& olmero, const std::string& varesko,
                                            const QVImport::ImpostazioniImportazione& impostazioni);

}  // namespace benchmark

// The floors of the peers and of the engine. The prepared copy writes the
// rows as database copy tools do: each table read from Olmero through a
// cursor and written by one INSERT with "?" markers, prepared once, executed
// per row with the fetched row bound as its values, in one transaction.
// The engine's own limit is INSERT ... SELECT per table inside one database:
// the Olmero tables are first copied (untimed) under the prefix OLMERO_ into
// the fresh destination, then each destination table is filled by one such
// statement. Both store what the import stores, column by column as
// tabelle_copiate.h reads them; the import's other statements (clean-up,
// generators, the settings row) run as execute-immediate, in their place.
#pragma once

#include <string>
#include <vector>

#include "import/impostazioni_importazione.h"
#include "tools/benchmark_importazione/istruzioni_catturate.h"
#include "tools/benchmark_importazione/risultato_fase.h"

namespace benchmark {

RisultatoFase MisuraCopiaPreparata(const std::vector<Istruzione>& istruzioni,
                                   const std::string& olmero, const std::string& varesko,
                                   const QVImport::ImpostazioniImportazione& impostazioni);
RisultatoFase MisuraInsertSelect(const std::vector<Istruzione>& istruzioni,
                                 const std::string& olmero, const std::string& varesko,
                                 const QVImport::ImpostazioniImportazione& impostazioni);

}  // namespace benchmark

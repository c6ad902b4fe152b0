// The figures of the benchmark: per group and in total the rows, the
// seconds of the import and of the floor with their rows per second and
// ratio (medians over the repetitions), the median of the ratios within
// each repetition, then the peak memory of the import.
#pragma once

#include <ostream>
#include <vector>

#include "tools/benchmark_importazione/risultato_fase.h"

namespace benchmark {

// The repetitions of each phase have the same groups in the same order.
void ScriviRapporto(std::ostream& uscita, const std::vector<RisultatoFase>& importazioni,
                    const std::vector<RisultatoFase>& soglie);

double Mediana(std::vector<double> valori);

}  // namespace benchmark

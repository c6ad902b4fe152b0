// The figures of the benchmark: per group and in total the rows, the
// seconds of the import and of each floor with the import's ratio to it
// (medians over the repetitions), the median of the ratios within each
// repetition, then the peak memory of the import.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/benchmark_importazione/risultato_fase.h"

namespace benchmark {

struct Soglia {
    std::string nome;  // the heading of its column
    std::vector<RisultatoFase> ripetizioni;
};

// The repetitions of each phase have the same groups in the same order.
void ScriviRapporto(std::ostream& uscita, const std::vector<RisultatoFase>& importazioni,
                    const std::vector<Soglia>& soglie);

double Mediana(std::vector<double> valori);

}  // namespace benchmark

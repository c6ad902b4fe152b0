/*
 * Prints the comparison of the import with its floors as a fixed-width table, followed by ratios
 * taken repetition by repetition and by the memory figures. Small functions that pick one number
 * out of a RisultatoFase are passed to the median helpers, so time, CPU and memory share the same
 * path. The first import repetition supplies the group names and row counts, and groups are
 * matched across runs by position alone.
 */
#include "tools/benchmark_importazione/rapporto.h"

#include <algorithm>
#include <functional>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>

namespace benchmark {

namespace {

using Misura = std::function<double(const RisultatoFase&)>;

double MedianaDi(const std::vector<RisultatoFase>& ripetizioni, const Misura& misura) {
    std::vector<double> valori;
    for (const RisultatoFase& ripetizione : ripetizioni) valori.push_back(misura(ripetizione));
    return Mediana(valori);
}

// Each import is measured right before its floor: the ratio within one
// repetition is hardly touched by the machine getting slower or faster
// between repetitions, which moves the two medians apart.
double MedianaDeiRapporti(const std::vector<RisultatoFase>& importazioni,
                          const std::vector<RisultatoFase>& soglie, const Misura& misura) {
    // Pairs by index, up to the shorter list. With imports of 2, 6 and 3 s over floors of 1, 2 and
    // 3 s the ratios are 2, 3 and 1, whose median is 2, while the medians 3 and 2 would give 1.5.
    std::vector<double> rapporti;
    for (std::size_t i = 0; i < importazioni.size() && i < soglie.size(); ++i)
        rapporti.push_back(misura(importazioni[i]) / misura(soglie[i]));
    return Mediana(rapporti);
}

// A stream of its own keeps the fixed notation and precision from sticking to the report's stream.
std::string Numero(double valore, int decimali) {
    std::ostringstream testo;
    testo << std::fixed << std::setprecision(decimali) << valore;
    return testo.str();
}

// The widths 26, 9, 11 and then 12 and 8 per floor are those of the heading in ScriviRapporto;
// change both together or the columns no longer line up. A floor of zero seconds prints "-"
// instead of a division.
void Riga(std::ostream& uscita, const std::string& nome, long righe, double importazione,
          const std::vector<double>& soglie) {
    uscita << std::left << std::setw(26) << nome << std::right << std::setw(9) << righe
           << std::setw(11) << Numero(importazione, 3);
    for (const double soglia : soglie)
        uscita << std::setw(12) << Numero(soglia, 3) << std::setw(8)
               << (soglia > 0 ? Numero(importazione / soglia, 2) : "-");
    uscita << "\n";
}

std::vector<double> MedianeDelleSoglie(const std::vector<Soglia>& soglie, const Misura& misura) {
    std::vector<double> mediane;
    for (const Soglia& soglia : soglie) mediane.push_back(MedianaDi(soglia.ripetizioni, misura));
    return mediane;
}

double MiB(double kb) {
    return kb / 1024;
}

}  // namespace

// Takes a copy because it sorts. An even count averages the two middle values: 3, 1, 2, 10 sorts
// to 1, 2, 3, 10 and gives 2.5. An empty list throws, as it has no middle.
double Mediana(std::vector<double> valori) {
    if (valori.empty()) throw std::invalid_argument("mediana di nessun valore");
    std::sort(valori.begin(), valori.end());
    const std::size_t mezzo = valori.size() / 2;
    return valori.size() % 2 == 1 ? valori[mezzo] : (valori[mezzo - 1] + valori[mezzo]) / 2;
}

void ScriviRapporto(std::ostream& uscita, const std::vector<RisultatoFase>& importazioni,
                    const std::vector<Soglia>& soglie) {
    uscita << std::left << std::setw(26) << "tabella" << std::right << std::setw(9) << "righe"
           << std::setw(11) << "import. s";
    for (const Soglia& soglia : soglie)
        uscita << std::setw(12) << soglia.nome + " s" << std::setw(8) << "rapp.";
    uscita << "\n";
    // Needs at least one import repetition, since front() on an empty vector is undefined.
    const std::vector<Gruppo>& gruppi = importazioni.front().gruppi;
    long righeTotali = 0;
    for (std::size_t i = 0; i < gruppi.size(); ++i) {
        // at(i) throws std::out_of_range if some repetition has fewer groups than the first
        // import, rather than reading past its end.
        const auto secondi = [i](const RisultatoFase& fase) { return fase.gruppi.at(i).secondi; };
        Riga(uscita, gruppi[i].nome, gruppi[i].righe, MedianaDi(importazioni, secondi),
             MedianeDelleSoglie(soglie, secondi));
        righeTotali += gruppi[i].righe;
    }
    // The total is the median of each run's sum, so it need not equal the sum of the column above.
    // Groups timed 1, 2, 3 and 5, 1, 3 over three runs have medians 2 and 3, but the run totals 6,
    // 3, 6 have median 6.
    const auto totale = [](const RisultatoFase& fase) { return fase.SecondiTotali(); };
    Riga(uscita, "totale", righeTotali, MedianaDi(importazioni, totale),
         MedianeDelleSoglie(soglie, totale));
    const auto cpu = [](const RisultatoFase& fase) { return fase.secondiCpu; };
    Riga(uscita, "totale, tempo di CPU", righeTotali, MedianaDi(importazioni, cpu),
         MedianeDelleSoglie(soglie, cpu));
    uscita << "\nRapporto nella stessa ripetizione, mediana:\n";
    for (const Soglia& soglia : soglie)
        uscita << "  " << soglia.nome << ": "
               << Numero(MedianaDeiRapporti(importazioni, soglia.ripetizioni, totale), 3)
               << " (tempo), "
               << Numero(MedianaDeiRapporti(importazioni, soglia.ripetizioni, cpu), 3)
               << " (tempo di CPU)\n";
    for (std::size_t i = 0; i < gruppi.size(); ++i) {
        // Groups below 10000 rows get no line here, which also drops the opening and closing ones,
        // whose row count stays 0. The ratio is against the first floor only, so the order of
        // soglie matters.
        if (gruppi[i].righe < 10000) continue;
        const auto secondi = [i](const RisultatoFase& fase) { return fase.gruppi.at(i).secondi; };
        uscita << "  " << gruppi[i].nome << ", " << soglie.front().nome << ": "
               << Numero(MedianaDeiRapporti(importazioni, soglie.front().ripetizioni, secondi), 3)
               << " (tempo)\n";
    }

    const auto prima = [](const RisultatoFase& fase) { return double(fase.memoria.primaKb); };
    const auto picco = [](const RisultatoFase& fase) { return double(fase.memoria.piccoKb); };
    uscita << "\nMemoria del processo dell'importazione: picco (VmHWM) "
           << Numero(MiB(MedianaDi(importazioni, picco)), 1) << " MiB, prima della corsa "
           << Numero(MiB(MedianaDi(importazioni, prima)), 1) << " MiB\n";
}

}  // namespace benchmark

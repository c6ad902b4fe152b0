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
    std::vector<double> rapporti;
    for (std::size_t i = 0; i < importazioni.size() && i < soglie.size(); ++i)
        rapporti.push_back(misura(importazioni[i]) / misura(soglie[i]));
    return Mediana(rapporti);
}

std::string Numero(double valore, int decimali) {
    std::ostringstream testo;
    testo << std::fixed << std::setprecision(decimali) << valore;
    return testo.str();
}

std::string RighePerSecondo(long righe, double secondi) {
    return righe > 0 && secondi > 0 ? Numero(righe / secondi, 0) : "-";
}

void Riga(std::ostream& uscita, const std::string& nome, long righe, double importazione,
          double soglia) {
    uscita << std::left << std::setw(26) << nome << std::right << std::setw(9) << righe
           << std::setw(12) << Numero(importazione, 3) << std::setw(10)
           << RighePerSecondo(righe, importazione) << std::setw(12) << Numero(soglia, 3)
           << std::setw(10) << RighePerSecondo(righe, soglia) << std::setw(10)
           << (soglia > 0 ? Numero(importazione / soglia, 3) : "-") << "\n";
}

double MiB(double kb) {
    return kb / 1024;
}

}  // namespace

double Mediana(std::vector<double> valori) {
    if (valori.empty()) throw std::invalid_argument("mediana di nessun valore");
    std::sort(valori.begin(), valori.end());
    const std::size_t mezzo = valori.size() / 2;
    return valori.size() % 2 == 1 ? valori[mezzo] : (valori[mezzo - 1] + valori[mezzo]) / 2;
}

void ScriviRapporto(std::ostream& uscita, const std::vector<RisultatoFase>& importazioni,
                    const std::vector<RisultatoFase>& soglie) {
    uscita << std::left << std::setw(26) << "tabella" << std::right << std::setw(9) << "righe"
           << std::setw(12) << "import. s" << std::setw(10) << "righe/s" << std::setw(12)
           << "soglia s" << std::setw(10) << "righe/s" << std::setw(10) << "rapporto"
           << "\n";
    const std::vector<Gruppo>& gruppi = importazioni.front().gruppi;
    long righeTotali = 0;
    for (std::size_t i = 0; i < gruppi.size(); ++i) {
        const auto secondi = [i](const RisultatoFase& fase) { return fase.gruppi.at(i).secondi; };
        Riga(uscita, gruppi[i].nome, gruppi[i].righe, MedianaDi(importazioni, secondi),
             MedianaDi(soglie, secondi));
        righeTotali += gruppi[i].righe;
    }
    const auto totale = [](const RisultatoFase& fase) { return fase.SecondiTotali(); };
    Riga(uscita, "totale", righeTotali, MedianaDi(importazioni, totale), MedianaDi(soglie, totale));
    const auto cpu = [](const RisultatoFase& fase) { return fase.secondiCpu; };
    Riga(uscita, "totale, tempo di CPU", righeTotali, MedianaDi(importazioni, cpu),
         MedianaDi(soglie, cpu));
    uscita << "\nRapporto nella stessa ripetizione, mediana: "
           << Numero(MedianaDeiRapporti(importazioni, soglie, totale), 3) << " (tempo), "
           << Numero(MedianaDeiRapporti(importazioni, soglie, cpu), 3) << " (tempo di CPU)\n";

    const auto prima = [](const RisultatoFase& fase) { return double(fase.memoria.primaKb); };
    const auto picco = [](const RisultatoFase& fase) { return double(fase.memoria.piccoKb); };
    uscita << "\nMemoria del processo dell'importazione: picco (VmHWM) "
           << Numero(MiB(MedianaDi(importazioni, picco)), 1) << " MiB, prima della corsa "
           << Numero(MiB(MedianaDi(importazioni, prima)), 1) << " MiB\n";
}

}  // namespace benchmark

/*
 * Carries a phase's measurements between processes as text and takes the process's own memory and
 * CPU readings. TestoRisultato and LeggiRisultato are two halves of one format: a keyword opens
 * each line, and a change to one side has to be made in the other.
 */
#include "tools/benchmark_importazione/risultato_fase.h"

#include <sys/resource.h>

#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace benchmark {

namespace {

// The colon is part of the comparison, so a field whose name merely begins with campo does not
// match. stol skips the blanks before the number and stops at the unit: "VmRSS:   1234 kB" gives
// 1234.
long CampoStatoKb(const std::string& campo) {
    std::ifstream stato("/proc/self/status");
    std::string riga;
    while (std::getline(stato, riga)) {
        if (riga.compare(0, campo.size() + 1, campo + ":") == 0)
            return std::stol(riga.substr(campo.size() + 1));
    }
    throw std::runtime_error(campo + " non trovato in /proc/self/status");
}

}  // namespace

double RisultatoFase::SecondiTotali() const {
    double totale = 0;
    for (const Gruppo& gruppo : gruppi) totale += gruppo.secondi;
    return totale;
}

// One line per group (rows, seconds, name: the name last, as it may hold
// blanks), then the memory line.
std::string TestoRisultato(const RisultatoFase& risultato) {
    std::ostringstream testo;
    // Writer and reader both fix the classic locale, so that the decimal point and the lack of
    // digit grouping do not depend on the global one.
    testo.imbue(std::locale::classic());
    testo << std::setprecision(9);
    for (const Gruppo& gruppo : risultato.gruppi)
        testo << "gruppo " << gruppo.righe << ' ' << gruppo.secondi << ' ' << gruppo.nome << '\n';
    const Memoria& memoria = risultato.memoria;
    testo << "memoria " << memoria.primaKb << ' ' << memoria.piccoKb << '\n';
    testo << "cpu " << risultato.secondiCpu << '\n';
    return testo.str();
}

RisultatoFase LeggiRisultato(const std::string& testo) {
    // Built before parsing so that every failure below shows the whole text received.
    const std::runtime_error nonValido("risultato del processo figlio non valido:\n" + testo);
    std::istringstream righe(testo);
    righe.imbue(std::locale::classic());
    RisultatoFase risultato;
    bool memoriaLetta = false;
    std::string tipo;
    while (righe >> tipo) {
        if (tipo == "gruppo") {
            Gruppo gruppo;
            // get() consumes the one blank after the seconds, then getline takes the rest of the
            // line: "gruppo 0 1.25 apertura e pulizia" keeps the whole name, blanks included.
            if (!(righe >> gruppo.righe >> gruppo.secondi) || righe.get() != ' ' ||
                !std::getline(righe, gruppo.nome))
                throw nonValido;
            risultato.gruppi.push_back(gruppo);
        } else if (tipo == "memoria") {
            Memoria& memoria = risultato.memoria;
            if (!(righe >> memoria.primaKb >> memoria.piccoKb)) throw nonValido;
            memoriaLetta = true;
        } else if (tipo == "cpu") {
            if (!(righe >> risultato.secondiCpu)) throw nonValido;
        } else {
            throw nonValido;
        }
    }
    // A text cut short before the memory line, or an empty one, is refused here instead of passing
    // for zero measurements.
    if (!memoriaLetta || risultato.gruppi.empty()) throw nonValido;
    return risultato;
}

long ResidenteKb() {
    return CampoStatoKb("VmRSS");
}

long PiccoResidenteKb() {
    return CampoStatoKb("VmHWM");
}

// RUSAGE_SELF counts all threads of this process and none of its children. Microseconds are scaled
// to seconds, so 2 s and 500000 us become 2.5.
double SecondiCpu() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const auto secondi = [](const timeval& tempo) { return tempo.tv_sec + tempo.tv_usec / 1e6; };
    return secondi(uso.ru_utime) + secondi(uso.ru_stime);
}

}  // namespace benchmark

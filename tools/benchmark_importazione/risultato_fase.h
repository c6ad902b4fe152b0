// What a measuring child process reports to the parent: its groups and, for
// the import, its memory. The child writes it on its standard output as
// text lines; the parent reads it back.
#pragma once

#include <string>
#include <vector>

#include "tools/benchmark_importazione/tempi_per_gruppo.h"

namespace benchmark {

// Of the child process alone: VmHWM starts afresh at exec, whereas
// getrusage's ru_maxrss would carry over the peak of the parent that
// started it.
struct Memoria {
    long primaKb = 0;  // resident set right before the run (VmRSS)
    long piccoKb = 0;  // peak resident set of the process (VmHWM)
};

struct RisultatoFase {
    std::vector<Gruppo> gruppi;
    Memoria memoria;  // zero for the floor
    // User and system CPU time of the run: unlike the elapsed time, it does
    // not grow while other processes hold the processors or the disk.
    double secondiCpu = 0;

    double SecondiTotali() const;
};

std::string TestoRisultato(const RisultatoFase& risultato);
// Throws std::runtime_error on a text that TestoRisultato did not write.
RisultatoFase LeggiRisultato(const std::string& testo);

// The process's resident set now (VmRSS) and at its peak so far (VmHWM), in
// kB, from /proc/self/status.
long ResidenteKb();
long PiccoResidenteKb();

// User and system CPU time of the process so far (getrusage).
double SecondiCpu();

}  // namespace benchmark

// The command line of the benchmark.
#pragma once

#include <string>
#include <vector>

#include "tools/genera_archivi_campione/quantita.h"

namespace benchmark {

extern const char* const Uso;

struct Opzioni {
    campione::Quantita quantita = campione::Quantita::Grande();
    int ripetizioni = 3;
    std::string cartella;  // where the scratch folder is made; empty: TMPDIR or /tmp
    bool aiuto = false;    // --help or -h: the usage, and nothing else
    // A measuring child process: its phase and arguments; empty in the parent.
    std::string fase;
    std::vector<std::string> argomentiFase;
};

// --help or -h where an option is expected gives only aiuto. Throws
// std::invalid_argument with the reason.
Opzioni LeggiOpzioni(int argc, char** argv);

}  // namespace benchmark

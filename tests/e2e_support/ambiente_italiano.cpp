/*
 * Compiles an Italian locale once per process and lists the timestamps that a moment within a span
 * can have. The folder is a static built before the map, so the path in LOCPATH stays valid as
 * long as the map does.
 */
#include "tests/e2e_support/ambiente_italiano.h"

#include <stdexcept>

#include "tests/e2e_support/programma.h"
#include "tests/support/scratch_folder.h"

const std::map<std::string, std::string>& AmbienteItaliano() {
    static const testsupport::ScratchFolder cartella;
    static const std::map<std::string, std::string> ambiente = [] {
        if (Esegui({"localedef", "-i", "it_IT", "-f", "UTF-8", cartella.File("it_IT.UTF-8")}) != 0)
            throw std::runtime_error("localedef cannot compile it_IT.UTF-8");
        return std::map<std::string, std::string>{{"LOCPATH", cartella.Path()},
                                                  {"LC_ALL", "it_IT.UTF-8"}};
    }();
    return ambiente;
}

std::set<std::string> MomentiItaliani(std::time_t inizio, std::time_t fine) {
    std::set<std::string> momenti;
    // Both ends count: from 10:00:59 to 10:01:01 gives three texts, and an end before the start
    // gives an empty set. The hour is that of this process's time zone.
    for (std::time_t t = inizio; t <= fine; ++t) {
        char testo[32];
        std::strftime(testo, sizeof testo, "%d/%m/%Y %H:%M:%S", std::localtime(&t));
        momenti.insert(testo);
    }
    return momenti;
}

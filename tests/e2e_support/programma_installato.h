// The program as a user has it installed: a copy in Varesko's folder, beside
// Varesko.exe (a copy, not a link: the program looks beside the file it was
// started from, links resolved), started with a home folder whose settings
// propose the two archive folders.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "tests/e2e_support/programma.h"
#include "tests/support/scratch_folder.h"

class ProgrammaInstallato {
public:
    ProgrammaInstallato();

    // Starts the program from its folder, with a new home folder whose
    // settings of Olmero and Varesko hold the two folders, and the test's
    // environment changed by the given variables.
    std::unique_ptr<Programma> Avvia(const std::string& cartellaOlmero,
                                     const std::string& cartellaVaresko,
                                     const std::map<std::string, std::string>& ambiente = {});

private:
    testsupport::ScratchFolder radice;
    std::string eseguibile;
    int avvii = 0;
};

// The one installation of a test program, made at its first use.
ProgrammaInstallato& Installazione();

// The program as a user has it installed: a copy in Varesko's folder, beside
// Varesko.exe (a copy, not a link: the program looks beside the file it was
// started from, links resolved), started with a home folder whose settings
// propose the two archive folders.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_support/programma.h"
#include "tests/support/scratch_folder.h"

// What lies beside the program under the name Varesko.exe.
enum class VareskoExe { File, Assente, Cartella };

class ProgrammaInstallato {
public:
    explicit ProgrammaInstallato(VareskoExe vareskoExe = VareskoExe::File);

    // Starts the program from its folder, with a new home folder whose
    // settings of Olmero and Varesko hold the two folders, and the test's
    // environment changed by the given variables.
    std::unique_ptr<Programma> Avvia(const std::string& cartellaOlmero,
                                     const std::string& cartellaVaresko,
                                     const std::map<std::string, std::string>& ambiente = {});

    // A new home folder whose settings of Olmero and Varesko hold the two
    // folders.
    std::string NuovaCasa(const std::string& cartellaOlmero, const std::string& cartellaVaresko);
    // Starts the program from the working directory with the arguments and
    // HOME at the home folder.
    std::unique_ptr<Programma> AvviaDa(const std::string& cartellaDiLavoro, const std::string& casa,
                                       const std::vector<std::string>& argomenti = {},
                                       const std::map<std::string, std::string>& ambiente = {});

    // A path inside the installation's own folder, which holds Varesko/ and
    // the home folders.
    std::string File(const std::string& nome) const { return radice.File(nome); }

private:
    testsupport::ScratchFolder radice;
    std::string eseguibile;
    int avvii = 0;
};

// The one installation of a test program, made at its first use.
ProgrammaInstallato& Installazione();

// Creates (or replaces) a file with the given bytes.
void ScriviFile(const std::string& percorso, const std::string& contenuto);

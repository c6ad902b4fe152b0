/*
 * Builds a Varesko folder in a scratch folder and starts the copied program with HOME set to a
 * home folder made for the test. Avvia joins the two steps, NuovaCasa for the settings and AvviaDa
 * for the start; a test can call them separately to choose the working directory or to start twice
 * from one home.
 */
#include "tests/e2e_support/programma_installato.h"

#include <filesystem>
#include <fstream>

namespace {

std::string ImpostazioniProdotto(const std::string& cartellaArchivi) {
    return "[Personalizzazione/Generale]\nPath archivi=" + cartellaArchivi + "\n";
}

}  // namespace

ProgrammaInstallato::ProgrammaInstallato(VareskoExe vareskoExe)
    : eseguibile(radice.File("Varesko/importa_da_olmero_a_varesko")) {
    std::filesystem::create_directory(radice.File("Varesko"));
    std::filesystem::copy_file(QV_PROGRAMMA, eseguibile);
    const std::string varesko = radice.File("Varesko/Varesko.exe");
    // With Assente neither line applies and nothing is created under that name.
    if (vareskoExe == VareskoExe::File) ScriviFile(varesko, "");
    if (vareskoExe == VareskoExe::Cartella) std::filesystem::create_directory(varesko);
}

std::unique_ptr<Programma> ProgrammaInstallato::Avvia(
    const std::string& cartellaOlmero, const std::string& cartellaVaresko,
    const std::map<std::string, std::string>& ambiente) {
    return AvviaDa(radice.File("Varesko"), NuovaCasa(cartellaOlmero, cartellaVaresko), {},
                   ambiente);
}

std::string ProgrammaInstallato::NuovaCasa(const std::string& cartellaOlmero,
                                           const std::string& cartellaVaresko) {
    // The counter rises before use, giving home1, home2 and so on, so one start does not see
    // settings left by another.
    const std::string casa = radice.File("home" + std::to_string(++avvii));
    std::filesystem::create_directory(casa);
    ScriviFile(casa + "/.Olmero", ImpostazioniProdotto(cartellaOlmero));
    ScriviFile(casa + "/.Varesko", ImpostazioniProdotto(cartellaVaresko));
    return casa;
}

std::unique_ptr<Programma> ProgrammaInstallato::AvviaDa(
    const std::string& cartellaDiLavoro, const std::string& casa,
    const std::vector<std::string>& argomenti, const std::map<std::string, std::string>& ambiente) {
    std::map<std::string, std::string> variabili = ambiente;
    // Set after the copy, so the home folder wins over a HOME among the given variables.
    variabili["HOME"] = casa;
    return std::make_unique<Programma>(eseguibile, argomenti, cartellaDiLavoro, variabili);
}

ProgrammaInstallato& Installazione() {
    static ProgrammaInstallato installazione;
    return installazione;
}

void ScriviFile(const std::string& percorso, const std::string& contenuto) {
    std::ofstream(percorso, std::ios::binary) << contenuto;
}

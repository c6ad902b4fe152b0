#include "tests/e2e_support/programma_installato.h"

#include <filesystem>
#include <fstream>

namespace {

void ScriviFile(const std::string& percorso, const std::string& contenuto) {
    std::ofstream(percorso, std::ios::binary) << contenuto;
}

std::string ImpostazioniProdotto(const std::string& cartellaArchivi) {
    return "[Personalizzazione/Generale]\nPath archivi=" + cartellaArchivi + "\n";
}

}  // namespace

ProgrammaInstallato::ProgrammaInstallato()
    : eseguibile(radice.File("Varesko/importa_da_olmero_a_varesko")) {
    std::filesystem::create_directory(radice.File("Varesko"));
    std::filesystem::copy_file(QV_PROGRAMMA, eseguibile);
    ScriviFile(radice.File("Varesko/Varesko.exe"), "");
}

std::unique_ptr<Programma> ProgrammaInstallato::Avvia(
    const std::string& cartellaOlmero, const std::string& cartellaVaresko,
    const std::map<std::string, std::string>& ambiente) {
    const std::string casa = radice.File("home" + std::to_string(++avvii));
    std::filesystem::create_directory(casa);
    ScriviFile(casa + "/.Olmero", ImpostazioniProdotto(cartellaOlmero));
    ScriviFile(casa + "/.Varesko", ImpostazioniProdotto(cartellaVaresko));
    std::map<std::string, std::string> variabili = ambiente;
    variabili["HOME"] = casa;
    return std::make_unique<Programma>(eseguibile, std::vector<std::string>{},
                                       radice.File("Varesko"), variabili);
}

ProgrammaInstallato& Installazione() {
    static ProgrammaInstallato installazione;
    return installazione;
}

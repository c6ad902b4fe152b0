// The program as a new user meets it: started from Varesko's folder or not,
// from any working directory, with any arguments.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/programma.h"
#include "tests/support/scratch_folder.h"

namespace {

const char* const TitoloApplicazione = "Importazione dati da Olmero a Varesko";
const char* const TitoloDialogo = "Importa dati Olmero";
// What -1 becomes as an exit status.
const int UscitaNormale = 255;

enum class VareskoExe { Assente, File, Cartella };

void ScriviFile(const std::string& percorso, const std::string& contenuto) {
    std::ofstream(percorso, std::ios::binary) << contenuto;
}

// A copy of the program in its own folder (a copy, not a link: the program
// looks beside the file it was started from, links resolved), a home folder
// with both products' settings and another folder to start from.
class Installazione {
public:
    explicit Installazione(VareskoExe vareskoExe) {
        namespace fs = std::filesystem;
        for (const char* cartella : {"Varesko", "home", "altrove", "archivi"}) {
            fs::create_directory(radice.File(cartella));
        }
        fs::copy_file(QV_PROGRAMMA, eseguibile);
        if (vareskoExe == VareskoExe::File) ScriviFile(radice.File("Varesko/Varesko.exe"), "");
        if (vareskoExe == VareskoExe::Cartella) {
            fs::create_directory(radice.File("Varesko/Varesko.exe"));
        }
        for (const char* prodotto : {"Olmero", "Varesko"}) {
            ScriviFile(
                radice.File(std::string("home/.") + prodotto),
                "[Personalizzazione/Generale]\nPath archivi=" + radice.File("archivi") + "\n");
        }
    }

    std::unique_ptr<Programma> Avvia(const std::string& cartellaDiLavoro,
                                     const std::vector<std::string>& argomenti = {}) {
        return std::make_unique<Programma>(
            eseguibile, argomenti, cartellaDiLavoro,
            std::map<std::string, std::string>{{"HOME", radice.File("home")}});
    }

    testsupport::ScratchFolder radice;
    const std::string eseguibile = radice.File("Varesko/importa_da_olmero_a_varesko");
};

// Waits until the process shows a window with the title, or has ended.
std::optional<Window> AttendiFinestra(FinestreX& finestre, Programma& programma,
                                      const std::string& titolo) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!programma.Uscita() && std::chrono::steady_clock::now() < limite) {
        if (auto finestra = finestre.Cerca(programma.Pid(), titolo)) return finestra;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

TEST(Avvio, OutsideVareskosFolderTheProgramRefusesAndEnds) {
    struct Caso {
        const char* descrizione;
        VareskoExe accantoAlProgramma;
        bool nellaCartellaDiLavoro;
    };
    const Caso casi[] = {
        {"no Varesko.exe", VareskoExe::Assente, false},
        {"a folder named Varesko.exe", VareskoExe::Cartella, false},
        {"Varesko.exe only in the working directory", VareskoExe::Assente, true},
    };
    FinestreX finestre;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        Installazione installazione(caso.accantoAlProgramma);
        if (caso.nellaCartellaDiLavoro) {
            ScriviFile(installazione.radice.File("altrove/Varesko.exe"), "");
        }
        auto programma = installazione.Avvia(installazione.radice.File("altrove"));

        const auto messaggio = AttendiFinestra(finestre, *programma, TitoloApplicazione);
        ASSERT_TRUE(messaggio) << "no message box";
        EXPECT_FALSE(finestre.Cerca(programma->Pid(), TitoloDialogo));
        finestre.Chiudi(*messaggio);
        EXPECT_EQ(programma->AttendiUscita(), UscitaNormale);
    }
}

TEST(Avvio, BesideVareskoExeTheDialogOpensWhateverTheWorkingDirectoryAndArguments) {
    FinestreX finestre;
    Installazione installazione(VareskoExe::File);
    auto programma = installazione.Avvia(installazione.radice.File("altrove"),
                                         {"--help", "/?", "-x", "Olmero.fdb"});

    const auto dialogo = AttendiFinestra(finestre, *programma, TitoloDialogo);
    ASSERT_TRUE(dialogo) << "no import dialog";
    EXPECT_FALSE(finestre.Cerca(programma->Pid(), TitoloApplicazione));
    finestre.Chiudi(*dialogo);
    EXPECT_EQ(programma->AttendiUscita(), UscitaNormale);
}

// Space presses the button that has the keyboard focus: "Procedi", whose
// check then finds no Olmero.fdb in the proposed folder and says so.
TEST(Avvio, TheKeyboardStartsOnProcedi) {
    FinestreX finestre;
    Installazione installazione(VareskoExe::File);
    auto programma = installazione.Avvia(installazione.radice.Path());
    const auto dialogo = AttendiFinestra(finestre, *programma, TitoloDialogo);
    ASSERT_TRUE(dialogo) << "no import dialog";

    ASSERT_EQ(
        Esegui({"xdotool", "windowfocus", "--sync", std::to_string(*dialogo), "key", "space"}), 0);
    const auto messaggio = AttendiFinestra(finestre, *programma, TitoloApplicazione);
    ASSERT_TRUE(messaggio) << "no message box after Space";
    finestre.Chiudi(*messaggio);

    ASSERT_TRUE(AttendiFinestra(finestre, *programma, TitoloDialogo)) << "the dialog closed";
    finestre.Chiudi(*dialogo);
    EXPECT_EQ(programma->AttendiUscita(), UscitaNormale);
}

// Settings that the toolkit cannot read (binary junk in ~/.Varesko) are like
// settings without the folder: the dialog opens, and nothing else with it.
TEST(Avvio, AnUnreadableSettingsFileOpensTheDialogAlone) {
    FinestreX finestre;
    Installazione installazione(VareskoExe::File);
    std::mt19937 generatore(16);
    std::string spazzatura(4096, '\0');
    for (char& byte : spazzatura) byte = static_cast<char>(generatore());
    ScriviFile(installazione.radice.File("home/.Varesko"), spazzatura);
    auto programma = installazione.Avvia(installazione.radice.Path());

    const auto dialogo = AttendiFinestra(finestre, *programma, TitoloDialogo);
    ASSERT_TRUE(dialogo) << "no import dialog";
    // The toolkit shows what it logged once the dialog's loop is idle.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(std::vector<std::string>{TitoloDialogo}, finestre.Titoli(programma->Pid()));
    finestre.Chiudi(*dialogo);
    EXPECT_EQ(programma->AttendiUscita(), UscitaNormale);
}

}  // namespace

// The program as a new user meets it: started from Varesko's folder or not,
// from any working directory, with any arguments.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

// After GoogleTest, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>

#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/programma.h"
#include "tests/e2e_support/programma_installato.h"
#include "tests/e2e_support/utente.h"

namespace {

// An installation whose settings propose, for both products, a folder that
// holds no archives; "altrove" is another folder to start from than its own.
class InstallazioneDiProva {
public:
    explicit InstallazioneDiProva(VareskoExe vareskoExe = VareskoExe::File)
        : installazione(vareskoExe),
          radice(installazione.File("")),
          altrove(installazione.File("altrove")),
          archivi(installazione.File("archivi")),
          casa(installazione.NuovaCasa(archivi, archivi)) {
        std::filesystem::create_directory(altrove);
        std::filesystem::create_directory(archivi);
    }

    std::unique_ptr<Programma> Avvia(const std::string& cartellaDiLavoro,
                                     const std::vector<std::string>& argomenti = {}) {
        return installazione.AvviaDa(cartellaDiLavoro, casa, argomenti);
    }

    ProgrammaInstallato installazione;
    const std::string radice;
    const std::string altrove;
    const std::string archivi;
    const std::string casa;  // the home folder, with the settings
};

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
        InstallazioneDiProva installazione(caso.accantoAlProgramma);
        if (caso.nellaCartellaDiLavoro) ScriviFile(installazione.altrove + "/Varesko.exe", "");
        auto programma = installazione.Avvia(installazione.altrove);
        Utente utente(finestre, *programma);

        const Finestra messaggio = utente.AttendiFinestra(AttesaFinestra);
        ASSERT_EQ(TipoFinestra::Messaggio, messaggio.tipo) << utente.Racconta(messaggio);
        EXPECT_FALSE(utente.Dialogo());
        finestre.Chiudi(messaggio.id);
        EXPECT_EQ(programma->AttendiUscita(), UscitaNormale);
    }
}

TEST(Avvio, BesideVareskoExeTheDialogOpensWhateverTheWorkingDirectoryAndArguments) {
    FinestreX finestre;
    InstallazioneDiProva installazione;
    auto programma =
        installazione.Avvia(installazione.altrove, {"--help", "/?", "-x", "Olmero.fdb"});
    Utente utente(finestre, *programma);

    const auto dialogo = utente.AttendiDialogo();
    ASSERT_TRUE(dialogo) << "no import dialog";
    EXPECT_FALSE(finestre.Cerca(programma->Pid(), TitoloApplicazione));
    finestre.Chiudi(*dialogo);
    EXPECT_EQ(programma->AttendiUscita(), UscitaNormale);
}

// Space presses the button that has the keyboard focus: "Procedi", whose
// check then finds no Olmero.fdb in the proposed folder and says so.
TEST(Avvio, TheKeyboardStartsOnProcedi) {
    FinestreX finestre;
    InstallazioneDiProva installazione;
    auto programma = installazione.Avvia(installazione.radice);
    Utente utente(finestre, *programma);

    ASSERT_TRUE(utente.PremiProcedi()) << "no import dialog";
    const Finestra messaggio = utente.AttendiFinestra(AttesaFinestra);
    ASSERT_EQ(TipoFinestra::Messaggio, messaggio.tipo) << utente.Racconta(messaggio);
    finestre.Chiudi(messaggio.id);

    const auto dialogo = utente.AttendiDialogo();
    ASSERT_TRUE(dialogo) << "the dialog closed";
    finestre.Chiudi(*dialogo);
    EXPECT_EQ(programma->AttendiUscita(), UscitaNormale);
}

// Settings that the toolkit cannot read (binary junk in ~/.Varesko) are like
// settings without the folder: the dialog opens, and nothing else with it.
TEST(Avvio, AnUnreadableSettingsFileOpensTheDialogAlone) {
    FinestreX finestre;
    InstallazioneDiProva installazione;
    std::mt19937 generatore(16);
    std::string spazzatura(4096, '\0');
    for (char& byte : spazzatura) byte = static_cast<char>(generatore());
    ScriviFile(installazione.casa + "/.Varesko", spazzatura);
    auto programma = installazione.Avvia(installazione.radice);
    Utente utente(finestre, *programma);

    const auto dialogo = utente.AttendiDialogo();
    ASSERT_TRUE(dialogo) << "no import dialog";
    // The toolkit shows what it logged once the dialog's loop is idle.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(std::vector<std::string>{TitoloDialogo}, finestre.Titoli(programma->Pid()));
    finestre.Chiudi(*dialogo);
    EXPECT_EQ(programma->AttendiUscita(), UscitaNormale);
}

// The end-to-end tests type keys into windows: a window that another test
// shows on the same display could take the focus in between. So each test
// program runs on a display of its own, whose server was started for it
// alone, beside it, by the process that started the program
// (tests/support/schermo_proprio.sh).
TEST(Schermo, IsTheTestProgramsOwn) {
    Display* const schermo = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, schermo) << "no X display";
    // The server's process, as the system tells it at the other end of the
    // connection.
    ucred server{};
    socklen_t lunghezza = sizeof server;
    const int esito =
        getsockopt(ConnectionNumber(schermo), SOL_SOCKET, SO_PEERCRED, &server, &lunghezza);
    const std::string nome = DisplayString(schermo);
    XCloseDisplay(schermo);
    ASSERT_EQ(0, esito) << "the display " << nome << " is not reached through a local socket";
    EXPECT_TRUE(DiscendeDa(server.pid, getppid()))
        << "the server of display " << nome << " was not started beside this program";
}

}  // namespace

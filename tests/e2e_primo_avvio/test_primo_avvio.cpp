// ./run.sh as a newcomer runs it, on a fresh copy of the tree: it must set
// up, build the program and the sample archives, install them and show the
// import dialog, where "Procedi" then fills the sample's Varesko.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_primo_avvio/copia_albero.h"
#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/installazione_windows.h"
#include "tests/e2e_support/programma.h"
#include "tests/e2e_support/utente.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_database.h"

namespace {

// From nothing built to the dialog: the packages, a whole build on a small
// machine, the sample archives and, for Windows, a new wine prefix.
const std::chrono::minutes AttesaPrimoAvvio(40);

const char* const InizioMessaggioDiSuccesso = "L'importazione dati e' terminata con successo";

// ./run.sh in a copy of the tree, with the user in front of what it starts.
class PrimoAvvio : public ::testing::Test {
protected:
    void Avvia(const std::vector<std::string>& argomenti) {
        ASSERT_TRUE(CopiaAlbero(QV_SORGENTI, copia.Path()));
        std::vector<std::string> comando{copia.File("run.sh")};
        comando.insert(comando.end(), argomenti.begin(), argomenti.end());
        runSh = std::make_unique<Programma>("/bin/bash", comando, copia.Path(),
                                            std::map<std::string, std::string>{});
        utente = std::make_unique<Utente>(finestre, *runSh);
    }

    // The dialog of the program that ./run.sh started, once it has built it.
    std::optional<Window> AttendiDialogo() {
        std::optional<Window> dialogo;
        const auto limite = std::chrono::steady_clock::now() + AttesaPrimoAvvio;
        while (!(dialogo = utente->Dialogo()) && !runSh->Uscita() &&
               std::chrono::steady_clock::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return dialogo;
    }

    std::string Sample(const std::string& percorso) const {
        return copia.File("build/sample/" + percorso);
    }

    // "Procedi" in the dialog, the success message read and answered, the
    // end of run.sh with 0 (it turns the program's normal status, 255, into
    // success for the shell), and the sample's Varesko holding customers.
    void ImportaIlCampione(
        const std::function<std::optional<std::string>(Window messaggio)>& leggiMessaggio) {
        ASSERT_TRUE(AttendiDialogo())
            << "run.sh ended with " << runSh->Uscita().value_or(-1) << " before the dialog";
        ASSERT_TRUE(utente->PremiProcedi());
        const Finestra risposta = utente->AttendiFinestra(AttesaImportazione);
        ASSERT_EQ(risposta.tipo, TipoFinestra::Messaggio) << utente->Racconta(risposta);
        const std::optional<std::string> testo = leggiMessaggio(risposta.id);
        ASSERT_TRUE(testo);
        EXPECT_EQ(testo->rfind(InizioMessaggioDiSuccesso, 0), 0u) << *testo;
        ASSERT_TRUE(utente->Conferma(risposta.id));
        EXPECT_EQ(runSh->AttendiUscita(std::chrono::seconds(120)), 0);

        const std::string clienti = testsupport::RunIsql(
            Sample("archivi/Varesko/Varesko.fdb"), "SELECT 'CLIENTI=' || COUNT(*) FROM CLI_FOR;");
        EXPECT_EQ(clienti.find("CLIENTI=0"), std::string::npos) << clienti;
        EXPECT_NE(clienti.find("CLIENTI="), std::string::npos) << clienti;
    }

    testsupport::ScratchFolder copia;
    FinestreX finestre;
    std::unique_ptr<Programma> runSh;
    std::unique_ptr<Utente> utente;
};

TEST_F(PrimoAvvio, LinuxImportaLArchivioCampione) {
    Avvia({});
    ImportaIlCampione([&](Window messaggio) { return utente->LeggiMessaggio(messaggio); });
}

// Under wine, on the sample installation with the embedded Firebird for
// Windows beside the program. What a Windows message box shows is read by
// the Windows build's helper (QV_WINDOWS_AIUTANTI, set by ./test.sh).
TEST_F(PrimoAvvio, WindowsImportaLArchivioCampione) {
    Avvia({"--windows"});
    const testsupport::ScratchFolder lavoro;
    ImportaIlCampione([&](Window) { return TestoMessaggioWindows(Sample("wine"), lavoro); });
    // Wine's server saves the installation's registry when it ends: before
    // the copy goes with it.
    Esegui({"/usr/bin/env", "WINEPREFIX=" + Sample("wine"), "/usr/lib/wine/wineserver", "-w"});
}

}  // namespace

// ./run.sh as a newcomer runs it, on a fresh copy of the tree: it must set
// up, build the program and the sample archives, install them and show the
// import dialog; under Linux "Procedi" then fills the sample's Varesko.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_primo_avvio/copia_albero.h"
#include "tests/e2e_support/finestre_x.h"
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

    testsupport::ScratchFolder copia;
    FinestreX finestre;
    std::unique_ptr<Programma> runSh;
    std::unique_ptr<Utente> utente;
};

// run.sh ends with 0 exactly when the program ended with its normal status
// (255): it turns that one into success for the shell.
TEST_F(PrimoAvvio, LinuxImportaLArchivioCampione) {
    Avvia({});
    ASSERT_TRUE(AttendiDialogo()) << "run.sh ended with " << runSh->Uscita().value_or(-1)
                                  << " before the dialog";
    ASSERT_TRUE(utente->PremiProcedi());
    const Finestra risposta = utente->AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(risposta.tipo, TipoFinestra::Messaggio) << utente->Racconta(risposta);
    const std::optional<std::string> testo = utente->LeggiMessaggio(risposta.id);
    ASSERT_TRUE(testo);
    EXPECT_EQ(testo->rfind(InizioMessaggioDiSuccesso, 0), 0u) << *testo;
    ASSERT_TRUE(utente->Conferma(risposta.id));
    EXPECT_EQ(runSh->AttendiUscita(), 0);

    const std::string clienti = testsupport::RunIsql(Sample("archivi/Varesko/Varesko.fdb"),
                                                     "SELECT 'CLIENTI=' || COUNT(*) FROM CLI_FOR;");
    EXPECT_EQ(clienti.find("CLIENTI=0"), std::string::npos) << clienti;
    EXPECT_NE(clienti.find("CLIENTI="), std::string::npos) << clienti;
}

// Debian has no Firebird client for Windows: the check ends at the dialog,
// closed as a user closes it.
TEST_F(PrimoAvvio, WindowsMostraIlDialogo) {
    Avvia({"--windows"});
    const std::optional<Window> dialogo = AttendiDialogo();
    ASSERT_TRUE(dialogo) << "run.sh --windows ended with " << runSh->Uscita().value_or(-1)
                         << " before the dialog";
    finestre.Chiudi(*dialogo);
    EXPECT_EQ(runSh->AttendiUscita(std::chrono::seconds(120)), 0);
    // Wine's server saves the installation's registry when it ends: before
    // the copy goes with it.
    Esegui({"/usr/bin/env", "WINEPREFIX=" + Sample("wine"), "/usr/lib/wine/wineserver", "-w"});
}

}  // namespace

/*
 * Starts child processes with posix_spawn and collects their end with waitpid. A Programma runs
 * beside the test and is polled, Esegui blocks until its command has ended, and DiscendeDa follows
 * parent links in /proc. A child can be collected only once, after which the system may reuse its
 * pid; the methods of Programma therefore ask Uscita, which remembers the end in stato, before
 * they signal or wait.
 */
#include "tests/e2e_support/programma.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// argv and envp as posix_spawn wants them, owning their strings.
class ElencoC {
public:
    explicit ElencoC(std::vector<std::string> testi) : testi(std::move(testi)) {
        // The pointers lead into the member's strings, not the parameter's, which has the same
        // name and has been moved from. The member must not change afterwards, and a copy of the
        // object would still point into the original.
        for (std::string& testo : this->testi) puntatori.push_back(testo.data());
        puntatori.push_back(nullptr);
    }
    char* const* Dati() { return puntatori.data(); }

private:
    std::vector<std::string> testi;
    std::vector<char*> puntatori;
};

std::vector<std::string> Ambiente(const std::map<std::string, std::string>& modifiche) {
    std::vector<std::string> ambiente;
    for (char** voce = environ; *voce; ++voce) {
        const std::string testo = *voce;
        // The name is the part before the first '='. Inherited entries that are about to be
        // replaced are left out, so no name appears twice with two values.
        if (modifiche.count(testo.substr(0, testo.find('='))) == 0) ambiente.push_back(testo);
    }
    for (const auto& [nome, valore] : modifiche) ambiente.push_back(nome + "=" + valore);
    return ambiente;
}

int StatoDiUscita(int stato) {
    // An exit status keeps only its low eight bits, so a program that returns -1 gives 255 here,
    // distinct from the -1 that stands for a signal.
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

}  // namespace

Programma::Programma(const std::string& eseguibile, const std::vector<std::string>& argomenti,
                     const std::string& cartellaDiLavoro,
                     const std::map<std::string, std::string>& ambiente) {
    std::vector<std::string> argv{eseguibile};
    argv.insert(argv.end(), argomenti.begin(), argomenti.end());
    ElencoC argvC(argv);
    ElencoC envC(Ambiente(ambiente));
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    // The directory changes in the child alone; the test keeps its own.
    posix_spawn_file_actions_addchdir_np(&azioni, cartellaDiLavoro.c_str());
    const int errore =
        posix_spawn(&pid, eseguibile.c_str(), &azioni, nullptr, argvC.Dati(), envC.Dati());
    posix_spawn_file_actions_destroy(&azioni);
    // posix_spawn returns the error number. Throwing here also means that the destructor does not
    // run, so kill never gets the initial pid of -1, which would address every process the user
    // may signal.
    if (errore != 0)
        throw std::runtime_error("cannot start " + eseguibile + ": " + strerror(errore));
}

Programma::~Programma() {
    if (!Uscita()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

std::optional<int> Programma::Uscita() {
    if (!stato) {
        int grezzo = 0;
        // With WNOHANG waitpid returns 0 while the child runs, and stato stays empty.
        if (waitpid(pid, &grezzo, WNOHANG) == pid) Finito(grezzo);
    }
    return stato;
}

std::optional<int> Programma::Segnale() {
    Uscita();
    return segnale;
}

void Programma::Finito(int grezzo) {
    // A signal sets both fields: after SIGKILL stato is -1 and segnale is 9, so Uscita has a value
    // for every kind of end.
    stato = StatoDiUscita(grezzo);
    if (WIFSIGNALED(grezzo)) segnale = WTERMSIG(grezzo);
}

int Programma::AttendiUscita(std::chrono::seconds attesa) {
    const auto limite = std::chrono::steady_clock::now() + attesa;
    // The state is asked before the clock, so even a bound of zero notices a process that has
    // ended. Passing the bound does not stop the process.
    while (!Uscita() && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return stato.value_or(-1);
}

void Programma::Uccidi() {
    if (Uscita()) return;
    kill(pid, SIGKILL);
    int grezzo = 0;
    waitpid(pid, &grezzo, 0);
    Finito(grezzo);
}

int Esegui(const std::vector<std::string>& comando) {
    ElencoC argv(comando);
    pid_t figlio = -1;
    // A name without a slash is looked up in PATH. The command must have at least one element, and
    // -1 stands both for a failed start and for an end by signal.
    if (posix_spawnp(&figlio, comando.front().c_str(), nullptr, nullptr, argv.Dati(), environ) !=
        0) {
        return -1;
    }
    int grezzo = 0;
    waitpid(figlio, &grezzo, 0);
    return StatoDiUscita(grezzo);
}

namespace {

// The parent's pid from /proc/<pid>/stat, whose second field, the command in
// parentheses, may itself hold spaces and parentheses: the parent is the
// second field after the last ')'.
std::optional<pid_t> Genitore(pid_t processo) {
    std::ifstream stat("/proc/" + std::to_string(processo) + "/stat");
    std::string riga;
    if (!std::getline(stat, riga)) return std::nullopt;
    // For "42 (a (b) c) S 7" the text after the last ')' is " S 7", which gives the state S and
    // the parent 7.
    const auto fine = riga.rfind(')');
    if (fine == std::string::npos) return std::nullopt;
    std::istringstream campi(riga.substr(fine + 1));
    char stato = 0;
    pid_t genitore = 0;
    if (!(campi >> stato >> genitore)) return std::nullopt;
    return genitore;
}

}  // namespace

bool DiscendeDa(pid_t processo, pid_t antenato) {
    std::optional<pid_t> attuale = processo;
    // The walk stops at pid 1 or when a process on the way has gone, and then the answer is false.
    while (attuale && *attuale > 1) {
        if (*attuale == antenato) return true;
        attuale = Genitore(*attuale);
    }
    return false;
}

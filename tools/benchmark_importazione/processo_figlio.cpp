/*
 * Starts the running executable again with its standard output tied to a pipe, and hands back all
 * that it wrote. EseguiFiglio closes the parent's write end, reads to the end of the stream and
 * only then collects the exit status; that order is what keeps both processes from waiting on each
 * other.
 */
#include "tools/benchmark_importazione/processo_figlio.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace benchmark {

namespace {

const char* const Programma = "/proc/self/exe";

// The two ends of a pipe, closed when they go.
class Tubo {
public:
    Tubo() {
        if (pipe(estremi) != 0) throw std::runtime_error("pipe non riuscita");
    }
    ~Tubo() {
        ChiudiScrittura();
        close(estremi[0]);
    }
    Tubo(const Tubo&) = delete;
    Tubo& operator=(const Tubo&) = delete;

    int Lettura() const { return estremi[0]; }
    int Scrittura() const { return estremi[1]; }
    // Setting -1 lets the destructor call this again without closing a descriptor twice.
    void ChiudiScrittura() {
        if (estremi[1] >= 0) close(estremi[1]);
        estremi[1] = -1;
    }

private:
    int estremi[2] = {-1, -1};
};

// Reads until read returns 0, which happens only once every copy of the write end is closed, the
// parent's included. An interrupted read is retried; any other error ends the text like an end of
// stream.
std::string LeggiTutto(int descrittore) {
    std::string testo;
    char blocco[4096];
    for (;;) {
        const ssize_t letti = read(descrittore, blocco, sizeof blocco);
        if (letti < 0 && errno == EINTR) continue;
        if (letti <= 0) return testo;
        testo.append(blocco, static_cast<std::size_t>(letti));
    }
}

// A child ended by a signal has no exit code and gives -1, which the caller treats as a failure
// like any nonzero status.
int Attendi(pid_t figlio) {
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid non riuscita");
    }
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

}  // namespace

std::string EseguiFiglio(const std::vector<std::string>& argomenti) {
    Tubo uscita;
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, uscita.Scrittura(), STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, uscita.Lettura());
    // The pointers borrow the strings of argomenti, which outlive the call; the closing null marks
    // the end of the list for posix_spawn.
    std::vector<char*> argv{const_cast<char*>(Programma)};
    for (const std::string& argomento : argomenti)
        argv.push_back(const_cast<char*>(argomento.c_str()));
    argv.push_back(nullptr);
    pid_t figlio = 0;
    const int errore = posix_spawn(&figlio, Programma, &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (errore != 0) throw std::runtime_error("avvio del processo figlio non riuscito");
    // Without this the parent would itself hold the pipe open and LeggiTutto would never see its
    // end.
    uscita.ChiudiScrittura();
    const std::string testo = LeggiTutto(uscita.Lettura());
    // Waiting before reading could hang: a child that fills the pipe blocks until somebody empties
    // it, and so never exits.
    const int stato = Attendi(figlio);
    if (stato != 0) {
        std::string comando;
        for (const std::string& argomento : argomenti) comando += " " + argomento;
        throw std::runtime_error("il processo figlio (" + comando.substr(1) +
                                 ") e' terminato con stato " + std::to_string(stato));
    }
    return testo;
}

}  // namespace benchmark

#include "tools/genera_archivi_campione/creazione_archivio.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace campione {

namespace {

std::string TestoSql(const std::string& testo) {
    std::string citato = "'";
    for (char c : testo) {
        citato += c;
        if (c == '\'') citato += '\'';
    }
    return citato + "'";
}

// Runs a program with the given arguments and standard input; throws when it
// cannot start or does not end with status 0.
void Esegui(const std::vector<std::string>& argomenti, const std::string& ingresso) {
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe non riuscita");
    const pid_t figlio = fork();
    if (figlio < 0) throw std::runtime_error("fork non riuscita");
    if (figlio == 0) {
        dup2(tubo[0], STDIN_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        // File names are UTF-8, as for the engine in this process.
        setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> argv;
        for (const std::string& argomento : argomenti)
            argv.push_back(const_cast<char*>(argomento.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(tubo[0]);
    // A program that stops reading must not kill this one.
    const auto precedente = signal(SIGPIPE, SIG_IGN);
    for (std::size_t scritti = 0; scritti < ingresso.size();) {
        const ssize_t n = write(tubo[1], ingresso.data() + scritti, ingresso.size() - scritti);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        scritti += static_cast<std::size_t>(n);
    }
    close(tubo[1]);
    signal(SIGPIPE, precedente);
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        throw std::runtime_error(argomenti[0] + " non riuscito (stato " +
                                 std::to_string(WIFEXITED(stato) ? WEXITSTATUS(stato) : -1) + ")");
}

}  // namespace

void CreaArchivio(const std::string& percorso, const std::string& script,
                  const std::string& utente) {
    // With synchronous page writes (the engine's default for a new file)
    // every statement of the schema waits for the disk: they go in without.
    Esegui({"isql-fb", "-q", "-bail"}, "CREATE DATABASE " + TestoSql(percorso) + " USER " +
                                           TestoSql(utente) +
                                           " PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE;\n");
    ScrittureForzate(percorso, false, utente);
    Esegui({"isql-fb", "-q", "-bail", "-user", utente, percorso}, script + "\nCOMMIT;\n");
}

void ScrittureForzate(const std::string& percorso, bool attive, const std::string& utente) {
    Esegui({"gfix", "-write", attive ? "sync" : "async", "-user", utente, percorso}, "");
}

}  // namespace campione

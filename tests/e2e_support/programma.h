// The program run as a separate process, as a user starts it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Programma {
public:
    // Starts the executable with the arguments, from the working directory,
    // with the test's environment changed by the given variables.
    Programma(const std::string& eseguibile, const std::vector<std::string>& argomenti,
              const std::string& cartellaDiLavoro,
              const std::map<std::string, std::string>& ambiente);
    // A process still running at the end of a test is killed.
    ~Programma();
    Programma(const Programma&) = delete;
    Programma& operator=(const Programma&) = delete;

    pid_t Pid() const { return pid; }

    // The exit status once the process has ended; nullopt while it runs.
    std::optional<int> Uscita();
    // Once the process has ended by a signal: its number.
    std::optional<int> Segnale();
    // Waits for the end and returns the exit status (-1 for a signal, or when
    // the process has not ended within the bound).
    int AttendiUscita(std::chrono::seconds limite = std::chrono::seconds(60));
    // Ends the process at once with SIGKILL, as a power cut or the task
    // manager would, and waits for its end.
    void Uccidi();

private:
    void Finito(int statoGrezzo);

    pid_t pid = -1;
    std::optional<int> stato;
    std::optional<int> segnale;
};

// Runs a command to its end and returns its exit status.
int Esegui(const std::vector<std::string>& comando);

// Whether the process is the ancestor itself or was started by it, directly
// or through others (a script that starts the program), as the parent links
// of /proc show while they run.
bool DiscendeDa(pid_t processo, pid_t antenato);

// The time of a run split by table: the statements that the run executes
// on the destination, in their order, fall into groups, and each group gets
// the time from the end of the group before it to the end of its own last
// statement. The import and the floor are split by this same rule, so their
// groups match one to one.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "qvdb/statement_observer.h"

namespace benchmark {

using Orologio = std::chrono::steady_clock;

struct Gruppo {
    std::string nome;
    long righe = 0;  // rows written back
    double secondi = 0;
};

// The groups, in order:
// - "apertura e pulizia": from the start to the last statement before the
//   first row (opening the archives, the checks, the clean-up);
// - one group per table, from the end of the group before to its last
//   statement: its rows and the generator restart that follows them;
// - "chiusura": from the last statement to the end (commit, disconnect).
class TempiPerGruppo {
public:
    explicit TempiPerGruppo(Orologio::time_point inizio);

    // righe: the rows a write-back statement wrote (an INSERT ... SELECT
    // writes a table's rows at once).
    void Eseguita(QVDB::ExecutedBy origine, const std::string& sql, Orologio::time_point fine,
                  long righe = 1);
    // Closes the last group; the object is not used afterwards.
    std::vector<Gruppo> Fine(Orologio::time_point fine);

private:
    std::vector<Gruppo> gruppi;
    Orologio::time_point ultimaFine;
};

// The table that a row's INSERT, UPDATE or DELETE writes.
std::string TabellaScritta(const std::string& sql);

double Secondi(Orologio::duration durata);

}  // namespace benchmark

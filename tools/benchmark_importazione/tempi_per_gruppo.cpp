/*
 * Splits a run's elapsed time into consecutive groups as its statements finish. Each call to
 * Eseguita charges the time since the previous end to the current group, and Fine charges what
 * remains, so the groups add up to the whole run without gaps.
 */
#include "tools/benchmark_importazione/tempi_per_gruppo.h"

#include <stdexcept>

namespace benchmark {

namespace {

const char* const GruppoIniziale = "apertura e pulizia";
const char* const GruppoFinale = "chiusura";

}  // namespace

TempiPerGruppo::TempiPerGruppo(Orologio::time_point inizio)
    : gruppi{{GruppoIniziale}}, ultimaFine(inizio) {}

void TempiPerGruppo::Eseguita(QVDB::ExecutedBy origine, const std::string& sql,
                              Orologio::time_point fine, long righe) {
    if (origine == QVDB::ExecutedBy::WriteBack) {
        const std::string tabella = TabellaScritta(sql);
        // Only the last group is compared, so a table written again after another one opens a
        // second group.
        if (tabella != gruppi.back().nome) gruppi.push_back({tabella});
        gruppi.back().righe += righe;
    }
    gruppi.back().secondi += Secondi(fine - ultimaFine);
    ultimaFine = fine;
}

std::vector<Gruppo> TempiPerGruppo::Fine(Orologio::time_point fine) {
    gruppi.push_back({GruppoFinale, 0, Secondi(fine - ultimaFine)});
    return std::move(gruppi);
}

std::string TabellaScritta(const std::string& sql) {
    for (const std::string inizio : {"INSERT INTO ", "UPDATE ", "DELETE FROM "}) {
        if (sql.compare(0, inizio.size(), inizio) == 0) {
            const std::size_t fine = sql.find(' ', inizio.size());
            // Without a blank after the name, substr runs to the end: "DELETE FROM T" gives T.
            return sql.substr(inizio.size(), fine - inizio.size());
        }
    }
    throw std::runtime_error("non e' la scrittura di una riga: " + sql.substr(0, 60));
}

double Secondi(Orologio::duration durata) {
    return std::chrono::duration<double>(durata).count();
}

}  // namespace benchmark

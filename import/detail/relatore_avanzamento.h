// The run's side of the progress: keeps the state that the watcher is told,
// tells it at each step and, while rows are copied, once the interval has
// passed, and turns the watcher's request to stop into ImportazioneInterrotta.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "import/avanzamento_importazione.h"
#include "import/detail/descrizione_tabella.h"

namespace QVImport {

// Thrown where the run stops at the watcher's request, and caught by the run
// alone. Not a std::exception: a stop is no error, and the handlers that
// give errors their place in the run let it pass untouched.
struct ImportazioneInterrotta {};

class RelatoreAvanzamento {
public:
    explicit RelatoreAvanzamento(AvanzamentoImportazione& osservatore);

    // A new step other than Copia.
    void Fase(FaseImportazione fase);
    // Between two counts, so that the watcher answers while they run.
    void Conteggio() { Relaziona(); }
    // The rows of each table the run copies, in the order it copies them.
    void ImpostaTotali(std::vector<int64_t> totali);

    // The next table in the order of the totals; its rows; its end.
    void InizioTabella(const DescrizioneTabella& tabella);
    void Riga() {
        ++m_stato.righeTabella;
        ++m_stato.righe;
        if (m_stato.righeTabella % RigheTraControlli == 0 &&
            Orologio::now() - m_ultimaRelazione >= Intervallo)
            Relaziona();
    }
    void FineTabella() { Relaziona(); }

private:
    using Orologio = std::chrono::steady_clock;
    // A row takes tens of microseconds: the clock is read every so many.
    static constexpr int64_t RigheTraControlli = 16;
    static constexpr std::chrono::milliseconds Intervallo{IntervalloAvanzamentoMs};

    void Relaziona();

    AvanzamentoImportazione& m_osservatore;
    StatoImportazione m_stato;
    std::vector<int64_t> m_totali;
    std::size_t m_prossimaTabella = 0;
    Orologio::time_point m_ultimaRelazione;
};

}  // namespace QVImport

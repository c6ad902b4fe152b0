// How the import run tells its progress to whoever watches it (the progress
// window, a test), and how it is asked to stop.
#pragma once

#include <cstdint>
#include <string>

namespace QVImport {

// The steps of a run, in their order.
enum class FaseImportazione {
    Apertura,   // opening both archives and checking that Varesko's are empty
    Pulizia,    // emptying the tables a new Varesko comes with
    Conteggio,  // counting the rows each table will give, for the totals
    Copia,      // copying one table, named by its title
    Conferma,   // committing: from here on the run can no longer be stopped
};

struct StatoImportazione {
    FaseImportazione fase = FaseImportazione::Apertura;
    std::string titolo;  // Copia: what a user calls the table's rows (UTF-8)
    // Copia: the rows of the table read so far, out of its total.
    int64_t righeTabella = 0;
    int64_t totaleTabella = 0;
    // From Copia on: the rows of the whole run read so far, out of its total.
    // Each count only grows, and a table's ends at its total.
    int64_t righe = 0;
    int64_t totale = 0;
};

class AvanzamentoImportazione {
public:
    virtual ~AvanzamentoImportazione() = default;

    // Told at each step, between the counts of two tables, at the start and
    // at the end of each table and, while a table is copied, at least every
    // IntervalloAvanzamentoMs or so (the clock is looked at every few rows).
    // False asks the run to stop before it reads another row: it rolls both
    // transactions back and ends with EsitoImportazione::Interrotta. The
    // answer to Conferma is not heeded: the commit has begun. By default the
    // run goes on.
    virtual bool Avanza(const StatoImportazione& stato);
};

// How often, at most, the run tells its progress while it copies.
constexpr int IntervalloAvanzamentoMs = 40;

}  // namespace QVImport

/*
 * Replays captured statements in their order over one attachment and one transaction, stamping the
 * end of each, and returns the times by group with the processor time spent.
 */
#include "tools/benchmark_importazione/fase_soglia.h"

#include "tools/benchmark_importazione/archivio_diretto.h"

namespace benchmark {

RisultatoFase MisuraSoglia(const std::vector<Istruzione>& istruzioni, const std::string& varesko,
                           const QVImport::ImpostazioniImportazione& impostazioni) {
    const double cpuPrima = SecondiCpu();
    TempiPerGruppo tempi(Orologio::now());
    {
        ArchivioDiretto archivio(varesko, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
        for (const Istruzione& istruzione : istruzioni) {
            archivio.Esegui(istruzione.sql);
            tempi.Eseguita(istruzione.origine, istruzione.sql, Orologio::now());
        }
        // The commit, and then the end of the block that destroys archivio, come before Fine reads
        // the closing time.
        archivio.ConfermaEStacca();
    }
    RisultatoFase risultato;
    risultato.gruppi = tempi.Fine(Orologio::now());
    risultato.secondiCpu = SecondiCpu() - cpuPrima;
    return risultato;
}

}  // namespace benchmark

#include "tools/benchmark_importazione/fase_soglia.h"

#include <ibase.h>

#include <stdexcept>

namespace benchmark {

namespace {

constexpr unsigned short Dialetto = SQL_DIALECT_V6;

void Controlla(const ISC_STATUS* stato, const char* operazione) {
    if (stato[0] != 1 || stato[1] == 0) return;
    std::string messaggio = operazione;
    char riga[512];
    const ISC_STATUS* vettore = stato;
    while (fb_interpret(riga, sizeof riga, &vettore) > 0) messaggio += std::string("\n") + riga;
    throw std::runtime_error(messaggio);
}

// One attachment of the kind the import's destination connection makes, with
// one transaction of the kind it starts (read-write, snapshot, waiting on
// locks). What is still
// open when it goes is rolled back and detached.
class ArchivioDiretto {
public:
    ArchivioDiretto(const std::string& percorso, const std::string& utente,
                    const std::string& password) {
        std::string dpb(1, isc_dpb_version1);
        AggiungiTesto(dpb, isc_dpb_user_name, utente);
        AggiungiTesto(dpb, isc_dpb_password, password);
        // The character set of the import's connections: the engine reads the
        // statements' texts in it.
        AggiungiTesto(dpb, isc_dpb_lc_ctype, "UTF8");
        ISC_STATUS_ARRAY stato;
        isc_attach_database(stato, 0, percorso.c_str(), &database, static_cast<short>(dpb.size()),
                            dpb.data());
        Controlla(stato, "isc_attach_database");
        const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
        isc_start_transaction(stato, &transazione, 1, &database,
                              static_cast<unsigned short>(sizeof tpb), tpb);
        Controlla(stato, "isc_start_transaction");
    }

    ~ArchivioDiretto() {
        ISC_STATUS_ARRAY stato;
        if (transazione != 0) isc_rollback_transaction(stato, &transazione);
        if (database != 0) isc_detach_database(stato, &database);
    }

    ArchivioDiretto(const ArchivioDiretto&) = delete;
    ArchivioDiretto& operator=(const ArchivioDiretto&) = delete;

    void Esegui(const std::string& sql) {
        ISC_STATUS_ARRAY stato;
        isc_dsql_execute_immediate(stato, &database, &transazione, 0, sql.c_str(), Dialetto,
                                   nullptr);
        Controlla(stato, "isc_dsql_execute_immediate");
    }

    void ConfermaEStacca() {
        ISC_STATUS_ARRAY stato;
        isc_commit_transaction(stato, &transazione);
        Controlla(stato, "isc_commit_transaction");
        isc_detach_database(stato, &database);
        Controlla(stato, "isc_detach_database");
    }

private:
    static void AggiungiTesto(std::string& blocco, char etichetta, const std::string& testo) {
        if (testo.size() > 255) throw std::runtime_error("testo troppo lungo per il DPB");
        blocco += etichetta;
        blocco += static_cast<char>(testo.size());
        blocco += testo;
    }

    isc_db_handle database = 0;
    isc_tr_handle transazione = 0;
};

}  // namespace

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
        archivio.ConfermaEStacca();
    }
    RisultatoFase risultato;
    risultato.gruppi = tempi.Fine(Orologio::now());
    risultato.secondiCpu = SecondiCpu() - cpuPrima;
    return risultato;
}

}  // namespace benchmark

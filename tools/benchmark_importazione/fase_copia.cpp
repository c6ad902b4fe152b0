#include "tools/benchmark_importazione/fase_copia.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/benchmark_importazione/archivio_diretto.h"
#include "tools/benchmark_importazione/tabelle_copiate.h"
#include "tools/benchmark_importazione/tempi_per_gruppo.h"
#include "tools/genera_archivi_campione/schema_text.h"

namespace benchmark {

namespace {

const char* const PrefissoOlmero = "OLMERO_";

std::map<std::string, TabellaCopiata> TabelleCopiateDa(ArchivioDiretto& olmero,
                                                       const std::vector<Istruzione>& istruzioni) {
    return TabelleCopiate(istruzioni, [&](const std::string& tabella) {
        return olmero.Prepara("SELECT * FROM " + tabella)->NomiColonne();
    });
}

// Every row of the source table, read as the expressions say, into the
// columns of the destination table, through one prepared INSERT whose values
// are the row just fetched; told row by row.
long CopiaTabella(ArchivioDiretto& sorgente, const std::string& tabellaSorgente,
                  const std::vector<std::string>& espressioni, ArchivioDiretto& destinazione,
                  const std::string& tabellaDestinazione, const std::vector<std::string>& colonne,
                  const std::function<void()>& riga) {
    const auto lettura =
        sorgente.Prepara("SELECT " + Elenco(espressioni) + " FROM " + tabellaSorgente);
    std::vector<std::string> marcatori(colonne.size(), "?");
    const auto scrittura =
        destinazione.Prepara("INSERT INTO " + tabellaDestinazione + " (" + Elenco(colonne) +
                             ") VALUES (" + Elenco(marcatori) + ")");
    lettura->Esegui();
    long righe = 0;
    while (lettura->Leggi()) {
        scrittura->Esegui(lettura->Riga());
        ++righe;
        if (riga) riga();
    }
    return righe;
}

// One step of a floor, in the order of the import's statements: a statement
// of the import's executed as it is, or a table that the floor writes in
// place of the import's INSERTs into it.
struct Passo {
    const Istruzione* istruzione = nullptr;  // null for a table
    std::string tabella;
};

// The import's statements with each table's INSERTs made one step at the
// first of them; worked out before the clock starts, so that passing over
// the INSERTs of a table already written is not timed as the floor's work.
std::vector<Passo> PassiDellaSoglia(const std::vector<Istruzione>& istruzioni) {
    std::vector<Passo> passi;
    std::string ultimaTabella;
    for (const Istruzione& istruzione : istruzioni) {
        if (!InserisceRiga(istruzione)) {
            passi.push_back({&istruzione, {}});
            continue;
        }
        std::string tabella = TabellaScritta(istruzione.sql);
        if (tabella == ultimaTabella) continue;
        ultimaTabella = tabella;
        passi.push_back({nullptr, std::move(tabella)});
    }
    return passi;
}

// The steps in their order, each table's rows written by scrivi.
RisultatoFase Misura(
    const std::vector<Passo>& passi, ArchivioDiretto& destinazione,
    const std::map<std::string, TabellaCopiata>& tabelle,
    const std::function<void(const std::string&, const TabellaCopiata&, TempiPerGruppo&)>& scrivi,
    double cpuPrima, Orologio::time_point inizio) {
    TempiPerGruppo tempi(inizio);
    for (const Passo& passo : passi) {
        if (passo.istruzione) {
            destinazione.Esegui(passo.istruzione->sql);
            tempi.Eseguita(passo.istruzione->origine, passo.istruzione->sql, Orologio::now());
        } else {
            scrivi(passo.tabella, tabelle.at(passo.tabella), tempi);
        }
    }
    destinazione.ConfermaEStacca();
    RisultatoFase risultato;
    risultato.gruppi = tempi.Fine(Orologio::now());
    risultato.secondiCpu = SecondiCpu() - cpuPrima;
    return risultato;
}

// The Olmero tables under the prefix, without their keys, filled from Olmero.
void CopiaOlmeroNellaDestinazione(ArchivioDiretto& olmero, ArchivioDiretto& destinazione,
                                  const std::map<std::string, TabellaCopiata>& tabelle) {
    const std::string schema = campione::SchemaOlmero;
    for (std::size_t da = 0; da < schema.size();) {
        const std::size_t fine = std::min(schema.find(';', da), schema.size());
        std::string istruzione = schema.substr(da, fine - da);
        da = fine + 1;
        const std::size_t crea = istruzione.find("CREATE TABLE ");
        if (crea == std::string::npos) continue;
        istruzione = istruzione.substr(crea);
        istruzione.insert(13, PrefissoOlmero);
        for (std::size_t chiave; (chiave = istruzione.find(" PRIMARY KEY")) != std::string::npos;)
            istruzione.erase(chiave, 12);
        destinazione.Esegui(istruzione);
    }
    destinazione.Conferma();
    for (const auto& [nome, tabella] : tabelle)
        CopiaTabella(olmero, nome, tabella.colonneOlmero, destinazione, PrefissoOlmero + nome,
                     tabella.colonneOlmero, {});
    destinazione.Conferma();
}

}  // namespace

RisultatoFase MisuraCopiaPreparata(const std::vector<Istruzione>& istruzioni,
                                   const std::string& olmero, const std::string& varesko,
                                   const QVImport::ImpostazioniImportazione& impostazioni) {
    // Reading the captured statements is the benchmark's own work: before the clock.
    const std::map<std::string, TabellaCopiata> tabelle = [&] {
        ArchivioDiretto sorgente(olmero, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
        return TabelleCopiateDa(sorgente, istruzioni);
    }();
    const std::vector<Passo> passi = PassiDellaSoglia(istruzioni);
    const double cpuPrima = SecondiCpu();
    const Orologio::time_point inizio = Orologio::now();
    ArchivioDiretto sorgente(olmero, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
    ArchivioDiretto destinazione(varesko, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
    const auto scrivi = [&](const std::string& nome, const TabellaCopiata& tabella,
                            TempiPerGruppo& tempi) {
        const std::string riga = "INSERT INTO " + nome + " ";
        CopiaTabella(sorgente, nome, tabella.espressioni, destinazione, nome, tabella.colonne,
                     [&] { tempi.Eseguita(QVDB::ExecutedBy::WriteBack, riga, Orologio::now()); });
    };
    return Misura(passi, destinazione, tabelle, scrivi, cpuPrima, inizio);
}

RisultatoFase MisuraInsertSelect(const std::vector<Istruzione>& istruzioni,
                                 const std::string& olmero, const std::string& varesko,
                                 const QVImport::ImpostazioniImportazione& impostazioni) {
    ArchivioDiretto destinazione(varesko, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
    std::map<std::string, TabellaCopiata> tabelle;
    {
        ArchivioDiretto sorgente(olmero, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
        tabelle = TabelleCopiateDa(sorgente, istruzioni);
        CopiaOlmeroNellaDestinazione(sorgente, destinazione, tabelle);
    }
    const std::vector<Passo> passi = PassiDellaSoglia(istruzioni);
    const double cpuPrima = SecondiCpu();
    const Orologio::time_point inizio = Orologio::now();
    const auto scrivi = [&](const std::string& nome, const TabellaCopiata& tabella,
                            TempiPerGruppo& tempi) {
        destinazione.Esegui("INSERT INTO " + nome + " (" + Elenco(tabella.colonne) + ") SELECT " +
                            Elenco(tabella.espressioni) + " FROM " + PrefissoOlmero + nome);
        // One statement wrote the table's rows: its group counts them all.
        tempi.Eseguita(QVDB::ExecutedBy::WriteBack, "INSERT INTO " + nome + " ", Orologio::now(),
                       tabella.righe);
    };
    return Misura(passi, destinazione, tabelle, scrivi, cpuPrima, inizio);
}

}  // namespace benchmark

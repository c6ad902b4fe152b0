#include "tools/benchmark_importazione/fase_copia.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "tools/benchmark_importazione/archivio_diretto.h"
#include "tools/benchmark_importazione/tempi_per_gruppo.h"
#include "tools/genera_archivi_campione/schema_text.h"

namespace benchmark {

namespace {

const char* const PrefissoOlmero = "OLMERO_";

bool InserisceRiga(const Istruzione& istruzione) {
    return istruzione.origine == QVDB::ExecutedBy::WriteBack &&
           istruzione.sql.compare(0, 12, "INSERT INTO ") == 0;
}

// "INSERT INTO T (A, B) VALUES (...)": A and B.
std::vector<std::string> ColonneScritte(const std::string& sql) {
    const std::size_t inizio = sql.find('(') + 1;
    const std::size_t fine = sql.find(')', inizio);
    std::vector<std::string> colonne;
    for (std::size_t da = inizio; da < fine;) {
        const std::size_t virgola = std::min(sql.find(", ", da), fine);
        colonne.push_back(sql.substr(da, virgola - da));
        da = virgola + 2;
    }
    return colonne;
}

std::string Elenco(const std::vector<std::string>& nomi, const std::string& ciascuno = "") {
    std::string testo;
    for (const std::string& nome : nomi) testo += (testo.empty() ? "" : ", ") + ciascuno + nome;
    return testo;
}

struct TabellaCopiata {
    std::vector<std::string> colonne;  // in the order the import first wrote them
    long righe = 0;
};

// For each table the import filled, the columns it wrote (in any row) that
// the Olmero table also has, and its rows.
std::map<std::string, TabellaCopiata> TabelleCopiate(const std::vector<Istruzione>& istruzioni,
                                                     ArchivioDiretto& olmero) {
    std::map<std::string, TabellaCopiata> tabelle;
    for (const Istruzione& istruzione : istruzioni) {
        if (!InserisceRiga(istruzione)) continue;
        TabellaCopiata& tabella = tabelle[TabellaScritta(istruzione.sql)];
        ++tabella.righe;
        for (const std::string& colonna : ColonneScritte(istruzione.sql))
            if (std::find(tabella.colonne.begin(), tabella.colonne.end(), colonna) ==
                tabella.colonne.end())
                tabella.colonne.push_back(colonna);
    }
    for (auto& [nome, tabella] : tabelle) {
        const std::vector<std::string> inOlmero =
            olmero.Prepara("SELECT * FROM " + nome)->NomiColonne();
        tabella.colonne.erase(std::remove_if(tabella.colonne.begin(), tabella.colonne.end(),
                                             [&](const std::string& colonna) {
                                                 return std::find(inOlmero.begin(), inOlmero.end(),
                                                                  colonna) == inOlmero.end();
                                             }),
                              tabella.colonne.end());
    }
    return tabelle;
}

// Every row of the source table into the destination table, through one
// prepared INSERT whose values are the row just fetched; told row by row.
long CopiaTabella(ArchivioDiretto& sorgente, const std::string& tabellaSorgente,
                  ArchivioDiretto& destinazione, const std::string& tabellaDestinazione,
                  const std::vector<std::string>& colonne, const std::function<void()>& riga) {
    const auto lettura = sorgente.Prepara("SELECT " + Elenco(colonne) + " FROM " + tabellaSorgente);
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

// The import's statements in their order, each table's rows written at its
// first INSERT by scrivi and its other INSERTs left out.
RisultatoFase Misura(
    const std::vector<Istruzione>& istruzioni, ArchivioDiretto& destinazione,
    const std::map<std::string, TabellaCopiata>& tabelle,
    const std::function<void(const std::string&, const TabellaCopiata&, TempiPerGruppo&)>& scrivi,
    double cpuPrima, Orologio::time_point inizio) {
    TempiPerGruppo tempi(inizio);
    std::string ultimaTabella;
    for (const Istruzione& istruzione : istruzioni) {
        if (!InserisceRiga(istruzione)) {
            destinazione.Esegui(istruzione.sql);
            tempi.Eseguita(istruzione.origine, istruzione.sql, Orologio::now());
            continue;
        }
        const std::string tabella = TabellaScritta(istruzione.sql);
        if (tabella == ultimaTabella) continue;
        ultimaTabella = tabella;
        scrivi(tabella, tabelle.at(tabella), tempi);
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
        CopiaTabella(olmero, nome, destinazione, PrefissoOlmero + nome, tabella.colonne, {});
    destinazione.Conferma();
}

}  // namespace

RisultatoFase MisuraCopiaPreparata(const std::vector<Istruzione>& istruzioni,
                                   const std::string& olmero, const std::string& varesko,
                                   const QVImport::ImpostazioniImportazione& impostazioni) {
    const double cpuPrima = SecondiCpu();
    const Orologio::time_point inizio = Orologio::now();
    ArchivioDiretto sorgente(olmero, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
    ArchivioDiretto destinazione(varesko, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
    const std::map<std::string, TabellaCopiata> tabelle = TabelleCopiate(istruzioni, sorgente);
    const auto scrivi = [&](const std::string& nome, const TabellaCopiata& tabella,
                            TempiPerGruppo& tempi) {
        const std::string riga = "INSERT INTO " + nome + " ";
        CopiaTabella(sorgente, nome, destinazione, nome, tabella.colonne,
                     [&] { tempi.Eseguita(QVDB::ExecutedBy::WriteBack, riga, Orologio::now()); });
    };
    return Misura(istruzioni, destinazione, tabelle, scrivi, cpuPrima, inizio);
}

RisultatoFase MisuraInsertSelect(const std::vector<Istruzione>& istruzioni,
                                 const std::string& olmero, const std::string& varesko,
                                 const QVImport::ImpostazioniImportazione& impostazioni) {
    ArchivioDiretto destinazione(varesko, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
    std::map<std::string, TabellaCopiata> tabelle;
    {
        ArchivioDiretto sorgente(olmero, impostazioni.DatabaseUser, impostazioni.DatabasePassword);
        tabelle = TabelleCopiate(istruzioni, sorgente);
        CopiaOlmeroNellaDestinazione(sorgente, destinazione, tabelle);
    }
    const double cpuPrima = SecondiCpu();
    const Orologio::time_point inizio = Orologio::now();
    const auto scrivi = [&](const std::string& nome, const TabellaCopiata& tabella,
                            TempiPerGruppo& tempi) {
        destinazione.Esegui("INSERT INTO " + nome + " (" + Elenco(tabella.colonne) + ") SELECT " +
                            Elenco(tabella.colonne) + " FROM " + PrefissoOlmero + nome);
        // One statement wrote the table's rows: its group counts them all.
        const std::string riga = "INSERT INTO " + nome + " ";
        const Orologio::time_point fine = Orologio::now();
        for (long i = 0; i < tabella.righe; ++i)
            tempi.Eseguita(QVDB::ExecutedBy::WriteBack, riga, fine);
    };
    return Misura(istruzioni, destinazione, tabelle, scrivi, cpuPrima, inizio);
}

}  // namespace benchmark

#include "import/detail/valori_generatori.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

#include "qvdb/recordset_base.h"

namespace QVImport {

namespace {

const char* const GeneratoriUtente =
    "SELECT TRIM(RDB$GENERATOR_NAME) AS NOME FROM RDB$GENERATORS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1";

// The name as a delimited identifier: whatever the archive calls a
// generator, the statement reads it as that one name.
std::string Identificatore(const std::string& nome) {
    std::string delimitato = "\"";
    for (const char carattere : nome) {
        delimitato += carattere;
        if (carattere == '"') delimitato += '"';
    }
    return delimitato + "\"";
}

// The rows are read through a recordset, not a statement of the connection:
// reading the generators is no part of the work that the run executes.
void PerOgniRiga(QVDB::DatabaseBase& database, const std::string& query,
                 const std::function<void(QVDB::RecordsetBase&)>& leggiRiga) {
    const std::shared_ptr<QVDB::RecordsetBase> righe = database.CreateRecordset(QVDB::FO_RO);
    righe->Open(query, "", "");
    for (; !righe->IsEOF(); righe->MoveNext()) leggiRiga(*righe);
    righe->Close();
}

int64_t ValoreAttuale(QVDB::DatabaseBase& database, const std::string& nome) {
    int64_t valore = 0;
    PerOgniRiga(
        database, "SELECT GEN_ID(" + Identificatore(nome) + ", 0) AS VALORE FROM RDB$DATABASE",
        [&valore](QVDB::RecordsetBase& riga) { valore = riga.Field("VALORE").GetAsLargeInt(); });
    return valore;
}

// The new transaction replaces the one whose commit failed, which the client
// library rolls back as its last handle goes. The generators are then read as
// the archive holds them, and those that differ are put back. daRiportare
// holds, at any moment, the generators that may still differ from their
// values before the run.
void RiportaGeneratori(QVDB::DatabaseBase& destinazione, const std::vector<ValoreGeneratore>& prima,
                       std::vector<ValoreGeneratore>& daRiportare) {
    destinazione.BeginTransaction();
    std::vector<ValoreGeneratore> cambiati;
    for (const ValoreGeneratore& generatore : prima)
        if (ValoreAttuale(destinazione, generatore.nome) != generatore.valore)
            cambiati.push_back(generatore);
    daRiportare = cambiati;
    for (const ValoreGeneratore& generatore : cambiati)
        destinazione.Execute("ALTER SEQUENCE " + Identificatore(generatore.nome) +
                             " RESTART WITH " + std::to_string(generatore.valore));
    destinazione.Commit();
    daRiportare.clear();
}

std::string Elenco(const std::vector<ValoreGeneratore>& generatori) {
    std::string elenco;
    for (const ValoreGeneratore& generatore : generatori) {
        if (!elenco.empty()) elenco += ", ";
        elenco += generatore.nome + " = " + std::to_string(generatore.valore);
    }
    return elenco;
}

}  // namespace

std::vector<ValoreGeneratore> LeggiGeneratori(QVDB::DatabaseBase& database) {
    std::vector<ValoreGeneratore> generatori;
    PerOgniRiga(database, GeneratoriUtente, [&generatori](QVDB::RecordsetBase& riga) {
        generatori.push_back({riga.Field("NOME").GetAsString(), 0});
    });
    for (ValoreGeneratore& generatore : generatori)
        generatore.valore = ValoreAttuale(database, generatore.nome);
    return generatori;
}

void CommitDestinazione(QVDB::DatabaseBase& destinazione,
                        const std::vector<ValoreGeneratore>& primaDellImportazione) {
    try {
        destinazione.Commit();
    } catch (const std::exception& erroreCommit) {
        std::vector<ValoreGeneratore> daRiportare = primaDellImportazione;
        std::string erroreRipristino;
        try {
            RiportaGeneratori(destinazione, primaDellImportazione, daRiportare);
        } catch (const std::exception& errore) {
            erroreRipristino = errore.what();
        }
        if (daRiportare.empty()) throw;
        throw std::runtime_error(std::string(erroreCommit.what()) +
                                 "\n\nImpossibile riportare i generatori di Varesko al valore "
                                 "che avevano prima dell'importazione: " +
                                 Elenco(daRiportare) + ".\n" + erroreRipristino);
    }
}

}  // namespace QVImport

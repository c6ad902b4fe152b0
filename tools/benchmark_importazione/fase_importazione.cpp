#include "tools/benchmark_importazione/fase_importazione.h"

#include <stdexcept>

#include <wx/string.h>

#include "import/esecuzione_importazione.h"

namespace benchmark {

namespace {

// Stamps each statement with the time it ended, while installed.
class OsservaTempi : public QVDB::StatementObserver {
public:
    explicit OsservaTempi(TempiPerGruppo& tempi)
        : tempi(tempi), precedente(QVDB::SetStatementObserver(this)) {}
    ~OsservaTempi() override { QVDB::SetStatementObserver(precedente); }
    OsservaTempi(const OsservaTempi&) = delete;
    OsservaTempi& operator=(const OsservaTempi&) = delete;

    void Executed(QVDB::ExecutedBy origine, const std::string& sql,
                  const QVDB::BoundValues&) override {
        tempi.Eseguita(origine, sql, Orologio::now());
    }

private:
    TempiPerGruppo& tempi;
    QVDB::StatementObserver* precedente;
};

// The run as "Procedi" starts it: the connections in slots of the caller,
// the settings of the environment, the paths as toolkit strings. Its
// progress is told, as to the progress window, to a watcher that lets it go
// on: what is measured is the run's own cost of telling it.
void Importa(const std::string& olmero, const std::string& varesko,
             const QVImport::ImpostazioniImportazione& impostazioni) {
    QVImport::Connessione dbOlmero, dbVaresko;
    QVImport::EsecuzioneImportazione esecuzione(dbOlmero, dbVaresko, impostazioni);
    QVImport::AvanzamentoImportazione senzaFinestra;
    if (esecuzione.Esegui(wxString::FromUTF8(olmero), wxString::FromUTF8(varesko), senzaFinestra) !=
        QVImport::EsitoImportazione::Completata)
        throw std::runtime_error("importazione rifiutata: " + varesko + " non e' vuoto");
}

}  // namespace

RisultatoFase MisuraImportazione(const std::string& olmero, const std::string& varesko,
                                 const QVImport::ImpostazioniImportazione& impostazioni) {
    const long primaKb = ResidenteKb();
    const double cpuPrima = SecondiCpu();
    TempiPerGruppo tempi(Orologio::now());
    {
        const OsservaTempi osserva(tempi);
        Importa(olmero, varesko, impostazioni);
    }
    RisultatoFase risultato;
    risultato.gruppi = tempi.Fine(Orologio::now());
    risultato.secondiCpu = SecondiCpu() - cpuPrima;
    risultato.memoria = {primaKb, PiccoResidenteKb()};
    return risultato;
}

std::vector<Istruzione> CatturaImportazione(
    const std::string& olmero, const std::string& varesko,
    const QVImport::ImpostazioniImportazione& impostazioni) {
    const CatturaIstruzioni cattura;
    Importa(olmero, varesko, impostazioni);
    return cattura.Istruzioni();
}

}  // namespace benchmark

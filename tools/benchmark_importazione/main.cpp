// benchmark_importazione: the import run against three floors (the prepared
// copy, the literal statements, INSERT ... SELECT) on a pair of sample archives; see Uso in
// opzioni.cpp. Each measurement runs in a child process of its own (this program with --fase), so
// that it starts a fresh engine and its peak memory is its own.
#include <exception>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/conversione_stringhe.h"
#include "import/impostazioni_importazione.h"
#include "tools/benchmark_importazione/cartella_di_lavoro.h"
#include "tools/benchmark_importazione/fase_copia.h"
#include "tools/benchmark_importazione/fase_importazione.h"
#include "tools/benchmark_importazione/fase_soglia.h"
#include "tools/benchmark_importazione/istruzioni_catturate.h"
#include "tools/benchmark_importazione/opzioni.h"
#include "tools/benchmark_importazione/processo_figlio.h"
#include "tools/benchmark_importazione/rapporto.h"
#include "tools/genera_archivi_campione/archivi_campione.h"

namespace benchmark {

namespace {

// The parent passes these names after --fase and EseguiFase chooses the measurement by them.
const char* const FaseImportazione = "importazione";
const char* const FaseSoglia = "soglia";
const char* const FaseCopia = "copia";
const char* const FaseInsertSelect = "insertselect";

// A step of the parent, with its time on the standard error.
void Passo(const std::string& descrizione, const std::function<void()>& passo) {
    // Progress stays off the standard output, which carries the report. If the step throws, the
    // line is left without its time.
    std::cerr << descrizione << "..." << std::flush;
    const Orologio::time_point inizio = Orologio::now();
    passo();
    std::cerr << " " << std::fixed << std::setprecision(1) << Secondi(Orologio::now() - inizio)
              << " s\n";
}

// The child's side: one measurement, its result on the standard output.
void EseguiFase(const Opzioni& opzioni) {
    const auto impostazioni = QVImport::ImpostazioniImportazione::DaAmbiente();
    const std::vector<std::string>& argomenti = opzioni.argomentiFase;
    // The copies take the statements file, the Olmero archive and the destination. The import
    // takes Olmero and the destination, the literal floor the statements file and the destination.
    // An unknown name is held to two paths first, and refused as unknown only after that.
    const bool copia = opzioni.fase == FaseCopia || opzioni.fase == FaseInsertSelect;
    if (argomenti.size() != (copia ? 3u : 2u))
        throw std::invalid_argument(copia ? "--fase vuole tre percorsi"
                                          : "--fase vuole due percorsi");
    if (opzioni.fase == FaseImportazione) {
        // The parent parses this text with LeggiRisultato, so a phase must print nothing else on
        // the standard output.
        std::cout << TestoRisultato(MisuraImportazione(argomenti[0], argomenti[1], impostazioni));
    } else if (copia) {
        const std::vector<Istruzione> istruzioni = LeggiIstruzioni(argomenti[0]);
        const auto misura = opzioni.fase == FaseCopia ? MisuraCopiaPreparata : MisuraInsertSelect;
        std::cout << TestoRisultato(misura(istruzioni, argomenti[1], argomenti[2], impostazioni));
    } else if (opzioni.fase == FaseSoglia) {
        const std::vector<Istruzione> istruzioni = LeggiIstruzioni(argomenti[0]);
        std::cout << TestoRisultato(MisuraSoglia(istruzioni, argomenti[1], impostazioni));
    } else {
        throw std::invalid_argument("fase sconosciuta: " + opzioni.fase);
    }
}

// The import and the floor must have executed the same statements.
void ControllaGruppi(const RisultatoFase& importazione, const RisultatoFase& soglia) {
    // Comparing the sizes first keeps the index valid in both lists, and the loop stops at the
    // first difference. Names and row counts must agree group by group; the times are free to
    // differ.
    bool uguali = importazione.gruppi.size() == soglia.gruppi.size();
    for (std::size_t i = 0; uguali && i < soglia.gruppi.size(); ++i)
        uguali = importazione.gruppi[i].nome == soglia.gruppi[i].nome &&
                 importazione.gruppi[i].righe == soglia.gruppi[i].righe;
    if (!uguali)
        throw std::runtime_error(
            "l'importazione misurata ha eseguito istruzioni diverse da quelle catturate");
}

// The parent's side: it prepares the archives and the statements file once, then has every
// measurement made by a child process on a new copy of the empty destination, and reports when all
// repetitions are done.
class Benchmark {
public:
    explicit Benchmark(const Opzioni& opzioni)
        : opzioni(opzioni),
          impostazioni(QVImport::ImpostazioniImportazione::DaAmbiente()),
          cartella(opzioni.cartella),
          olmero(cartella.File("Olmero.fdb")),
          nuovoVaresko(cartella.File("Varesko_nuovo.fdb")),
          destinazione(cartella.File("Varesko.fdb")),
          fileIstruzioni(cartella.File("istruzioni.txt")) {}

    // The order matters: the capture needs the archives, and the three floors read the file that
    // the capture writes. An exception from a step ends the run before the report is written.
    void Esegui() {
        const campione::Quantita& q = opzioni.quantita;
        std::cout << "Archivi: " << q.clientiFornitori << " clienti e fornitori, " << q.articoli
                  << " articoli e codici a barre, " << q.linkFornitori << " legami, " << q.movimenti
                  << " movimenti. Mediane di " << opzioni.ripetizioni << " ripetizioni.\n\n";
        Passo("creazione degli archivi", [this] {
            campione::CreaOlmeroCampione(olmero, opzioni.quantita, impostazioni.DatabaseUser,
                                         impostazioni.DatabasePassword);
            campione::CreaNuovoVaresko(nuovoVaresko, impostazioni.DatabaseUser);
        });
        Passo("cattura delle istruzioni dell'importazione", [this] {
            // The import refuses a destination that is not empty, so the capture needs a fresh one
            // too. It runs in this process, untimed but for the step's own line.
            NuovaDestinazione();
            ScriviIstruzioni(fileIstruzioni,
                             CatturaImportazione(olmero, destinazione, impostazioni));
        });
        // Each repetition makes all four measurements in turn, so with 3 repetitions there are 12
        // children, and a slow spell of the machine is not charged to one phase alone.
        for (int ripetizione = 1; ripetizione <= opzioni.ripetizioni; ++ripetizione) {
            const std::string numero =
                std::to_string(ripetizione) + "/" + std::to_string(opzioni.ripetizioni);
            Passo("importazione " + numero, [this] {
                importazioni.push_back(Misura({FaseImportazione, olmero}));
            });
            Passo("copia preparata " + numero, [this] {
                // The indexes 0, 1 and 2 here and below follow the order of the initializer of
                // soglie.
                soglie[0].ripetizioni.push_back(Misura({FaseCopia, fileIstruzioni, olmero}));
            });
            Passo("letterali " + numero, [this] {
                soglie[1].ripetizioni.push_back(Misura({FaseSoglia, fileIstruzioni}));
            });
            Passo("INSERT ... SELECT " + numero, [this] {
                soglie[2].ripetizioni.push_back(Misura({FaseInsertSelect, fileIstruzioni, olmero}));
            });
            // back() is the result of this repetition in each list. A mismatch throws at once,
            // before further repetitions are spent on figures that cannot be compared.
            for (const Soglia& soglia : soglie)
                ControllaGruppi(importazioni.back(), soglia.ripetizioni.back());
        }
        ScriviRapporto(std::cout, importazioni, soglie);
    }

private:
    // A copy of the new Varesko in place of the previous destination.
    void NuovaDestinazione() {
        std::filesystem::copy_file(nuovoVaresko, destinazione,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A child process with the phase and its paths, the fresh destination last.
    RisultatoFase Misura(std::vector<std::string> fase) {
        // The previous phase has filled the destination, so it is replaced before each child
        // starts.
        NuovaDestinazione();
        // {"soglia", istruzioni.txt} becomes {"--fase", "soglia", istruzioni.txt, Varesko.fdb}:
        // after the phase name come the two paths that EseguiFase expects. The vector is taken by
        // value, so it can be changed here.
        fase.insert(fase.begin(), "--fase");
        fase.push_back(destinazione);
        return LeggiRisultato(EseguiFiglio(fase));
    }

    // Held by reference: the options must outlive this object, as those of main do.
    const Opzioni& opzioni;
    const QVImport::ImpostazioniImportazione impostazioni;
    // Must stay above the paths: members are initialised in the order of declaration, and the
    // paths are asked of cartella. Its destructor removes the archives, also when Esegui throws
    // and main catches the exception.
    const CartellaDiLavoro cartella;
    const std::string olmero;
    const std::string nuovoVaresko;
    const std::string destinazione;
    const std::string fileIstruzioni;
    // One result per repetition, in step with the ripetizioni of each entry in soglie.
    std::vector<RisultatoFase> importazioni;
    // The prepared copy, the import's statements as literals by
    // execute-immediate, INSERT ... SELECT per table.
    std::vector<Soglia> soglie{{"copia", {}}, {"letterali", {}}, {"ins-sel", {}}};
};

}  // namespace

}  // namespace benchmark

// Ends with 0 on success or when help is asked for, 2 when the options cannot be read, and 1 when
// a measurement or the benchmark fails.
int main(int argc, char** argv) {
    benchmark::Opzioni opzioni;
    try {
        opzioni = benchmark::LeggiOpzioni(argc, argv);
    } catch (const std::exception& errore) {
        std::cerr << errore.what() << "\n\n" << benchmark::Uso;
        return 2;
    }
    if (opzioni.aiuto) {
        std::cout << benchmark::Uso;
        return 0;
    }
    try {
        // Stands before the choice between the two roles because parent and child each attach to
        // archives on their own.
        QVImport::UsaNomiFileUtf8();  // before the first attach
        // A phase name marks the child, which makes one measurement; without it the program is the
        // parent.
        if (!opzioni.fase.empty())
            benchmark::EseguiFase(opzioni);
        else
            benchmark::Benchmark(opzioni).Esegui();
    } catch (const std::exception& errore) {
        std::cerr << "benchmark_importazione: " << errore.what() << "\n";
        return 1;
    }
    return 0;
}

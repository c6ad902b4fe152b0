/*
 * Turns the command line into an Opzioni and holds the usage text. LeggiOpzioni first separates a
 * child's call, marked by --fase, from a user's call, whose arguments are gathered as option and
 * value pairs before any is applied. That two-step reading lets the multiplier act first and the
 * individual quantities replace its results, whatever order they were typed in. Bad input leaves
 * as std::invalid_argument with a message in Italian.
 */
#include "tools/benchmark_importazione/opzioni.h"

#include <map>
#include <stdexcept>

namespace benchmark {

const char* const Uso =
    "Uso: benchmark_importazione [--moltiplica K] [--clienti N] [--articoli N] [--link N]\n"
    "       [--movimenti N] [--ripetizioni R] [--cartella CARTELLA]\n"
    "Crea una coppia di archivi di esempio in una cartella di lavoro (dentro CARTELLA,\n"
    "o TMPDIR, o /tmp; cancellata alla fine), vi esegue l'importazione come la avvia\n"
    "\"Procedi\" e, ciascuna su una destinazione nuova identica, tre soglie: la copia\n"
    "preparata (ogni tabella letta da Olmero con un cursore e scritta da una INSERT\n"
    "preparata una volta, con i valori della riga letta), le istruzioni dell'importazione\n"
    "con i valori scritti come letterali, una execute-immediate ciascuna, e una\n"
    "INSERT ... SELECT per tabella; tutte in una sola transazione. Ognuna R volte (3),\n"
    "ciascuna in un processo a se'; stampa le mediane per tabella e in totale, i\n"
    "rapporti con ciascuna soglia e il picco di memoria dell'importazione.\n"
    "Quantita': 5000 clienti e fornitori, 20000 articoli (con altrettanti codici a\n"
    "barre), 20000 legami articolo-fornitore, 200000 movimenti; --moltiplica K le\n"
    "moltiplica tutte per K, le altre opzioni fissano una quantita' sola.\n"
    "L'utente del database viene da ISC_USER e ISC_PASSWORD (QUORVEL, lamdo).\n";

namespace {

// Starting from minimo - 1 makes every failed conversion fall below the minimum: for an empty text
// fine and size are both 0, and only that second test rejects it. Comparing fine with the length
// refuses trailing characters, so "12x" stops at 2 of 3 and throws. A number too large for int
// makes stoi throw and ends in the same message.
int Numero(const std::string& opzione, const std::string& testo, int minimo) {
    std::size_t fine = 0;
    int numero = minimo - 1;
    try {
        numero = std::stoi(testo, &fine);
    } catch (const std::exception&) {
        fine = 0;
    }
    if (fine != testo.size() || numero < minimo)
        throw std::invalid_argument(opzione + " vuole un numero intero da " +
                                    std::to_string(minimo) + " in su: " + testo);
    return numero;
}

bool ChiedeAiuto(const std::string& argomento) {
    return argomento == "--help" || argomento == "-h";
}

}  // namespace

Opzioni LeggiOpzioni(int argc, char** argv) {
    Opzioni opzioni;
    if (argc >= 2 && std::string(argv[1]) == "--fase") {
        if (argc < 3) throw std::invalid_argument("--fase senza nome");
        opzioni.fase = argv[2];
        // Whatever follows the phase name is passed on unparsed, even words that look like
        // options; with argc equal to 3 the range is empty.
        opzioni.argomentiFase.assign(argv + 3, argv + argc);
        return opzioni;
    }
    // A repeated option keeps its last value, since each assignment overwrites the one before.
    std::map<std::string, std::string> valori;
    for (int i = 1; i < argc; i += 2) {
        // Only option positions are tested, so in "--cartella -h" the "-h" is a folder name. Help
        // returns at once, before the values already gathered are checked.
        if (ChiedeAiuto(argv[i])) {
            opzioni.aiuto = true;
            return opzioni;
        }
        if (i + 1 >= argc)
            throw std::invalid_argument(std::string("manca il valore di ") + argv[i]);
        valori[argv[i]] = argv[i + 1];
    }
    // Must come before the loop over valori, which overwrites single quantities: "--clienti 100
    // --moltiplica 3" gives 100 clients and suppliers and three times the default of the rest.
    const auto moltiplica = valori.find("--moltiplica");
    if (moltiplica != valori.end()) {
        const int fattore = Numero(moltiplica->first, moltiplica->second, 1);
        campione::Quantita& q = opzioni.quantita;
        q = {q.clientiFornitori * fattore, q.articoli * fattore, q.linkFornitori * fattore,
             q.movimenti * fattore};
    }
    const std::map<std::string, int campione::Quantita::*> conteggi = {
        {"--clienti", &campione::Quantita::clientiFornitori},
        {"--articoli", &campione::Quantita::articoli},
        {"--link", &campione::Quantita::linkFornitori},
        {"--movimenti", &campione::Quantita::movimenti}};
    // Quantities accept 0, while repetitions start from 1 because a median needs at least one
    // value. --moltiplica passes without effect here, having been applied above; any other unknown
    // name throws.
    for (const auto& [opzione, valore] : valori) {
        const auto conteggio = conteggi.find(opzione);
        if (conteggio != conteggi.end())
            opzioni.quantita.*(conteggio->second) = Numero(opzione, valore, 0);
        else if (opzione == "--ripetizioni")
            opzioni.ripetizioni = Numero(opzione, valore, 1);
        else if (opzione == "--cartella")
            opzioni.cartella = valore;
        else if (opzione != "--moltiplica")
            throw std::invalid_argument("opzione non riconosciuta: " + opzione);
    }
    return opzioni;
}

}  // namespace benchmark

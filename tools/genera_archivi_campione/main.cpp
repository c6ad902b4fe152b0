// genera_archivi_campione: a pair of sample archives to try the import on,
// Olmero.fdb full of realistic data and Varesko.fdb as a new installation
// leaves it.
//
//   genera_archivi_campione --olmero DIR --varesko DIR [--scala piccola|grande|N]
//                           [--clienti N] [--articoli N] [--link N] [--movimenti N]
//                           [--sovrascrivi]
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "import/conversione_stringhe.h"
#include "import/impostazioni_importazione.h"
#include "tools/genera_archivi_campione/archivi_campione.h"
#include "tools/genera_archivi_campione/quantita.h"

namespace {

using campione::Quantita;

const char* const Uso =
    "Uso: genera_archivi_campione --olmero CARTELLA --varesko CARTELLA\n"
    "       [--scala piccola|grande|N] [--clienti N] [--articoli N] [--link N]\n"
    "       [--movimenti N] [--sovrascrivi]\n"
    "Crea CARTELLA/Olmero.fdb con dati di esempio e CARTELLA/Varesko.fdb come\n"
    "dopo una nuova installazione. piccola: 50 clienti e fornitori, 200 articoli\n"
    "(con altrettanti codici a barre), 50 legami articolo-fornitore, 500 movimenti;\n"
    "grande: 5000, 20000, 20000, 200000; N: le quantita' di piccola per N.\n"
    "L'utente del database viene da ISC_USER e ISC_PASSWORD (QUORVEL, lamdo).\n";

// When aiuto is set the other fields may be unfilled, so it must be looked at before they are
// used.
struct Opzioni {
    std::filesystem::path cartellaOlmero;
    std::filesystem::path cartellaVaresko;
    Quantita quantita;
    bool sovrascrivi = false;
    bool aiuto = false;  // --help or -h: the usage, and nothing else
};

// Accepts the text only if stoi reads all of it and the result is not negative. "12a" fails
// because fine stops at 2 of 3 characters; empty or too large text makes stoi throw, which leaves
// numero at -1 and ends in the same error. Leading spaces and a plus sign pass, as stoi allows
// them.
int Numero(const std::string& opzione, const std::string& testo) {
    std::size_t fine = 0;
    int numero = -1;
    try {
        numero = std::stoi(testo, &fine);
    } catch (const std::exception&) {
    }
    if (fine != testo.size() || numero < 0)
        throw std::invalid_argument(opzione + " vuole un numero non negativo: " + testo);
    return numero;
}

// Works in two passes: the first collects options with their values as text, the second interprets
// them, so their order on the command line does not matter. When an option is repeated, the last
// value wins.
Opzioni LeggiOpzioni(int argc, char** argv) {
    Opzioni opzioni;
    std::map<std::string, std::string> valori;
    for (int i = 1; i < argc; ++i) {
        const std::string opzione = argv[i];
        if (opzione == "--help" || opzione == "-h") {
            opzioni.aiuto = true;
            // Returns before the check for the two folders, so help can be asked for on its own.
            return opzioni;
        }
        if (opzione == "--sovrascrivi") {
            opzioni.sovrascrivi = true;
        } else if (i + 1 < argc && opzione.rfind("--", 0) == 0) {
            // Any name starting with "--" is taken here together with the next argument; unknown
            // names are refused in the loop at the end. An option in last place with no value goes
            // to the error below.
            valori[opzione] = argv[++i];
        } else {
            throw std::invalid_argument("opzione non riconosciuta: " + opzione);
        }
    }
    if (!valori.count("--olmero") || !valori.count("--varesko"))
        throw std::invalid_argument("servono --olmero e --varesko");
    opzioni.cartellaOlmero = std::filesystem::u8path(valori["--olmero"]);
    opzioni.cartellaVaresko = std::filesystem::u8path(valori["--varesko"]);
    // The scale sets every count first and the single options then override it: "--articoli 10
    // --scala grande" gives 10 articles and the large counts for the rest.
    opzioni.quantita = Quantita::DaTesto(valori.count("--scala") ? valori["--scala"] : "piccola");
    // Maps each option to the field it sets. A new count needs only a line here, besides the usage
    // text.
    const std::map<std::string, int Quantita::*> conteggi = {
        {"--clienti", &Quantita::clientiFornitori},
        {"--articoli", &Quantita::articoli},
        {"--link", &Quantita::linkFornitori},
        {"--movimenti", &Quantita::movimenti}};
    for (const auto& [opzione, valore] : valori) {
        const auto conteggio = conteggi.find(opzione);
        if (conteggio != conteggi.end())
            opzioni.quantita.*(conteggio->second) = Numero(opzione, valore);
        else if (opzione != "--olmero" && opzione != "--varesko" && opzione != "--scala")
            throw std::invalid_argument("opzione non riconosciuta: " + opzione);
    }
    return opzioni;
}

// The file to create in the folder, which is made when missing; an existing
// file is replaced only when asked.
std::string Archivio(const std::filesystem::path& cartella, const char* nome, bool sovrascrivi) {
    std::filesystem::create_directories(cartella);
    const std::filesystem::path file = cartella / nome;
    if (std::filesystem::exists(file)) {
        if (!sovrascrivi)
            throw std::runtime_error(file.u8string() + " esiste gia' (--sovrascrivi per rifarlo)");
        // CreaArchivio needs the file to be absent.
        std::filesystem::remove(file);
    }
    // An absolute path does not depend on the working directory of the process that opens it.
    return std::filesystem::absolute(file).u8string();
}

void Genera(const Opzioni& opzioni) {
    QVImport::UsaNomiFileUtf8();  // folders may have accented names
    const auto impostazioni = QVImport::ImpostazioniImportazione::DaAmbiente();
    // Both paths are settled before anything is created, so an existing Varesko.fdb stops the run
    // before the long filling of Olmero. With sovrascrivi, both old files are already gone when
    // creation starts.
    const std::string olmero = Archivio(opzioni.cartellaOlmero, "Olmero.fdb", opzioni.sovrascrivi);
    const std::string varesko =
        Archivio(opzioni.cartellaVaresko, "Varesko.fdb", opzioni.sovrascrivi);

    campione::CreaOlmeroCampione(olmero, opzioni.quantita, impostazioni.DatabaseUser,
                                 impostazioni.DatabasePassword);
    // Printed only once the archive is complete, so each path on standard output names a finished
    // file even if the next step fails.
    std::cout << olmero << "\n";
    campione::CreaNuovoVaresko(varesko, impostazioni.DatabaseUser);
    std::cout << varesko << "\n";
}

}  // namespace

// Exit status is 2 for a wrong command line, with the usage on standard error, 1 when generation
// fails, and 0 for success or help.
int main(int argc, char** argv) {
    Opzioni opzioni;
    try {
        opzioni = LeggiOpzioni(argc, argv);
    } catch (const std::exception& errore) {
        std::cerr << errore.what() << "\n\n" << Uso;
        return 2;
    }
    if (opzioni.aiuto) {
        std::cout << Uso;
        return 0;
    }
    try {
        Genera(opzioni);
    } catch (const std::exception& errore) {
        std::cerr << "genera_archivi_campione: " << errore.what() << "\n";
        return 1;
    }
    return 0;
}

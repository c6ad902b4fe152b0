// carica_libreria USCITA: loads the Firebird client library as a connection
// does, from the places where this program looks for it, and writes into the
// file USCITA what became of it: "caricata", or the error's message.
#include <fstream>
#include <iostream>

#include "fbclient/detail/client_library.h"
#include "fbclient/ibpp.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: carica_libreria USCITA\n";
        return 2;
    }
    std::ofstream uscita(argv[1], std::ios::binary);
    try {
        IBPP::client::LoadedFunctions("Prova::Carica");
        uscita << "caricata";
    } catch (const IBPP::ClientLibraryException& errore) {
        uscita << errore.what();
    }
    return 0;
}

// tieni_aperto FILE SEGNALE: another program that has the archive FILE open,
// as Varesko itself would while the import runs. It attaches with the
// embedded engine, as the user the import connects with, starts a
// transaction and reads, creates the file SEGNALE to say so, and then waits
// until it is killed. Built for Linux and for Windows: a Windows engine's
// hold on a file is seen only by other Windows programs.
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "import/impostazioni_importazione.h"
#include "qvdb/database_firebird.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: tieni_aperto FILE SEGNALE\n";
        return 2;
    }
    const auto utente = QVImport::ImpostazioniImportazione::DaAmbiente();
    const auto archivio =
        QVDB::CreateFirebirdDatabase("", argv[1], utente.DatabaseUser, utente.DatabasePassword, "");
    archivio->Connect();
    archivio->BeginTransaction();
    archivio->ExecuteScalarLong("SELECT COUNT(*) FROM RDB$RELATIONS");
    std::ofstream(argv[2]) << "aperto\n";
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

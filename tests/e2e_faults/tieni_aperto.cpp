// tieni_aperto FILE SEGNALE: another program that has the archive FILE open,
// as Varesko itself would while the import runs. It attaches with the
// embedded engine, starts a transaction and reads, creates the file SEGNALE
// to say so, and then waits until it is killed.
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "qvdb/database_firebird.h"
#include "tests/support/test_database.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: tieni_aperto FILE SEGNALE\n";
        return 2;
    }
    const auto archivio = QVDB::CreateFirebirdDatabase("", argv[1], testsupport::TestUser,
                                                       testsupport::TestPassword, "");
    archivio->Connect();
    archivio->BeginTransaction();
    archivio->ExecuteScalarLong("SELECT COUNT(*) FROM RDB$RELATIONS");
    std::ofstream(argv[2]) << "aperto\n";
    for (;;) pause();
}

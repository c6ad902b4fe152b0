// Customers and suppliers, both kinds of party in one table.
#include "import/detail/schema_copia.h"
#include "import/detail/trasferimenti.h"

namespace QVImport {

namespace {

// clang-format off: one field a line, in the order they are set.
const TableDescription CliFor = {
    "SELECT * FROM CLI_FOR",
    "CLI_FOR",
    "Clienti e fornitori",
    "ID_CLI_FOR",
    "ALTER SEQUENCE GEN_CLI_FOR_ID RESTART WITH ",
    {
        Identifier("ID_CLI_FOR"),
        Text("CLI_O_FOR"),
        Text("NOME_ABITUALE"),
        Text("RAGIONE_SOCIALE1"),
        Text("RAGIONE_SOCIALE2"),
        Text("INDIRIZZO1"),
        Text("INDIRIZZO2"),
        Text("CAP"),
        Text("CITTA"),
        Text("PROVINCIA"),
        Text("NAZIONE"),
        Text("PARTITA_IVA"),
        Text("CODICE_FISCALE"),
        Text("TELEFONO1"),
        Text("TELEFONO2"),
        Text("FAX"),
        Copy("FASCIA_PREZZO"),
        Text("NOTE"),
        Text("TIPO"),
        Copy("ID_COND_PAG"),
        Text("BANCA1"),
        Text("BANCA2"),
        Boolean("ANNULLATO"),
        Text("EMAIL"),
        Text("ABI"),
        Text("CAB"),
        Copy("ID_TAB_IVA"),
        Boolean("NOTE_IN_FATTURA"),
        Boolean("NOTE_IN_PREVENTIVO"),
        Copy("SCONTO_ABITUALE"),
        Copy("SPESE_BANCA"),
        Copy("SPESE_TRASPORTO"),
        Copy("ID_VETTORE"),
        Text("SL_RAGIONE_SOCIALE1"),
        Text("SL_RAGIONE_SOCIALE2"),
        Text("SL_INDIRIZZO1"),
        Text("SL_INDIRIZZO2"),
        Text("SL_CAP"),
        Text("SL_CITTA"),
        Text("SL_PROVINCIA"),
        Text("SL_NAZIONE"),
        Text("CODICE_FATTURAZIONE_PA"),
        Text("EMAIL_PEC"),
        Constant("RITENUTA", false),
        Constant("IGNORA_IN_ELENCO_CLI_FOR", false),
    },
};

// clang-format on

}  // namespace

void ImportaCliFor(DatabaseBase& source, DatabaseBase& destination, TransferReport& report) {
    CopyTables(source, destination, {CliFor}, report);
}

}  // namespace QVImport

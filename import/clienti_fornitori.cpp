// Customers and suppliers, both kinds of party in one table.
#include "import/detail/descrizione_tabella.h"
#include "import/detail/trasferimenti.h"

namespace QVImport {

namespace {

// clang-format off: one field a line, in the order they are set.
const DescrizioneTabella CliFor = {
    "SELECT * FROM CLI_FOR",
    "CLI_FOR",
    "Clienti e fornitori",
    "ID_CLI_FOR",
    "ALTER SEQUENCE GEN_CLI_FOR_ID RESTART WITH ",
    {
        Identificativo("ID_CLI_FOR"),
        Testo("CLI_O_FOR"),
        Testo("NOME_ABITUALE"),
        Testo("RAGIONE_SOCIALE1"),
        Testo("RAGIONE_SOCIALE2"),
        Testo("INDIRIZZO1"),
        Testo("INDIRIZZO2"),
        Testo("CAP"),
        Testo("CITTA"),
        Testo("PROVINCIA"),
        Testo("NAZIONE"),
        Testo("PARTITA_IVA"),
        Testo("CODICE_FISCALE"),
        Testo("TELEFONO1"),
        Testo("TELEFONO2"),
        Testo("FAX"),
        Copia("FASCIA_PREZZO"),
        Testo("NOTE"),
        Testo("TIPO"),
        Copia("ID_COND_PAG"),
        Testo("BANCA1"),
        Testo("BANCA2"),
        Booleano("ANNULLATO"),
        Testo("EMAIL"),
        Testo("ABI"),
        Testo("CAB"),
        Copia("ID_TAB_IVA"),
        Booleano("NOTE_IN_FATTURA"),
        Booleano("NOTE_IN_PREVENTIVO"),
        Copia("SCONTO_ABITUALE"),
        Copia("SPESE_BANCA"),
        Copia("SPESE_TRASPORTO"),
        Copia("ID_VETTORE"),
        Testo("SL_RAGIONE_SOCIALE1"),
        Testo("SL_RAGIONE_SOCIALE2"),
        Testo("SL_INDIRIZZO1"),
        Testo("SL_INDIRIZZO2"),
        Testo("SL_CAP"),
        Testo("SL_CITTA"),
        Testo("SL_PROVINCIA"),
        Testo("SL_NAZIONE"),
        Testo("CODICE_FATTURAZIONE_PA"),
        Testo("EMAIL_PEC"),
        Costante("RITENUTA", false),
        Costante("IGNORA_IN_ELENCO_CLI_FOR", false),
    },
    {"RAGIONE_SOCIALE1", "NOME_ABITUALE", "CLI_O_FOR"},
};

// clang-format on

}  // namespace

// Passes the table's description to the operations object, which decides what is done with it.
// ConteggioRighe::CopiaTabelle, for one, only counts: it places the query in brackets, as in
// SELECT COUNT(*) AS RIGHE FROM (SELECT * FROM CLI_FOR), so the query must remain valid as a
// subquery and take no closing semicolon.
void ImportaCliFor(OperazioniTrasferimento& operazioni) {
    // The braces build a temporary list holding a copy of the description. It lasts until the call
    // returns, so an implementation that needs the description later has to copy it rather than
    // keep a reference.
    operazioni.CopiaTabelle({CliFor});
}

}  // namespace QVImport

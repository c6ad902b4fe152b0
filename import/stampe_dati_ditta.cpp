// The customised print layouts and the company's print and bank settings.
#include "import/detail/aggiornamento_riga_singola.h"
#include "import/detail/schema_copia.h"
#include "import/detail/trasferimenti.h"

namespace QVImport {

namespace {

// clang-format off: one field a line, in the order they are set.
// The two layout tables draw their identifiers from one generator, restarted
// once after both with the highest ID of either.
const std::vector<TableDescription> StampePersonalizzate = {
    {
        "SELECT * FROM STAMPA_PERSONALIZZATA",
        "STAMPA_PERSONALIZZATA",
        "Stampe personalizzate",
        "ID",
        std::nullopt,
        {
            Identifier("ID"),
            Copy("TIPO_DOCUMENTO"),
            Text("TESTATA_RIGHE"),
            Copy("NUMERO_ORDINE"),
            Text("DESCRIZIONE"),
            Copy("X"),
            Copy("Y"),
            Copy("X2"),
            Copy("Y2"),
            Boolean("IN_USO"),
            Boolean("IN_USO2"),
            Text("INIZIO_FINE"),
            Text("INIZIO_FINE2"),
            Copy("LUNG"),
            Copy("LUNG2"),
            Boolean("NUMERICO"),
        },
    },
    {
        "SELECT * FROM STAMPA_PERSONALIZZATA2",
        "STAMPA_PERSONALIZZATA2",
        "Stampe personalizzate: inizio e fine delle righe",
        "ID",
        "ALTER SEQUENCE GEN_STAMPA_PERSONALIZZATA_ID RESTART WITH ",
        {
            Identifier("ID"),
            Copy("TIPO_DOCUMENTO"),
            Copy("INIZIO_RIGHE"),
            Copy("INIZIO_RIGHE2"),
            Copy("FINE_RIGHE"),
            Copy("FINE_RIGHE2"),
        },
    },
};

const TableDescription DatiDitta = {
    "SELECT * FROM QVER00 WHERE ID = 1",
    "QVER00",
    "Dati della ditta (stampe e banca)",
    "ID",
    std::nullopt,
    {
        Text("TIPO_STAMPA_DATI_DITTA"),
        Text("DATI_DITTA_XML"),
        Text("NOME_IMMAGINE_LOGO"),
        Copy("ALTEZZA_IMMAGINE_LOGO"),
        Copy("LARGHEZZA_IMMAGINE_LOGO"),
        Copy("DPI_IMMAGINE_LOGO"),
        Text("ST_COMMITTENTE1"),
        Text("ST_COMMITTENTE2"),
        Text("ST_COMMITTENTE3"),
        Text("ST_COMMITTENTE4"),
        Text("ST_COMMITTENTE_PIVA"),
        Text("ST_CARICATORE1"),
        Text("ST_CARICATORE2"),
        Text("ST_CARICATORE3"),
        Text("ST_CARICATORE4"),
        Text("ST_CARICATORE_PIVA"),
        Text("ST_PROPRIETARIO1"),
        Text("ST_PROPRIETARIO2"),
        Text("ST_PROPRIETARIO3"),
        Text("ST_PROPRIETARIO4"),
        Text("ST_PROPRIETARIO_PIVA"),
        Text("ST_LUOGO_CARICO"),
        Text("ST_LUOGO_COMPILAZIONE"),
        Text("ST_DATI_COMPILATORE"),
        Text("ST_STAMPARE"),
        Text("RIBA_ABI"),
        Text("RIBA_CAB"),
        Text("RIBA_CC"),
        Text("RIBA_COD_AZIENDA"),
        Text("RIBA_RAGIONE_SOCIALE"),
        Text("RIBA_COD_FISC"),
        Text("NOME_IMMAGINE2_LOGO"),
        Copy("ALTEZZA_IMMAGINE2_LOGO"),
        Copy("LARGHEZZA_IMMAGINE2_LOGO"),
        Copy("DPI_IMMAGINE2_LOGO"),
        Copy("MARGINE_SUP_IMMAGINE2_LOGO"),
        Copy("MARGINE_SIN_IMMAGINE2_LOGO"),
    },
};

const char* const RigaDatiDittaMancante =
    "Impossibile importare i dati della ditta: negli archivi di Varesko manca la riga con "
    "ID 1 della tabella QVER00.";

// clang-format on

}  // namespace

void ImportaStampePersonalizzate(DatabaseBase& source, DatabaseBase& destination,
                                 TransferReport& report) {
    CopyTables(source, destination, StampePersonalizzate, report);
}

void ImportaDatiDitta(DatabaseBase& source, DatabaseBase& destination, TransferReport& report) {
    UpdateSingleRow(source, destination, DatiDitta, RigaDatiDittaMancante, report);
}

}  // namespace QVImport

// The customised print layouts and the company's print and bank settings.
#include "import/detail/descrizione_tabella.h"
#include "import/detail/trasferimenti.h"

namespace QVImport {

namespace {

// clang-format off: one field a line, in the order they are set.
// The two layout tables draw their identifiers from one generator, restarted
// once after both with the highest ID of either.
const std::vector<DescrizioneTabella> StampePersonalizzate = {
    {
        "SELECT * FROM STAMPA_PERSONALIZZATA",
        "STAMPA_PERSONALIZZATA",
        "Stampe personalizzate",
        "ID",
        std::nullopt,
        {
            Identificativo("ID"),
            Copia("TIPO_DOCUMENTO"),
            Testo("TESTATA_RIGHE"),
            Copia("NUMERO_ORDINE"),
            Testo("DESCRIZIONE"),
            Copia("X"),
            Copia("Y"),
            Copia("X2"),
            Copia("Y2"),
            Booleano("IN_USO"),
            Booleano("IN_USO2"),
            Testo("INIZIO_FINE"),
            Testo("INIZIO_FINE2"),
            Copia("LUNG"),
            Copia("LUNG2"),
            Booleano("NUMERICO"),
        },
        {"TIPO_DOCUMENTO", "DESCRIZIONE"},
    },
    {
        "SELECT * FROM STAMPA_PERSONALIZZATA2",
        "STAMPA_PERSONALIZZATA2",
        "Stampe personalizzate: inizio e fine delle righe",
        "ID",
        "ALTER SEQUENCE GEN_STAMPA_PERSONALIZZATA_ID RESTART WITH ",
        {
            Identificativo("ID"),
            Copia("TIPO_DOCUMENTO"),
            Copia("INIZIO_RIGHE"),
            Copia("INIZIO_RIGHE2"),
            Copia("FINE_RIGHE"),
            Copia("FINE_RIGHE2"),
        },
        {"TIPO_DOCUMENTO"},
    },
};

// Describes one existing row to update, not rows to add. ID selects the row and is the key, but it
// is not among the fields: the destination row keeps its own. No new identifier is drawn, hence no
// generator restart. Columns of QVER00 that are not listed here take no part in the update, so a
// new setting must be added to this list to be imported.
const DescrizioneTabella DatiDitta = {
    "SELECT * FROM QVER00 WHERE ID = 1",
    "QVER00",
    "Dati della ditta (stampe e banca)",
    "ID",
    std::nullopt,
    {
        Testo("TIPO_STAMPA_DATI_DITTA"),
        Testo("DATI_DITTA_XML"),
        Testo("NOME_IMMAGINE_LOGO"),
        Copia("ALTEZZA_IMMAGINE_LOGO"),
        Copia("LARGHEZZA_IMMAGINE_LOGO"),
        Copia("DPI_IMMAGINE_LOGO"),
        Testo("ST_COMMITTENTE1"),
        Testo("ST_COMMITTENTE2"),
        Testo("ST_COMMITTENTE3"),
        Testo("ST_COMMITTENTE4"),
        Testo("ST_COMMITTENTE_PIVA"),
        Testo("ST_CARICATORE1"),
        Testo("ST_CARICATORE2"),
        Testo("ST_CARICATORE3"),
        Testo("ST_CARICATORE4"),
        Testo("ST_CARICATORE_PIVA"),
        Testo("ST_PROPRIETARIO1"),
        Testo("ST_PROPRIETARIO2"),
        Testo("ST_PROPRIETARIO3"),
        Testo("ST_PROPRIETARIO4"),
        Testo("ST_PROPRIETARIO_PIVA"),
        Testo("ST_LUOGO_CARICO"),
        Testo("ST_LUOGO_COMPILAZIONE"),
        Testo("ST_DATI_COMPILATORE"),
        Testo("ST_STAMPARE"),
        Testo("RIBA_ABI"),
        Testo("RIBA_CAB"),
        Testo("RIBA_CC"),
        Testo("RIBA_COD_AZIENDA"),
        Testo("RIBA_RAGIONE_SOCIALE"),
        Testo("RIBA_COD_FISC"),
        Testo("NOME_IMMAGINE2_LOGO"),
        Copia("ALTEZZA_IMMAGINE2_LOGO"),
        Copia("LARGHEZZA_IMMAGINE2_LOGO"),
        Copia("DPI_IMMAGINE2_LOGO"),
        Copia("MARGINE_SUP_IMMAGINE2_LOGO"),
        Copia("MARGINE_SIN_IMMAGINE2_LOGO"),
    },
};

// Used when the destination has no row to update, since this transfer does not create it. The
// table name and the ID are written out by hand and must follow the query of DatiDitta if that
// changes.
const char* const RigaDatiDittaMancante =
    "Impossibile importare i dati della ditta: negli archivi di Varesko manca la riga con "
    "ID 1 della tabella QVER00.";

// clang-format on

}  // namespace

// Both tables must go in one call, with the one that carries the restart statement last, because
// CopiaTabelle keeps one highest identifier per call. With highest IDs of 120 in the first table
// and 80 in the second, the shared generator restarts with 120. In a call of its own the second
// table would restart it with 80, and it could then give out numbers the first table already uses.
void ImportaStampePersonalizzate(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle(StampePersonalizzate);
}

// Goes through the single-row update and not through CopiaTabelle, which would add a second row
// instead of changing the one with ID 1.
void ImportaDatiDitta(OperazioniTrasferimento& operazioni) {
    operazioni.AggiornaRigaSingola(DatiDitta, RigaDatiDittaMancante);
}

}  // namespace QVImport

// Warehouse items, their barcodes, bills of materials, the stock journal and
// the links between items and their suppliers.
#include "import/detail/descrizione_tabella.h"
#include "import/detail/trasferimenti.h"

namespace QVImport {

namespace {

// clang-format off: one field a line, in the order they are set.
const DescrizioneTabella Magazzino = {
    "SELECT * FROM MAGAZZINO",
    "MAGAZZINO",
    "Articoli di magazzino",
    "CODICE",
    std::nullopt,  // the key is the item code, no generator
    {
        Testo("FAMIGLIA"),
        Testo("CODICE"),
        Testo("DESCRIZIONE"),
        Copia("ID_TAB_IVA"),
        Testo("UM"),
        Copia("GIACENZA"),
        Copia("Q_IMPEGNATA"),
        Copia("RICAR1"),
        Copia("RICAR2"),
        Copia("RICAR3"),
        Copia("RICAR4"),
        Copia("SCORTA_MINIMA"),
        Copia("Q_RIORDINO"),
        Copia("Q_CONFEZIONE"),
        Testo("COLLOCAZIONE"),
        Copia("REPARTO"),
        Testo("NOTE"),
        Booleano("NOTE_2_DESCR"),
        Copia("ID_PRODUTTORE"),
        Copia("COSTO_LISTINO"),
        Copia("COSTO_NETTO"),
        Copia("PROVVIGIONE"),
    },
    {"DESCRIZIONE"},
};

// Each row names its item by CODICE, the key of MAGAZZINO, but has a key of its own, ID_BARCODE.
// The sequence statement stops after RESTART WITH and is complete only once a number is appended,
// hence the space at its end.
const DescrizioneTabella MagBarcode = {
    "SELECT * FROM MAG_BARCODE",
    "MAG_BARCODE",
    "Codici a barre degli articoli",
    "ID_BARCODE",
    "ALTER SEQUENCE GEN_MAG_BARCODE_ID RESTART WITH ",
    {
        Identificativo("ID_BARCODE"),
        Testo("CODICE"),
        Testo("BARCODE"),
    },
    {"CODICE", "BARCODE"},
};

// A row ties two item codes, COD_PADRE and COD_FIGLIO, to a QUANTITA. SEQUENZA is handled as text,
// unlike the quantity.
const DescrizioneTabella DistinteMagazzino = {
    "SELECT * FROM DISTINTE_MAGAZZINO",
    "DISTINTE_MAGAZZINO",
    "Distinte base degli articoli",
    "ID_DISTINTE",
    "ALTER SEQUENCE GEN_DISTINTE_MAGAZZINO_ID RESTART WITH ",
    {
        Identificativo("ID_DISTINTE"),
        Testo("SEQUENZA"),
        Testo("COD_PADRE"),
        Testo("COD_FIGLIO"),
        Copia("QUANTITA"),
    },
    {"COD_PADRE", "COD_FIGLIO"},
};

// The same item can move many times, so its code alone does not tell a movement apart: the closing
// list puts the dates and the document number before it.
const DescrizioneTabella GiornaleMagazzino = {
    "SELECT * FROM GIORNALE_MAGAZZINO",
    "GIORNALE_MAGAZZINO",
    "Movimenti di magazzino",
    "ID_GIORNALE_MAGAZZINO",
    "ALTER SEQUENCE GEN_GIORNALE_MAGAZZINO_ID RESTART WITH ",
    {
        Identificativo("ID_GIORNALE_MAGAZZINO"),
        Testo("CODICE"),
        Copia("QUANTITA"),
        DataOra("DATA_MOVIMENTO"),
        DataOra("DATA_REGISTRAZIONE"),
        Copia("ID_CAUSALE"),
        Testo("N_DOCUMENTO"),
        DataOra("DATA_DOCUMENTO"),
        Copia("ID_CLI_FOR"),
        Copia("COSTO_NETTO"),
    },
    {"DATA_MOVIMENTO", "N_DOCUMENTO", "DATA_DOCUMENTO", "CODICE"},
};

// Ties an item, by CODICE, to a supplier, by ID_CLI_FOR. COD_P_FORN may be empty, and the other
// two columns of the closing list still identify the row.
const DescrizioneTabella LinkMagazzinoFornitori = {
    "SELECT * FROM LINK_MAGAZZINO_FORNITORI",
    "LINK_MAGAZZINO_FORNITORI",
    "Fornitori degli articoli",
    "ID_MAGAZZINO_FORNITORI",
    "ALTER SEQUENCE GEN_LINK_MAGAZZINO_FORNITORI_ID RESTART WITH ",
    {
        Identificativo("ID_MAGAZZINO_FORNITORI"),
        Copia("ID_CLI_FOR"),
        Testo("CODICE"),
        Copia("SC1"),
        Copia("SC2"),
        Copia("SC3"),
        // The supplier's own code is the one field set only when present.
        TestoSeNonVuoto("COD_P_FORN"),
        Booleano("PREFERENZIALE"),
        DataOra("ULTIMO_CARICO"),
        Copia("COSTO_NETTO"),
    },
    {"CODICE", "ID_CLI_FOR", "COD_P_FORN"},
};

// clang-format on

}  // namespace

// Has to come before the four transfers below, as the run's list has it: their rows refer to items
// by code.
void ImportaMagazzino(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({Magazzino});
}

void ImportaMagBarcode(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({MagBarcode});
}

// Needs the items of both sides of a row, since COD_FIGLIO is an item code just as COD_PADRE is.
void ImportaDistinteMagazzino(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({DistinteMagazzino});
}

// Copies the movements only. The stock figure GIACENZA comes with the rows of MAGAZZINO, and
// nothing here works it out from the journal.
void ImportaGiornaleMagazzino(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({GiornaleMagazzino});
}

// Relies on two earlier transfers, ImportaCliFor for ID_CLI_FOR and ImportaMagazzino for CODICE.
void ImportaLinkMagazzinoFornitori(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({LinkMagazzinoFornitori});
}

}  // namespace QVImport

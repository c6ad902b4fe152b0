// Warehouse items, their barcodes, bills of materials, the stock journal and
// the links between items and their suppliers.
#include "import/detail/schema_copia.h"
#include "import/detail/trasferimenti.h"

namespace QVImport {

namespace {

// clang-format off: one field a line, in the order they are set.
const TableDescription Magazzino = {
    "SELECT * FROM MAGAZZINO",
    "MAGAZZINO",
    "Articoli di magazzino",
    "CODICE",
    std::nullopt,  // the key is the item code, no generator
    {
        Text("FAMIGLIA"),    Text("CODICE"),          Text("DESCRIZIONE"),   Copy("ID_TAB_IVA"),
        Text("UM"),          Copy("GIACENZA"),        Copy("Q_IMPEGNATA"),   Copy("RICAR1"),
        Copy("RICAR2"),      Copy("RICAR3"),          Copy("RICAR4"),        Copy("SCORTA_MINIMA"),
        Copy("Q_RIORDINO"),  Copy("Q_CONFEZIONE"),    Text("COLLOCAZIONE"),  Copy("REPARTO"),
        Text("NOTE"),        Boolean("NOTE_2_DESCR"), Copy("ID_PRODUTTORE"), Copy("COSTO_LISTINO"),
        Copy("COSTO_NETTO"), Copy("PROVVIGIONE"),
    },
};

const TableDescription MagBarcode = {
    "SELECT * FROM MAG_BARCODE",
    "MAG_BARCODE",
    "Codici a barre degli articoli",
    "ID_BARCODE",
    "ALTER SEQUENCE GEN_MAG_BARCODE_ID RESTART WITH ",
    {
        Identifier("ID_BARCODE"),
        Text("CODICE"),
        Text("BARCODE"),
    },
};

const TableDescription DistinteMagazzino = {
    "SELECT * FROM DISTINTE_MAGAZZINO",
    "DISTINTE_MAGAZZINO",
    "Distinte base degli articoli",
    "ID_DISTINTE",
    "ALTER SEQUENCE GEN_DISTINTE_MAGAZZINO_ID RESTART WITH ",
    {
        Identifier("ID_DISTINTE"),
        Text("SEQUENZA"),
        Text("COD_PADRE"),
        Text("COD_FIGLIO"),
        Copy("QUANTITA"),
    },
};

const TableDescription GiornaleMagazzino = {
    "SELECT * FROM GIORNALE_MAGAZZINO",
    "GIORNALE_MAGAZZINO",
    "Movimenti di magazzino",
    "ID_GIORNALE_MAGAZZINO",
    "ALTER SEQUENCE GEN_GIORNALE_MAGAZZINO_ID RESTART WITH ",
    {
        Identifier("ID_GIORNALE_MAGAZZINO"),
        Text("CODICE"),
        Copy("QUANTITA"),
        DateTime("DATA_MOVIMENTO"),
        DateTime("DATA_REGISTRAZIONE"),
        Copy("ID_CAUSALE"),
        Text("N_DOCUMENTO"),
        DateTime("DATA_DOCUMENTO"),
        Copy("ID_CLI_FOR"),
        Copy("COSTO_NETTO"),
    },
};

const TableDescription LinkMagazzinoFornitori = {
    "SELECT * FROM LINK_MAGAZZINO_FORNITORI",
    "LINK_MAGAZZINO_FORNITORI",
    "Fornitori degli articoli",
    "ID_MAGAZZINO_FORNITORI",
    "ALTER SEQUENCE GEN_LINK_MAGAZZINO_FORNITORI_ID RESTART WITH ",
    {
        Identifier("ID_MAGAZZINO_FORNITORI"),
        Copy("ID_CLI_FOR"),
        Text("CODICE"),
        Copy("SC1"),
        Copy("SC2"),
        Copy("SC3"),
        // The supplier's own code is the one field set only when present.
        TextIfNotEmpty("COD_P_FORN"),
        Boolean("PREFERENZIALE"),
        DateTime("ULTIMO_CARICO"),
        Copy("COSTO_NETTO"),
    },
};

// clang-format on

}  // namespace

void ImportaMagazzino(DatabaseBase& source, DatabaseBase& destination, TransferReport& report) {
    CopyTables(source, destination, {Magazzino}, report);
}

void ImportaMagBarcode(DatabaseBase& source, DatabaseBase& destination, TransferReport& report) {
    CopyTables(source, destination, {MagBarcode}, report);
}

void ImportaDistinteMagazzino(DatabaseBase& source, DatabaseBase& destination,
                              TransferReport& report) {
    CopyTables(source, destination, {DistinteMagazzino}, report);
}

void ImportaGiornaleMagazzino(DatabaseBase& source, DatabaseBase& destination,
                              TransferReport& report) {
    CopyTables(source, destination, {GiornaleMagazzino}, report);
}

void ImportaLinkMagazzinoFornitori(DatabaseBase& source, DatabaseBase& destination,
                                   TransferReport& report) {
    CopyTables(source, destination, {LinkMagazzinoFornitori}, report);
}

}  // namespace QVImport

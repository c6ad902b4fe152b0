// VAT rates, payment terms, producers and carriers.
#include "import/detail/schema_copia.h"
#include "import/detail/trasferimenti.h"

namespace QVImport {

namespace {

// clang-format off: one field a line, in the order they are set.
const TableDescription TabIva = {
    "SELECT * FROM TAB_IVA",
    "TAB_IVA",
    "Aliquote IVA",
    "ID_TAB_IVA",
    std::nullopt,  // the identifier is copied as it is, no generator
    {
        Copy("ID_TAB_IVA"),
        Text("DESCRIZIONE"),
        Copy("ALIQUOTA"),
        Boolean("ESCLUSO_RIT_ACCONTO"),
        Text("NATURA_FATTURA_PA"),
        Constant("PERC_DETR", int32_t{100}),
        Constant("ESCLUSO_FUORI_CAMPO", false),
        Constant("REVERSE_CHARGE", false),
        Constant("ESENTE", false),
        Constant("NON_IMPONIBILE", false),
        Constant("NON_ESPOSTA", false),
        Constant("IGNORA_IN_ELENCO_CLI_FOR", false),
    },
};

const TableDescription TabCondPag = {
    "SELECT * FROM TAB_COND_PAG",
    "TAB_COND_PAG",
    "Condizioni di pagamento",
    "ID_COND_PAG",
    "ALTER SEQUENCE GEN_TAB_COND_PAG_ID RESTART WITH ",
    {
        Identifier("ID_COND_PAG"),
        Text("DESCRIZIONE"),
        Copy("GIORNI_1"),
        Boolean("FINE_MESE_1"),
        Copy("PERCENTUALE_1"),
        Copy("GIORNI_AGG_1"),
        Copy("GIORNI_2"),
        Boolean("FINE_MESE_2"),
        Copy("PERCENTUALE_2"),
        Copy("GIORNI_AGG_2"),
        Copy("GIORNI_3"),
        Boolean("FINE_MESE_3"),
        Copy("PERCENTUALE_3"),
        Copy("GIORNI_AGG_3"),
        Copy("GIORNI_4"),
        Boolean("FINE_MESE_4"),
        Copy("PERCENTUALE_4"),
        Copy("GIORNI_AGG_4"),
        Boolean("RICEVUTA_BANCARIA"),
        Copy("MODALITA_FATTURA_PA"),
    },
};

const TableDescription TabProduttori = {
    "SELECT * FROM TAB_PRODUTTORI",
    "TAB_PRODUTTORI",
    "Produttori",
    "ID_RECORD",
    "ALTER SEQUENCE GEN_TAB_PRODUTTORI_ID RESTART WITH ",
    {
        Identifier("ID_RECORD"),
        Text("DESCRIZIONE"),
    },
};

const TableDescription TabVettori = {
    "SELECT * FROM TAB_VETTORI",
    "TAB_VETTORI",
    "Vettori",
    "ID_VETTORE",
    "ALTER SEQUENCE GEN_TAB_VETTORI_ID RESTART WITH ",
    {
        Identifier("ID_VETTORE"),
        Text("DESCRIZIONE1"),
        Text("DESCRIZIONE2"),
        Text("DESCRIZIONE3"),
        Text("DESCRIZIONE4"),
        Text("PARTITA_IVA"),
        Text("ISCRIZIONE_ALBO"),
    },
};

// clang-format on

}  // namespace

void ImportaTabIva(DatabaseBase& source, DatabaseBase& destination, TransferReport& report) {
    CopyTables(source, destination, {TabIva}, report);
}

void ImportaTabCondPag(DatabaseBase& source, DatabaseBase& destination, TransferReport& report) {
    CopyTables(source, destination, {TabCondPag}, report);
}

void ImportaTabProduttori(DatabaseBase& source, DatabaseBase& destination, TransferReport& report) {
    CopyTables(source, destination, {TabProduttori}, report);
}

void ImportaTabVettori(DatabaseBase& source, DatabaseBase& destination, TransferReport& report) {
    CopyTables(source, destination, {TabVettori}, report);
}

}  // namespace QVImport

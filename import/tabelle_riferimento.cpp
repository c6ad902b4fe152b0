// VAT rates, payment terms, producers and carriers.
#include "import/detail/descrizione_tabella.h"
#include "import/detail/trasferimenti.h"

namespace QVImport {

namespace {

// clang-format off: one field a line, in the order they are set.
const DescrizioneTabella TabIva = {
    "SELECT * FROM TAB_IVA",
    "TAB_IVA",
    "Aliquote IVA",
    "ID_TAB_IVA",
    std::nullopt,  // the identifier is copied as it is, no generator
    {
        Copia("ID_TAB_IVA"),
        Testo("DESCRIZIONE"),
        Copia("ALIQUOTA"),
        Booleano("ESCLUSO_RIT_ACCONTO"),
        Testo("NATURA_FATTURA_PA"),
        Costante("PERC_DETR", int32_t{100}),
        Costante("ESCLUSO_FUORI_CAMPO", false),
        Costante("REVERSE_CHARGE", false),
        Costante("ESENTE", false),
        Costante("NON_IMPONIBILE", false),
        Costante("NON_ESPOSTA", false),
        Costante("IGNORA_IN_ELENCO_CLI_FOR", false),
    },
    {"DESCRIZIONE", "ALIQUOTA"},
};

// The restart text must keep its final space, because the number is appended directly to it: a
// highest identifier of 12 gives "RESTART WITH 12". The key uses Identificativo, not Copia as in
// TabIva, since the generator restarts from the highest identifier copied.
const DescrizioneTabella TabCondPag = {
    "SELECT * FROM TAB_COND_PAG",
    "TAB_COND_PAG",
    "Condizioni di pagamento",
    "ID_COND_PAG",
    "ALTER SEQUENCE GEN_TAB_COND_PAG_ID RESTART WITH ",
    {
        Identificativo("ID_COND_PAG"),
        Testo("DESCRIZIONE"),
        Copia("GIORNI_1"),
        Booleano("FINE_MESE_1"),
        Copia("PERCENTUALE_1"),
        Copia("GIORNI_AGG_1"),
        Copia("GIORNI_2"),
        Booleano("FINE_MESE_2"),
        Copia("PERCENTUALE_2"),
        Copia("GIORNI_AGG_2"),
        Copia("GIORNI_3"),
        Booleano("FINE_MESE_3"),
        Copia("PERCENTUALE_3"),
        Copia("GIORNI_AGG_3"),
        Copia("GIORNI_4"),
        Booleano("FINE_MESE_4"),
        Copia("PERCENTUALE_4"),
        Copia("GIORNI_AGG_4"),
        Booleano("RICEVUTA_BANCARIA"),
        Copia("MODALITA_FATTURA_PA"),
    },
    {"DESCRIZIONE"},
};

// The key column here is ID_RECORD; the fourth entry and the Identificativo field must name the
// same column.
const DescrizioneTabella TabProduttori = {
    "SELECT * FROM TAB_PRODUTTORI",
    "TAB_PRODUTTORI",
    "Produttori",
    "ID_RECORD",
    "ALTER SEQUENCE GEN_TAB_PRODUTTORI_ID RESTART WITH ",
    {
        Identificativo("ID_RECORD"),
        Testo("DESCRIZIONE"),
    },
    {"DESCRIZIONE"},
};

// The four description columns are copied one by one, but only DESCRIZIONE1 stands in the closing
// list.
const DescrizioneTabella TabVettori = {
    "SELECT * FROM TAB_VETTORI",
    "TAB_VETTORI",
    "Vettori",
    "ID_VETTORE",
    "ALTER SEQUENCE GEN_TAB_VETTORI_ID RESTART WITH ",
    {
        Identificativo("ID_VETTORE"),
        Testo("DESCRIZIONE1"),
        Testo("DESCRIZIONE2"),
        Testo("DESCRIZIONE3"),
        Testo("DESCRIZIONE4"),
        Testo("PARTITA_IVA"),
        Testo("ISCRIZIONE_ALBO"),
    },
    {"DESCRIZIONE1"},
};

// clang-format on

}  // namespace

// TabIva has no restart statement, so this call copies rows and touches no generator.
void ImportaTabIva(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({TabIva});
}

// Passed alone so that the generator restarts from this table's own identifiers. The highest
// identifier carries over within a list: placed after producers numbered up to 900, payment terms
// numbered up to 12 would restart at 900.
void ImportaTabCondPag(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({TabCondPag});
}

// A list of one table, so the highest identifier starts afresh here too.
void ImportaTabProduttori(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({TabProduttori});
}

// Kept apart from the other tables for the same reason: TAB_VETTORI has its own generator.
void ImportaTabVettori(OperazioniTrasferimento& operazioni) {
    operazioni.CopiaTabelle({TabVettori});
}

}  // namespace QVImport

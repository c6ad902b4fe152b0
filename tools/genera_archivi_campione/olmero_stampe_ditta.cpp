// Customised print layouts and the company settings of the sample Olmero.
#include "tools/genera_archivi_campione/dati_italiani.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace campione {

namespace {

// RiempiStampe reads a meaning from the position: 0 to 9 are written as "T" in TESTATA_RIGHE, 10
// to 19 as "R", and from 12 on NUMERICO is "T". Moving or inserting a label changes these flags,
// and the count must stay at twenty.
const char* const CampiStampati[] = {
    "Ragione sociale",  "Indirizzo",         "Città",           "Partita IVA",
    "Codice fiscale",   "Numero documento",  "Data documento",  "Pagamento",
    "Banca d'appoggio", "Vettore",           "Codice articolo", "Descrizione",
    "Quantità",         "Prezzo unitario",   "Sconto %",        "Importo",
    "Aliquota IVA",     "Totale imponibile", "Totale IVA",      "Totale documento"};

// Layouts 1 to 40 in the first table, 41 to 48 in the second: the two share
// one generator.
void RiempiStampe(OlmeroInRiempimento& olmero) {
    // Forty rows give the twenty fields once for each of two document types.
    auto stampe = olmero.Tabella(
        "STAMPA_PERSONALIZZATA",
        {"ID", "TIPO_DOCUMENTO", "TESTATA_RIGHE", "NUMERO_ORDINE", "DESCRIZIONE", "X", "Y", "X2",
         "Y2", "IN_USO", "IN_USO2", "INIZIO_FINE", "INIZIO_FINE2", "LUNG", "LUNG2", "NUMERICO"});
    Casuale& c = olmero.casuale;
    for (int32_t id = 1; id <= 40; ++id) {
        // Position in CampiStampati, which starts again at id 21. Id 33 gives position 12,
        // "Quantità", as field 13 of document type 1 + 32 / 20 = 2.
        const int32_t campo = (id - 1) % 20;
        // Row fields get no Y, and they alone get a value in INIZIO_FINE.
        const bool riga = campo >= 10;
        // One choice governs X2, Y2, IN_USO2, INIZIO_FINE2 and LUNG2, so that a second position is
        // either wholly there or wholly absent, for header and row fields alike.
        const bool doppio = c.UnaVoltaSu(4);
        // Here the draws sit inside the conditions, unlike those passed to a function, so a row
        // without a second position makes fewer of them. The rows still repeat from run to run,
        // because the choices come from the same generator.
        stampe.Inserisci({
            id,
            1 + (id - 1) / 20,
            std::string(riga ? "R" : "T"),
            campo + 1,
            std::string(CampiStampati[campo]),
            c.Tra(5, 180),
            riga ? Valore(Null) : Valore(c.Tra(10, 280)),
            doppio ? Valore(c.Tra(5, 180)) : Valore(Null),
            doppio ? Valore(c.Tra(10, 280)) : Valore(Null),
            std::string(c.UnaVoltaSu(5) ? "F" : "T"),
            std::string(doppio ? "T" : "F"),
            riga ? Valore(std::string("I")) : Valore(Null),
            doppio ? Valore(std::string("F")) : Valore(Null),
            c.Tra(5, 60),
            doppio ? Valore(c.Tra(5, 60)) : Valore(Null),
            std::string(campo >= 12 ? "T" : "F"),
        });
    }
    auto righe = olmero.Tabella(
        "STAMPA_PERSONALIZZATA2",
        {"ID", "TIPO_DOCUMENTO", "INIZIO_RIGHE", "INIZIO_RIGHE2", "FINE_RIGHE", "FINE_RIGHE2"});
    // The types 1 to 4 come round twice, for ids 41 to 44 and 45 to 48.
    for (int32_t id = 41; id <= 48; ++id) {
        // Even ids get a second range of rows. As the types follow the ids in step, types 2 and 4
        // have it both times and types 1 and 3 never do.
        const bool doppio = id % 2 == 0;
        // The start is drawn from 70 to 100 and the end from 230 to 260, so a range can't end
        // before it starts. The second start and end are set or NULL together.
        righe.Inserisci({id, 1 + (id - 41) % 4, c.Tra(70, 100),
                         doppio ? Valore(c.Tra(70, 100)) : Valore(Null), c.Tra(230, 260),
                         doppio ? Valore(c.Tra(230, 260)) : Valore(Null)});
    }
}

// Writes the single row of QVER00 from fixed values, with no random draw. The 39 values match the
// 39 columns by position only, so a column added or removed needs the same change at the same
// place in both lists. ST_PROPRIETARIO1 is the one text converted to Windows-1252; the other
// accented texts keep the encoding of the source, so the row holds both.
void RiempiDatiDitta(OlmeroInRiempimento& olmero) {
    auto tabella = olmero.Tabella("QVER00", {"ID",
                                             "VERSIONE_ARCHIVI",
                                             "TIPO_STAMPA_DATI_DITTA",
                                             "DATI_DITTA_XML",
                                             "NOME_IMMAGINE_LOGO",
                                             "ALTEZZA_IMMAGINE_LOGO",
                                             "LARGHEZZA_IMMAGINE_LOGO",
                                             "DPI_IMMAGINE_LOGO",
                                             "ST_COMMITTENTE1",
                                             "ST_COMMITTENTE2",
                                             "ST_COMMITTENTE3",
                                             "ST_COMMITTENTE4",
                                             "ST_COMMITTENTE_PIVA",
                                             "ST_CARICATORE1",
                                             "ST_CARICATORE2",
                                             "ST_CARICATORE3",
                                             "ST_CARICATORE4",
                                             "ST_CARICATORE_PIVA",
                                             "ST_PROPRIETARIO1",
                                             "ST_PROPRIETARIO2",
                                             "ST_PROPRIETARIO3",
                                             "ST_PROPRIETARIO4",
                                             "ST_PROPRIETARIO_PIVA",
                                             "ST_LUOGO_CARICO",
                                             "ST_LUOGO_COMPILAZIONE",
                                             "ST_DATI_COMPILATORE",
                                             "ST_STAMPARE",
                                             "RIBA_ABI",
                                             "RIBA_CAB",
                                             "RIBA_CC",
                                             "RIBA_COD_AZIENDA",
                                             "RIBA_RAGIONE_SOCIALE",
                                             "RIBA_COD_FISC",
                                             "NOME_IMMAGINE2_LOGO",
                                             "ALTEZZA_IMMAGINE2_LOGO",
                                             "LARGHEZZA_IMMAGINE2_LOGO",
                                             "DPI_IMMAGINE2_LOGO",
                                             "MARGINE_SUP_IMMAGINE2_LOGO",
                                             "MARGINE_SIN_IMMAGINE2_LOGO"});
    // Accents, an apostrophe and an ampersand in one name, which is repeated in the XML text, in
    // the first line of ST_COMMITTENTE and ST_CARICATORE and in RIBA_RAGIONE_SOCIALE.
    const std::string ditta = "Caffè Città di D'Angelo Mario & C. S.n.c.";
    const std::string via = "Via Sant'Agata, 12";
    const std::string citta = "98076 Sant'Agata di Militello (ME)";
    // Kept as text because a number would lose the leading zero; the same holds for RIBA_ABI. It
    // also serves as RIBA_COD_FISC.
    const std::string partitaIva = "01234567891";
    // Logo sizes repeat from one column to the next, as they do in practice.
    tabella.Inserisci({
        int32_t{1},
        std::string("3.4.2"),
        std::string("X"),
        "<ditta><ragione>" + ditta + "</ragione><indirizzo>" + via + "</indirizzo></ditta>",
        std::string("C:\\Olmero\\Immagini\\logo città.bmp"),
        int32_t{300},
        int32_t{300},
        int32_t{300},
        ditta,
        via,
        citta,
        Null,
        partitaIva,
        ditta,
        via,
        citta,
        Null,
        partitaIva,
        InWindows1252("Società Autotrasporti Forlì"),
        Null,
        Null,
        Null,
        Null,
        std::string("Sant'Agata di Militello"),
        std::string("Sant'Agata di Militello"),
        std::string("D'Angelo Mario"),
        std::string("SSSN"),
        std::string("05034"),
        std::string("82480"),
        Null,
        std::string("A1B2C"),
        ditta,
        partitaIva,
        std::string("firma.png"),
        int32_t{150},
        int32_t{150},
        int32_t{300},
        int32_t{0},
        int32_t{0},
    });
}

}  // namespace

// Neither step reads or leaves keys in olmero. Only the layouts draw from the generator, so the
// order of the two doesn't affect the rows.
void RiempiStampeEDatiDitta(OlmeroInRiempimento& olmero) {
    RiempiStampe(olmero);
    RiempiDatiDitta(olmero);
}

}  // namespace campione

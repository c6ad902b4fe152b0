// Items of the sample Olmero and what refers to them: barcodes, bills of
// materials, the stock journal and the item-supplier links.
#include <cstdio>

#include "tools/genera_archivi_campione/dati_italiani.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace campione {

namespace {

// The value is built before the call, so its random draw is made even when NULL is returned, and
// the NULL choice is drawn after it.
Valore ForseNull(Casuale& casuale, int volte, Valore valore) {
    return casuale.UnaVoltaSu(volte) ? Valore(Null) : valore;
}

// The number keeps codes distinct within a family: item 97 of family X gives X-000097 plus the
// accented suffix. The buffer holds 39 characters, so a very long family would push the number
// out.
std::string Codice(const std::string& famiglia, int numero) {
    char testo[40];
    std::snprintf(testo, sizeof testo, "%s-%06d", famiglia.c_str(), numero);
    // A few codes carry an accented letter, in Windows-1252 as Olmero wrote it.
    return numero % 97 == 0 ? std::string(testo) + "-\xC8" : std::string(testo);
}

// A date and time of the last three years, with ten-thousandths of a second.
IBPP::Timestamp Momento(Casuale& c) {
    return c.Momento(2022, 2024, 7, 19);
}

std::string Collocazione(Casuale& c) {
    // The letter is drawn in its own statement, which fixes the order of the two draws: 2 and then
    // 7 give "Scaffale C/7".
    const char scaffale = static_cast<char>('A' + c.Tra(0, 7));
    return "Scaffale " + std::string(1, scaffale) + "/" + std::to_string(c.Tra(1, 12));
}

// Whole quantities, and a quarter of them in quarters.
double QuantitaMovimentata(Casuale& c) {
    const int unita = c.Tra(-40, 120);
    // One in three is divided by four, but multiples of four stay whole: 10 becomes 2.5, 8 becomes
    // 2. About 1/3 * 3/4, a quarter, keep a fraction.
    return c.UnaVoltaSu(3) ? unita / 4.0 : unita;
}

// Needs olmero.aliquote and olmero.produttori already filled, since rows draw their keys from
// them, and leaves the item codes in olmero.articoli for the other tables.
void RiempiArticoli(OlmeroInRiempimento& olmero) {
    auto tabella = olmero.Tabella(
        "MAGAZZINO",
        {"CODICE",        "FAMIGLIA",      "DESCRIZIONE",  "ID_TAB_IVA", "UM",     "GIACENZA",
         "Q_IMPEGNATA",   "RICAR1",        "RICAR2",       "RICAR3",     "RICAR4", "SCORTA_MINIMA",
         "Q_RIORDINO",    "Q_CONFEZIONE",  "COLLOCAZIONE", "REPARTO",    "NOTE",   "NOTE_2_DESCR",
         "ID_PRODUTTORE", "COSTO_LISTINO", "COSTO_NETTO",  "PROVVIGIONE"});
    Casuale& c = olmero.casuale;
    for (int i = 1; i <= olmero.quantita.articoli; ++i) {
        const std::string& famiglia = c.Uno(FamiglieArticoli());
        // The code keeps the family even in rows where the FAMIGLIA column turns out NULL.
        const std::string codice = Codice(famiglia, i);
        std::string descrizione = c.Uno(Prodotti());
        const std::string& qualita = c.Uno(Qualita());
        if (!qualita.empty()) descrizione += " " + qualita;
        if (c.UnaVoltaSu(25)) descrizione = InWindows1252(descrizione);
        // Costs in whole cents, the net one 15% off the list one.
        const int centesimi = c.Tra(10, 50000);
        const double costo = centesimi / 100.0;
        // Adding 50 before the integer division rounds to the nearest cent: 1001 cents give 85135
        // / 100 = 851, so 8.51. Only the last division is in floating point.
        const double costoNetto = (centesimi * 85 + 50) / 100 / 100.0;
        // Values go by position, in the order of the column list. The braces evaluate them left to
        // right, so moving one that draws also changes the random values after it.
        tabella.Inserisci({
            codice,
            ForseNull(c, 20, famiglia),
            descrizione,
            ForseNull(c, 10, c.Uno(olmero.aliquote)),
            c.Uno(UnitaMisura()),
            ForseNull(c, 8, c.Centesimi(-500, 100000)),
            ForseNull(c, 3, c.Centesimi(0, 2000)),
            ForseNull(c, 5, c.Centesimi(0, 8000)),
            ForseNull(c, 3, c.Centesimi(0, 6000)),
            ForseNull(c, 2, c.Centesimi(0, 4000)),
            ForseNull(c, 2, c.Centesimi(0, 3000)),
            ForseNull(c, 4, static_cast<double>(c.Tra(0, 50))),
            ForseNull(c, 4, static_cast<double>(c.Tra(0, 100))),
            ForseNull(c, 4, static_cast<double>(c.Tra(1, 24))),
            ForseNull(c, 3, Collocazione(c)),
            ForseNull(c, 5, c.Tra(1, 4)),
            c.UnaVoltaSu(6) ? Valore(descrizione + ": l'articolo più richiesto") : Valore(Null),
            std::string(c.UnaVoltaSu(10) ? "T" : "F"),
            ForseNull(c, 4, c.Uno(olmero.produttori)),
            ForseNull(c, 6, costo),
            ForseNull(c, 6, costoNetto),
            c.UnaVoltaSu(3) ? Valore(Null) : Valore(static_cast<float>(c.Tra(0, 20)) / 2.0f),
        });
        olmero.articoli.push_back(codice);
    }
}

// Twelve digits weighted 1 and 3 in turn, then the digit that brings the sum to a multiple of ten.
// For 10 the digits are 800000000010, the sum is 8 + 1 = 9 and the last digit is 1. The number
// must not be negative, or a minus sign would land among the digits.
std::string CodiceEan13(int numero) {
    char cifre[32];
    std::snprintf(cifre, sizeof cifre, "800%09d", numero % 1000000000);
    int somma = 0;
    for (int i = 0; i < 12; ++i) somma += (cifre[i] - '0') * (i % 2 == 0 ? 1 : 3);
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return std::string(cifre, 12) + static_cast<char>('0' + (10 - somma % 10) % 10);
}

void RiempiCodiciABarre(OlmeroInRiempimento& olmero) {
    auto tabella = olmero.Tabella("MAG_BARCODE", {"ID_BARCODE", "CODICE", "BARCODE"});
    int32_t id = 0;
    for (const std::string& articolo : olmero.articoli) {
        ++id;
        // Multiplying by 7 spreads the numbers (10, 17, 24) and keeps them distinct, so no two
        // items share a barcode while the result stays below the nine-digit limit.
        tabella.Inserisci({id, articolo, CodiceEan13(id * 7 + 3)});
    }
}

// A kit's components are the items just before it: the one at position 19 uses 18, 17 and perhaps
// 16 and 15. Starting at 19 keeps the subtraction from going below zero, and the step of twenty
// keeps a kit from being a component of another. With fewer than twenty items no row is written.
void RiempiDistinte(OlmeroInRiempimento& olmero) {
    auto tabella = olmero.Tabella(
        "DISTINTE_MAGAZZINO", {"ID_DISTINTE", "SEQUENZA", "COD_PADRE", "COD_FIGLIO", "QUANTITA"});
    Casuale& c = olmero.casuale;
    int32_t id = 0;
    // One item in twenty is a kit of two to four others.
    for (std::size_t padre = 19; padre < olmero.articoli.size(); padre += 20) {
        const int componenti = c.Tra(2, 4);
        for (int k = 1; k <= componenti; ++k) {
            ++id;
            char sequenza[16];
            // Zero padding makes the text sort in component order: 010, 020, 030, 040. It restarts
            // with each kit, while the id runs on.
            std::snprintf(sequenza, sizeof sequenza, "%03d", k * 10);
            tabella.Inserisci({id, std::string(sequenza), olmero.articoli[padre],
                               olmero.articoli[padre - static_cast<std::size_t>(k)],
                               ForseNull(c, 10, static_cast<double>(c.Tra(1, 6)))});
        }
    }
}

void RiempiGiornale(OlmeroInRiempimento& olmero) {
    // Every row draws an item, so without items there is nothing to write.
    if (olmero.articoli.empty()) return;
    auto tabella = olmero.Tabella(
        "GIORNALE_MAGAZZINO",
        {"ID_GIORNALE_MAGAZZINO", "CODICE", "QUANTITA", "DATA_MOVIMENTO", "DATA_REGISTRAZIONE",
         "ID_CAUSALE", "N_DOCUMENTO", "DATA_DOCUMENTO", "ID_CLI_FOR", "COSTO_NETTO"});
    Casuale& c = olmero.casuale;
    // ID_CLI_FOR may name a customer or a supplier, so the two key lists are joined once, in a
    // copy that leaves the shared lists as they were.
    const std::vector<int32_t> soggetti = [&] {
        std::vector<int32_t> tutti = olmero.clienti;
        tutti.insert(tutti.end(), olmero.fornitori.begin(), olmero.fornitori.end());
        return tutti;
    }();
    for (int32_t id = 1; id <= olmero.quantita.movimenti; ++id) {
        const IBPP::Timestamp movimento = Momento(c);
        // Decided once per row, so that the document number and date are either both present or
        // both NULL.
        const bool conDocumento = !c.UnaVoltaSu(4);
        // The document takes its year and day from the movement, without the time. The check for
        // an empty soggetti comes before the draw, so a key is never drawn from an empty list.
        tabella.Inserisci({
            id,
            c.Uno(olmero.articoli),
            QuantitaMovimentata(c),
            movimento,
            c.UnaVoltaSu(10) ? Valore(Null) : Valore(movimento),
            ForseNull(c, 8, c.Tra(1, 6)),
            conDocumento ? Valore("DDT " + std::to_string(c.Tra(1, 999)) + "/" +
                                  std::to_string(movimento.Year()))
                         : Valore(Null),
            conDocumento
                ? Valore(IBPP::Timestamp(movimento.Year(), movimento.Month(), movimento.Day()))
                : Valore(Null),
            soggetti.empty() || c.UnaVoltaSu(5) ? Valore(Null) : Valore(c.Uno(soggetti)),
            ForseNull(c, 5, c.Centesimi(10, 40000)),
        });
    }
}

void RiempiLinkFornitori(OlmeroInRiempimento& olmero) {
    // An empty item list would also make the remainder below divide by zero.
    if (olmero.articoli.empty() || olmero.fornitori.empty()) return;
    auto tabella =
        olmero.Tabella("LINK_MAGAZZINO_FORNITORI",
                       {"ID_MAGAZZINO_FORNITORI", "ID_CLI_FOR", "CODICE", "SC1", "SC2", "SC3",
                        "COD_P_FORN", "PREFERENZIALE", "ULTIMO_CARICO", "COSTO_NETTO"});
    Casuale& c = olmero.casuale;
    for (int32_t id = 1; id <= olmero.quantita.linkFornitori; ++id) {
        // Links go through the items in turn and start again after the last: with 200 items, id
        // 201 is back at position 0.
        const std::size_t articolo = static_cast<std::size_t>(id - 1) % olmero.articoli.size();
        Valore codiceFornitore = "F" + std::to_string(c.Tra(1000, 99999));
        // Each test runs only if those before it failed, so the shares are about 1/6 NULL, 1/6
        // empty (5/6 * 1/5) and 1/15 in Windows-1252 (2/3 * 1/10); the rest keep the F code.
        if (c.UnaVoltaSu(6))
            codiceFornitore = Null;
        else if (c.UnaVoltaSu(5))
            codiceFornitore = std::string();
        else if (c.UnaVoltaSu(10))
            codiceFornitore = InWindows1252("Cod. già usato " + std::to_string(id));
        tabella.Inserisci({
            id,
            c.Uno(olmero.fornitori),
            olmero.articoli[articolo],
            ForseNull(c, 3, c.Centesimi(0, 5000)),
            ForseNull(c, 2, c.Centesimi(0, 2000)),
            ForseNull(c, 2, c.Centesimi(0, 1000)),
            codiceFornitore,
            std::string(c.UnaVoltaSu(3) ? "T  " : "F"),
            ForseNull(c, 3, Momento(c)),
            ForseNull(c, 4, c.Centesimi(10, 40000)),
        });
    }
}

}  // namespace

// The items come first because the other four read olmero.articoli; the customer and supplier keys
// must be there already. The steps share one generator, so reordering those that draw from it
// changes the rows even where no key is involved.
void RiempiMagazzino(OlmeroInRiempimento& olmero) {
    RiempiArticoli(olmero);
    RiempiCodiciABarre(olmero);
    RiempiDistinte(olmero);
    RiempiGiornale(olmero);
    RiempiLinkFornitori(olmero);
}

}  // namespace campione

// Customers and suppliers of the sample Olmero.
#include <cstdio>

#include "tools/genera_archivi_campione/dati_italiani.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace campione {

namespace {

// Gives text, not a number, so that leading zeros survive. Each digit uses one draw.
std::string Cifre(Casuale& casuale, int quante) {
    std::string cifre;
    for (int i = 0; i < quante; ++i) cifre += static_cast<char>('0' + casuale.Tra(0, 9));
    return cifre;
}

std::string Telefono(Casuale& casuale) {
    // Drawn in its own statement because C++ does not fix the order in which the operands of + are
    // evaluated; two draws in one expression could swap between compilers. Prefix "42" gives a
    // number like "042 1234567".
    const std::string prefisso = Cifre(casuale, 2);
    return "0" + prefisso + " " + Cifre(casuale, 7);
}

// A text, a NULL once in `volte`.
Valore ForseNull(Casuale& casuale, int volte, const std::string& testo) {
    // The text is an argument, so any draws that build it have been made even when the result is
    // NULL.
    return casuale.UnaVoltaSu(volte) ? Valore(Null) : Valore(testo);
}

// One party; a few were written by an older Olmero, in Windows-1252.
std::vector<Valore> Soggetto(OlmeroInRiempimento& olmero, int32_t id, bool fornitore) {
    Casuale& c = olmero.casuale;
    // Decided once for the party, so that all its accented text is in the same encoding.
    const bool vecchio = c.UnaVoltaSu(8);
    auto t = [vecchio](const std::string& testo) { return vecchio ? InWindows1252(testo) : testo; };
    const std::string& nome = c.Uno(Nomi());
    const std::string& cognome = c.Uno(Cognomi());
    const Luogo& luogo = c.Uno(Luoghi());
    // Kept in UTF-8 here and converted where it enters the row, since the shipping columns use it
    // again through spedizione, which converts by itself.
    const std::string ragioneSociale =
        fornitore ? cognome + " " + c.Uno(FormeSocietarie()) : c.Uno(Attivita()) + " " + cognome;
    const std::string indirizzo = c.Uno(Strade()) + ", " + std::to_string(c.Tra(1, 180));
    const bool spedizioneAltrove = c.UnaVoltaSu(5);
    // Drawn even when there is no separate shipping address, so that choice does not shift the
    // draws that follow.
    const Luogo& luogoSpedizione = c.Uno(Luoghi());
    // Ties the shipping columns together: either all those filled through it have a value or all
    // are NULL. The second name and second address line are always NULL.
    auto spedizione = [&](const std::string& testo) {
        return spedizioneAltrove ? Valore(t(testo)) : Valore(Null);
    };
    // Held in a variable because about a third of the parties repeat the same eleven digits as
    // CODICE_FISCALE.
    const std::string partitaIva = Cifre(c, 11);
    // The values must follow the column list in RiempiClientiFornitori one for one: Inserisci
    // checks that there are 45 but not that they are in the right places. A braced list is
    // evaluated from left to right, so moving an entry also changes which draws it gets. ANNULLATO
    // is "T" once in 20; otherwise a second draw gives "F" with two trailing spaces a third of the
    // time, so that readers of the archive meet padded flags too.
    return {
        id,
        std::string(fornitore ? "F" : "C"),
        t(cognome + " " + nome),
        t(ragioneSociale),
        c.UnaVoltaSu(3) ? Valore(t("di " + nome + " " + cognome)) : Valore(Null),
        t(indirizzo),
        c.UnaVoltaSu(6) ? Valore(std::string("Zona industriale")) : Valore(Null),
        luogo.cap,
        t(luogo.citta),
        luogo.provincia,
        ForseNull(c, 4, "Italia"),
        partitaIva,
        c.UnaVoltaSu(3) ? Valore(partitaIva) : Valore(Null),
        Telefono(c),
        ForseNull(c, 2, Telefono(c)),
        ForseNull(c, 3, Telefono(c)),
        c.UnaVoltaSu(4) ? Valore(Null) : Valore(c.Tra(1, 4)),
        c.UnaVoltaSu(3) ? Valore(t("Consegna al mattino, citofonare " + cognome)) : Valore(Null),
        ForseNull(c, 3, fornitore ? "Grossista" : "Dettaglio"),
        c.UnaVoltaSu(5) ? Valore(Null) : Valore(c.Uno(olmero.condizioniPagamento)),
        ForseNull(c, 2, t(c.Uno(Banche()))),
        Null,
        std::string(c.UnaVoltaSu(20)  ? "T"
                    : c.UnaVoltaSu(3) ? "F  "
                                      : "F"),
        ForseNull(c, 3, "info." + std::to_string(id) + "@esempio.it"),
        ForseNull(c, 2, Cifre(c, 5)),
        ForseNull(c, 2, Cifre(c, 5)),
        c.UnaVoltaSu(4) ? Valore(Null) : Valore(c.Uno(olmero.aliquote)),
        std::string(c.UnaVoltaSu(4) ? "T" : "F"),
        std::string(c.UnaVoltaSu(5) ? "T" : "F"),
        c.UnaVoltaSu(2) ? Valore(Null) : Valore(c.Centesimi(0, 1500)),
        c.UnaVoltaSu(2) ? Valore(Null) : Valore(c.Centesimi(0, 500)),
        c.UnaVoltaSu(2) ? Valore(Null) : Valore(c.Centesimi(0, 3000)),
        c.UnaVoltaSu(2) ? Valore(Null) : Valore(c.Uno(olmero.vettori)),
        spedizione(ragioneSociale),
        Null,
        spedizione(c.Uno(Strade()) + ", " + std::to_string(c.Tra(1, 99))),
        Null,
        spedizione(luogoSpedizione.cap),
        spedizione(luogoSpedizione.citta),
        spedizione(luogoSpedizione.provincia),
        spedizione("Italia"),
        c.UnaVoltaSu(4) ? Valore(Cifre(c, 7)) : Valore(Null),
        c.UnaVoltaSu(3) ? Valore("pec." + std::to_string(id) + "@pec.esempio.it") : Valore(Null),
        std::string(c.UnaVoltaSu(10) ? "T" : "F"),
        c.Momento(2010, 2023, 8, 18),
    };
}

}  // namespace

// The payment terms, VAT rates and carriers in olmero must be filled before this runs, since
// Soggetto draws from them and Uno needs a list with entries. In turn it fills clienti and
// fornitori with the identifiers written. With a count of 50 there are 34 customers and 16
// suppliers; below 3 there is no supplier at all.
void RiempiClientiFornitori(OlmeroInRiempimento& olmero) {
    // One prepared statement serves all the rows. A column added here needs its value at the same
    // place in Soggetto.
    auto tabella = olmero.Tabella("CLI_FOR", {"ID_CLI_FOR",
                                              "CLI_O_FOR",
                                              "NOME_ABITUALE",
                                              "RAGIONE_SOCIALE1",
                                              "RAGIONE_SOCIALE2",
                                              "INDIRIZZO1",
                                              "INDIRIZZO2",
                                              "CAP",
                                              "CITTA",
                                              "PROVINCIA",
                                              "NAZIONE",
                                              "PARTITA_IVA",
                                              "CODICE_FISCALE",
                                              "TELEFONO1",
                                              "TELEFONO2",
                                              "FAX",
                                              "FASCIA_PREZZO",
                                              "NOTE",
                                              "TIPO",
                                              "ID_COND_PAG",
                                              "BANCA1",
                                              "BANCA2",
                                              "ANNULLATO",
                                              "EMAIL",
                                              "ABI",
                                              "CAB",
                                              "ID_TAB_IVA",
                                              "NOTE_IN_FATTURA",
                                              "NOTE_IN_PREVENTIVO",
                                              "SCONTO_ABITUALE",
                                              "SPESE_BANCA",
                                              "SPESE_TRASPORTO",
                                              "ID_VETTORE",
                                              "SL_RAGIONE_SOCIALE1",
                                              "SL_RAGIONE_SOCIALE2",
                                              "SL_INDIRIZZO1",
                                              "SL_INDIRIZZO2",
                                              "SL_CAP",
                                              "SL_CITTA",
                                              "SL_PROVINCIA",
                                              "SL_NAZIONE",
                                              "CODICE_FATTURAZIONE_PA",
                                              "EMAIL_PEC",
                                              "RITENUTA",
                                              "DATA_INSERIMENTO"});
    for (int i = 1; i <= olmero.quantita.clientiFornitori; ++i) {
        // Every third party is a supplier; a few identifiers were skipped.
        const bool fornitore = i % 3 == 0;
        // Leaves a gap at each multiple of 7: 6 stays 6, 7 becomes 8, 13 becomes 14 and 14 becomes
        // 16, so 7 and 15 are never used. Identifiers still grow at each step, so none repeats,
        // but the last one exceeds the count: 50 parties end at 57.
        const int32_t id = i + i / 7;
        tabella.Inserisci(Soggetto(olmero, id, fornitore));
        (fornitore ? olmero.fornitori : olmero.clienti).push_back(id);
    }
}

}  // namespace campione

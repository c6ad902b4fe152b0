// VAT rates, payment terms, producers and carriers of the sample Olmero.
#include "tools/genera_archivi_campione/dati_italiani.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace campione {

namespace {

// Writes a fixed list and leaves its ids in olmero.aliquote, from which the items later draw their
// rate.
void RiempiAliquote(OlmeroInRiempimento& olmero) {
    struct Aliquota {
        int32_t id;
        const char* descrizione;
        // A Valore rather than a double because a missing rate differs from a zero one: id 43 has
        // NULL, ids 41 and 42 have 0.0.
        Valore aliquota;
        // Text rather than bool, so that some rows can keep the trailing blanks of "F  " and "T
        // ".
        const char* esclusoRitAcconto;
        Valore natura;
    };
    // Ids 22 and 44 have the same rate, so a row is told apart by its id and not by its
    // percentage.
    const Aliquota aliquote[] = {
        {22, "IVA 22%", 22.0, "F", Null},
        {10, "IVA 10%", 10.0, "F", Null},
        {5, "IVA 5%", 5.0, "F  ", Null},
        {4, "IVA 4% - beni di prima necessità", 4.0, "F", Null},
        {41, "Esente art. 10", 0.0, "T", std::string("N4")},
        {42, "Non imponibile art. 8 c.1 lett. a)", 0.0, "T  ", std::string("N3.1")},
        {43, "Fuori campo IVA art. 2", Null, "T", std::string("N2.2")},
        {44, "Scissione dei pagamenti 22% (split payment)", 22.0, "F", Null},
    };
    auto tabella =
        olmero.Tabella("TAB_IVA", {"ID_TAB_IVA", "DESCRIZIONE", "ALIQUOTA", "ESCLUSO_RIT_ACCONTO",
                                   "NATURA_FATTURA_PA", "ESENTE", "CODICE_CONTABILE"});
    for (const Aliquota& a : aliquote) {
        tabella.Inserisci({a.id, std::string(a.descrizione), a.aliquota,
                           std::string(a.esclusoRitAcconto), a.natura,
                           std::string(a.id == 41 ? "T" : "F"), "IVA" + std::to_string(a.id)});
        olmero.aliquote.push_back(a.id);
    }
}

// Spreads each term's list of instalments over four numbered groups of columns in one row.
void RiempiCondizioniPagamento(OlmeroInRiempimento& olmero) {
    struct Rata {
        int32_t giorni;
        const char* fineMese;
        double percentuale;
    };
    struct Condizione {
        int32_t id;
        const char* descrizione;
        // One to four entries: the loop that writes them stops at four, so a fifth would be left
        // out without an error.
        std::vector<Rata> rate;
        const char* ricevutaBancaria;
        const char* modalita;  // nullptr: NULL
    };
    // The percentages of each term add up to 100, which is why the last of three instalments is
    // 33.34 after two of 33.33. The ids have gaps, so they can't be worked out from the position.
    const Condizione condizioni[] = {
        {1, "Rimessa diretta", {{0, "F", 100}}, "F", "MP01"},
        {2, "Bonifico 30 gg d.f.", {{30, "F ", 100}}, "F", "MP05"},
        {3, "Bonifico 60 gg d.f.f.m.", {{60, "T", 100}}, "F", "MP05"},
        {5, "Ri.Ba. 30/60 gg d.f.f.m.", {{30, "T", 50}, {60, "T", 50}}, "T", "MP12"},
        {8,
         "Ri.Ba. 30/60/90 gg",
         {{30, "T ", 33.33}, {60, "T ", 33.33}, {90, "T ", 33.34}},
         "T",
         "MP12"},
        {13, "Contrassegno", {{0, "F", 100}}, "F", nullptr},
        {21,
         "Bonifico 30/60/90/120 gg",
         {{30, "F", 25}, {60, "F", 25}, {90, "F", 25}, {120, "F", 25}},
         "F",
         "MP05"},
    };
    std::vector<std::string> colonne = {"ID_COND_PAG", "DESCRIZIONE"};
    // Gives GIORNI_1, FINE_MESE_1, PERCENTUALE_1, GIORNI_AGG_1, then the same for 2, 3 and 4. The
    // row below adds its values in this order, so the two must change together.
    for (const char* n : {"1", "2", "3", "4"})
        for (const char* c : {"GIORNI_", "FINE_MESE_", "PERCENTUALE_", "GIORNI_AGG_"})
            colonne.push_back(std::string(c) + n);
    colonne.push_back("RICEVUTA_BANCARIA");
    colonne.push_back("MODALITA_FATTURA_PA");
    auto tabella = olmero.Tabella("TAB_COND_PAG", colonne);
    for (const Condizione& c : condizioni) {
        std::vector<Valore> riga = {c.id, std::string(c.descrizione)};
        // Runs four times whatever the number of instalments, so that each row has 2 + 16 + 2 = 20
        // values, as many as the columns. A 30/60 term fills groups 1 and 2 and pads 3 and 4.
        for (std::size_t r = 0; r < 4; ++r) {
            if (r < c.rate.size()) {
                riga.insert(riga.end(), {c.rate[r].giorni, std::string(c.rate[r].fineMese),
                                         c.rate[r].percentuale, int32_t{0}});
            } else {
                // An unused group has "F" for the month end and NULL elsewhere, while a used one
                // has 0 and not NULL in GIORNI_AGG.
                riga.insert(riga.end(), {Null, std::string("F"), Null, Null});
            }
        }
        riga.push_back(std::string(c.ricevutaBancaria));
        // The pointer is tested first because a std::string can't be built from a null one.
        riga.push_back(c.modalita ? Valore(std::string(c.modalita)) : Valore(Null));
        tabella.Inserisci(riga);
        olmero.condizioniPagamento.push_back(c.id);
    }
}

void RiempiProduttori(OlmeroInRiempimento& olmero) {
    const char* const nomi[] = {"Torrefazione Sant'Eustachio",
                                "Fratelli D'Angelo",
                                "Officine Meccaniche Città di Castello",
                                "Cartiere Riunite",
                                "Distillerie Nonino & Figli",
                                "Elettrotecnica Forlì",
                                "Pastificio Dell'Orto",
                                "Cantina Sociale di Erbè",
                                "Idrotermica Cantù",
                                "Dolciaria L'Aquila"};
    auto tabella = olmero.Tabella("TAB_PRODUTTORI", {"ID_RECORD", "DESCRIZIONE"});
    int32_t id = 0;
    for (const char* nome : nomi) {
        // Adds 2 when the last id is a multiple of three, otherwise 1, which gives 2, 3, 5, 6, 8,
        // 9, 11, 12, 14, 15. Ids 8 and 12 are the multiples of four, so the fifth and eighth names
        // are converted; only the eighth has an accent to show it.
        id += 1 + (id % 3 == 0 ? 1 : 0);  // identifiers with gaps
        // Some names were written by an older Olmero, in Windows-1252.
        tabella.Inserisci({id, id % 4 == 0 ? InWindows1252(nome) : std::string(nome)});
        // Items draw from this list and not from a range, so the gaps never produce a key without
        // a row.
        olmero.produttori.push_back(id);
    }
}

void RiempiVettori(OlmeroInRiempimento& olmero) {
    struct Vettore {
        const char* riga1;
        const char* riga2;
        const char* riga3;
        const char* riga4;
        const char* partitaIva;
        const char* albo;
    };
    const Vettore vettori[] = {
        {"Trasporti Sant'Agata S.r.l.", "Via Nazionale, 44", "98076 Sant'Agata di Militello (ME)",
         nullptr, "01928374650", "ME/4567/B"},
        {"Autotrasporti Forlì S.n.c.", "Via dell'Artigianato, 3", "47121 Forlì (FC)", nullptr,
         "02345678901", "FC/1234/A"},
        {"Corriere Espresso Città di Castello", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"Spedizioni D'Amico", "Corso della Repubblica, 8", "00184 Roma (RM)", "Tel. 06 1234567",
         "03456789012", nullptr},
        {"Vettore del cliente", nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    auto tabella =
        olmero.Tabella("TAB_VETTORI", {"ID_VETTORE", "DESCRIZIONE1", "DESCRIZIONE2", "DESCRIZIONE3",
                                       "DESCRIZIONE4", "PARTITA_IVA", "ISCRIZIONE_ALBO"});
    // Turns a null pointer into NULL, not into an empty text, so a carrier known only by name has
    // NULL in its other columns.
    auto testo = [](const char* t) { return t ? Valore(std::string(t)) : Valore(Null); };
    int32_t id = 0;
    for (const Vettore& v : vettori) {
        ++id;
        tabella.Inserisci({id, testo(v.riga1), testo(v.riga2), testo(v.riga3), testo(v.riga4),
                           testo(v.partitaIva), testo(v.albo)});
        olmero.vettori.push_back(id);
    }
}

}  // namespace

// Must run before the items, which draw from olmero.aliquote and olmero.produttori. None of the
// four uses the generator or the keys of another, so their own order is free.
void RiempiTabelleDiBase(OlmeroInRiempimento& olmero) {
    RiempiAliquote(olmero);
    RiempiCondizioniPagamento(olmero);
    RiempiProduttori(olmero);
    RiempiVettori(olmero);
}

}  // namespace campione

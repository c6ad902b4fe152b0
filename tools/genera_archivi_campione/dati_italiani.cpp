/*
 * Supplies the fixed word lists that sample rows are put together from, and converts finished text
 * to Windows-1252. Each list is a static local, built on the first call and returned by const
 * reference, so a caller can hold a reference to an entry instead of copying it. Entries are meant
 * to be drawn with Casuale::Uno, which picks by position. The lists stay in UTF-8 throughout: a
 * caller that wants a row in the older encoding joins the words first and passes the result
 * through InWindows1252.
 */
#include "tools/genera_archivi_campione/dati_italiani.h"

#include <utility>

namespace campione {

// The position and number of the entries decide what a seed produces, here and in the other lists.
// Uno takes the engine's number modulo the size: with these 20 names a draw of 47 gives index 7,
// "Giulia", while with 21 names it would give index 5, "Francesca". Adding, removing or moving an
// entry therefore changes the generated archives. A list must keep at least one entry, because Uno
// divides by its size.
const std::vector<std::string>& Nomi() {
    static const std::vector<std::string> nomi = {
        "Mario",  "Giuseppe", "Niccolò", "Luca",     "Giovanni", "Francesca", "Chiara",
        "Giulia", "Andrea",   "Sofia",   "Matteo",   "Elena",    "Raffaele",  "Lucia",
        "Pietro", "Anna",     "Ilaria",  "Gianluca", "Noemi",    "Salvatore"};
    return nomi;
}

// Several surnames carry an apostrophe or a space, so they must reach SQL as statement parameters,
// as InserimentoRighe passes them, or have their quotes doubled.
const std::vector<std::string>& Cognomi() {
    static const std::vector<std::string> cognomi = {
        "Rossi",     "Bianchi",       "D'Angelo",   "Esposito", "Romano",    "Colombo", "Ricci",
        "Marino",    "Greco",         "Bruno",      "Gallo",    "Conti",     "De Luca", "Mancini",
        "Costa",     "Giordano",      "Lombardi",   "Moretti",  "Barbieri",  "Fontana", "Santoro",
        "Mariani",   "Rinaldi",       "Caruso",     "Ferrara",  "Galli",     "Martini", "Leone",
        "Longo",     "Gentile",       "Martinelli", "Vitale",   "Lombardo",  "Serra",   "Coppola",
        "De Santis", "D'Amico",       "Parisi",     "Sanna",    "Fabbri",    "Bellini", "Cattaneo",
        "Dell'Orto", "Sant'Ambrogio", "Pellegrini", "Palumbo",  "Benedetti", "Farina"};
    return cognomi;
}

// Soggetto puts these after a surname and a space, which is why one entry starts with "&": "Rossi"
// gives "Rossi & C. S.n.c.".
const std::vector<std::string>& FormeSocietarie() {
    static const std::vector<std::string> forme = {"S.r.l.",   "S.p.A.",      "S.n.c.",    "S.a.s.",
                                                   "S.r.l.s.", "& C. S.n.c.", "Soc. Coop."};
    return forme;
}

// These go before the surname, for customers: "Bar Rossi".
const std::vector<std::string>& Attivita() {
    static const std::vector<std::string> attivita = {
        "Bar",        "Ferramenta",  "Tabaccheria", "Pasticceria", "Caffè",       "Officina",
        "Ristorante", "Panificio",   "Alimentari",  "Edilizia",    "Trattoria",   "Macelleria",
        "Idraulica",  "Elettricità", "Gelateria",   "Enoteca",     "Autoricambi", "Cartoleria"};
    return attivita;
}

// Entries hold no house number. Soggetto adds a comma and a number, so even "Strada Provinciale
// 12" becomes an address such as "Strada Provinciale 12, 45".
const std::vector<std::string>& Strade() {
    static const std::vector<std::string> strade = {"Via Garibaldi",
                                                    "Corso Vittorio Emanuele II",
                                                    "Piazza della Libertà",
                                                    "Viale Sant'Agostino",
                                                    "Via dell'Artigianato",
                                                    "Via XX Settembre",
                                                    "Via Dante Alighieri",
                                                    "Largo Città di Fiume",
                                                    "Via San Francesco d'Assisi",
                                                    "Piazza Duomo",
                                                    "Via Nazionale",
                                                    "Via dei Mille",
                                                    "Strada Provinciale 12",
                                                    "Via Torino",
                                                    "Corso della Repubblica",
                                                    "Via Sant'Agata",
                                                    "Via Caffè Pedrocchi",
                                                    "Viale Europa"};
    return strade;
}

// City, postcode and province are drawn together as one Luogo, so that they agree in a row. The
// postcode is text because a number would lose its leading zeros: Roma has "00184".
const std::vector<Luogo>& Luoghi() {
    static const std::vector<Luogo> luoghi = {{"Milano", "20121", "MI"},
                                              {"Roma", "00184", "RM"},
                                              {"Napoli", "80133", "NA"},
                                              {"Torino", "10121", "TO"},
                                              {"Forlì", "47121", "FC"},
                                              {"Cantù", "22063", "CO"},
                                              {"Città di Castello", "06012", "PG"},
                                              {"Sant'Agata di Militello", "98076", "ME"},
                                              {"L'Aquila", "67100", "AQ"},
                                              {"Bologna", "40121", "BO"},
                                              {"Palermo", "90133", "PA"},
                                              {"Genova", "16121", "GE"},
                                              {"Bari", "70121", "BA"},
                                              {"Firenze", "50122", "FI"},
                                              {"Erbè", "37060", "VR"},
                                              {"Sant'Antioco", "09017", "SU"},
                                              {"Reggio nell'Emilia", "42121", "RE"},
                                              {"Aosta", "11100", "AO"},
                                              {"Trento", "38122", "TN"},
                                              {"Cefalù", "90015", "PA"}};
    return luoghi;
}

// The longest name, "Cassa di Risparmio di Città di Castello", has 39 characters but takes 40
// bytes in UTF-8, and 39 again after InWindows1252. Lengths in bytes matter here, as the archives
// are created with default character set NONE.
const std::vector<std::string>& Banche() {
    static const std::vector<std::string> banche = {"Banca Popolare dell'Emilia",
                                                    "Cassa di Risparmio di Città di Castello",
                                                    "Credito Cooperativo Sant'Agata",
                                                    "Banca Nazionale del Lavoro",
                                                    "Banca Sella",
                                                    "Banco di Sardegna"};
    return banche;
}

// Plain ASCII codes of at most seven characters, "CAFFE" without its accent, so they are the same
// bytes in both encodings.
const std::vector<std::string>& FamiglieArticoli() {
    static const std::vector<std::string> famiglie = {"CAFFE",   "BEVANDE", "DOLCI", "FERRAM",
                                                      "ELETTR",  "IDRAUL",  "CARTA", "PULIZIA",
                                                      "ALIMENT", "VINI"};
    return famiglie;
}

const std::vector<std::string>& Prodotti() {
    static const std::vector<std::string> prodotti = {"Caffè in grani",
                                                      "Caffè macinato",
                                                      "Tè verde",
                                                      "Tisana all'arancia",
                                                      "Cioccolato fondente",
                                                      "Biscotti di Sant'Antonio",
                                                      "Panettone",
                                                      "Torrone",
                                                      "Vite a testa piana",
                                                      "Tassello in nylon",
                                                      "Chiave a brugola",
                                                      "Cacciavite",
                                                      "Lampadina LED",
                                                      "Cavo elettrico",
                                                      "Presa schuko",
                                                      "Raccordo in ottone",
                                                      "Rubinetto",
                                                      "Guarnizione",
                                                      "Risma di carta A4",
                                                      "Quaderno a righe",
                                                      "Detersivo per piatti",
                                                      "Sgrassatore",
                                                      "Olio extravergine d'oliva",
                                                      "Pasta di semola",
                                                      "Passata di pomodoro",
                                                      "Vino rosso",
                                                      "Spumante brut",
                                                      "Acqua frizzante"};
    return prodotti;
}

const std::vector<std::string>& Qualita() {
    static const std::vector<std::string> qualita = {
        "",      "extra",      "bio",     "qualità superiore", "confezione famiglia",
        "1 kg",  "500 g",      "da 6 pz", "perché no",         "più forte",
        "città", "l'originale"};
    return qualita;
}

const std::vector<std::string>& UnitaMisura() {
    static const std::vector<std::string> unita = {"PZ", "KG", "LT", "CF", "MT", "CT"};
    return unita;
}

// Scans the text from left to right, replacing each sequence found in the table with one byte and
// copying the other bytes unchanged. "Forlì" goes in as six bytes and comes out as five, ending in
// 0xEC. Empty text gives empty text. An accented letter that the table lacks, such as "ç", stays
// as its two UTF-8 bytes, so a new word with such a letter needs a new pair here.
std::string InWindows1252(const std::string& utf8) {
    // The keys are the UTF-8 bytes of the letters, so this source file must stay saved and
    // compiled as UTF-8.
    static const std::pair<const char*, char> lettere[] = {
        {"à", '\xE0'}, {"è", '\xE8'}, {"é", '\xE9'}, {"ì", '\xEC'}, {"ò", '\xF2'}, {"ù", '\xF9'},
        {"À", '\xC0'}, {"È", '\xC8'}, {"É", '\xC9'}, {"Ì", '\xCC'}, {"Ò", '\xD2'}, {"Ù", '\xD9'}};
    std::string testo;
    for (std::size_t i = 0; i < utf8.size();) {
        bool convertita = false;
        for (const auto& [lettera, byte] : lettere) {
            const std::string sequenza(lettera);
            // A match cannot start in the middle of a character, because the first byte of a UTF-8
            // sequence never occurs as a later byte of another. A sequence cut short at the end of
            // the text compares as different.
            if (utf8.compare(i, sequenza.size(), sequenza) == 0) {
                testo += byte;
                // Skips the whole sequence, or its second byte would be copied after the converted
                // letter.
                i += sequenza.size();
                convertita = true;
                break;
            }
        }
        // Moves on by one byte, not one character: the remaining bytes of an unlisted letter are
        // copied by the next rounds.
        if (!convertita) testo += utf8[i++];
    }
    return testo;
}

}  // namespace campione

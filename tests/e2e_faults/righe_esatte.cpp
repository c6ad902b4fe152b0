/*
 * Builds SQL scripts whose rows hold values that are hard to carry over exactly: texts that look
 * like SQL, doubles close to zero, and numbers, dates and texts of extreme size. A script is the
 * text of a shared case file, cut before its company settings, followed by INSERT statements that
 * end with a QVER00 row of ID 1. Values travel as ready SQL literals: Pieno makes a text of a
 * given byte length, Testo quotes it, and Riga pastes the literals into a statement without
 * looking at them. Nothing here runs the SQL; the functions only return strings.
 */
#include "tests/e2e_faults/righe_esatte.h"

#include <string>
#include <utility>
#include <vector>

#include "tests/import/archive_pair.h"

namespace {

// A column and the SQL literal of its value.
using Valore = std::pair<std::string, std::string>;

// Turns a text into a SQL string literal by doubling its single quotes, the one character that
// could end the literal early: D'Angelo becomes 'D''Angelo'. Backslashes, semicolons and line
// breaks are copied as they are. An empty text gives '', which is still a literal of two
// characters.
std::string Testo(const std::string& testo) {
    std::string letterale = "'";
    for (char c : testo) {
        letterale += c;
        if (c == '\'') letterale += '\'';
    }
    return letterale + "'";
}

// Exactly `byte` bytes of valid UTF-8, letters of one to four bytes.
std::string Pieno(std::size_t byte) {
    // One round of these five letters takes 1 + 2 + 3 + 4 + 1 = 11 bytes. The last is a single
    // quote, so a longer text also exercises the doubling in Testo; the literal then has more
    // bytes than the value it stands for.
    static const char* const lettere[] = {"A", "\xC3\xA8", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "'"};
    std::string testo;
    for (std::size_t i = 0;; ++i) {
        const std::string lettera = lettere[i % 5];
        // Stops before the first letter that does not fit whole, so that no UTF-8 sequence is cut.
        // With 4 bytes, the first two letters take 3 and the third would bring the total to 6, so
        // it is left out.
        if (testo.size() + lettera.size() > byte) break;
        testo += lettera;
    }
    // The gap is filled with one-byte letters to reach the exact length: one 'z' for 4 bytes,
    // three for 20, none for 10. The subtraction cannot wrap, since the loop never lets the text
    // grow past the requested size.
    return testo + std::string(byte - testo.size(), 'z');
}

// Writes one INSERT from pairs of column and literal, keeping their order so that names and values
// line up: ID with 1 for QVER00 gives INSERT INTO QVER00 (ID) VALUES (1); and a line break. The
// values are not quoted here, so a text must come through Testo first, while numbers and
// expressions go in as they are. Columns that are not listed are left to the database to fill.
std::string Riga(const std::string& tabella, const std::vector<Valore>& valori) {
    std::string colonne, letterali;
    for (const auto& [colonna, letterale] : valori) {
        // The separator goes before each name except the first, which is recognised by the list
        // still being empty. The literals below follow the same rule, which works because no
        // literal is an empty string.
        colonne += (colonne.empty() ? "" : ", ") + colonna;
        letterali += (letterali.empty() ? "" : ", ") + letterale;
    }
    return "INSERT INTO " + tabella + " (" + colonne + ") VALUES (" + letterali + ");\n";
}

// The limits of a signed 32-bit integer. These constants are strings, so their digits reach the
// SQL exactly as written, with no conversion through a C++ number.
const char* const IntMin = "-2147483648";
const char* const IntMax = "2147483647";
// The limits of a signed 16-bit integer, for the columns that are narrower than those given IntMin
// and IntMax.
const char* const SmallMin = "-32768";
const char* const SmallMax = "32767";
// The largest finite double, with the 17 significant digits that are enough to name any double
// without ambiguity. The exponent makes the engine read it as a floating-point literal rather than
// an exact decimal.
const char* const DoubleMax = "1.7976931348623157e308";
const char* const DoubleMenoMax = "-1.7976931348623157e308";
// The smallest doubles that the engine's SQL reader takes as literals.
const char* const DoublePiccolo = "1e-300";
const char* const DoubleMenoPiccolo = "-1e-300";
// Below those the reader refuses number literals: such doubles are written
// as the powers of two they are, as a program computes them.
const char* const DoubleMinNormale = "POWER(2e0, -1022)";
// The smallest positive double, with only the last bit of its fraction set; halving it would give
// zero. The base is written 2e0 so that the power is computed on doubles and not on integers.
const char* const DoubleMinDenormale = "POWER(2e0, -1074)";
// The minus sign stands outside the call because it has to negate the result: a negative base
// raised to the even exponent -1074 would give a positive number.
const char* const DoubleMenoMinDenormale = "-POWER(2e0, -1074)";
const char* const FloatMax = "3.402823466385289e38";  // the engine makes it FLT_MAX
// This is 2 to the power -149, the smallest positive single-precision number. As a double it is
// far from the lower limit, so it can be written as a plain literal.
const char* const FloatMinDenormale = "1.4012984643248171e-45";
// The quotes are part of the string, so this goes to Riga directly; passing it through Testo would
// store the quotes as well.
const char* const FalsoBooleano = "'F'";
// True followed by two blanks. RigheValoriAiLimiti also writes 'T ' and 'T', so the same flag
// appears with two, one and no trailing blanks.
const char* const VeroConSpazi = "'T  '";

// The settings row with its listed text columns filled by Pieno. The sizes count bytes, not
// letters: Pieno(20) holds 11 characters, eight from the letter rounds and three of filling.
// Integer columns next to each other alternate between the two limits, so a height swapped with
// the width beside it would show. A size changed here must still fit the column, or the insert
// fails.
std::string DatiDittaPieni() {
    return Riga("QVER00", {{"ID", "1"},
                           {"VERSIONE_ARCHIVI", Testo(Pieno(20))},
                           {"TIPO_STAMPA_DATI_DITTA", Testo(Pieno(1))},
                           {"DATI_DITTA_XML", Testo(Pieno(8000))},
                           {"NOME_IMMAGINE_LOGO", Testo(Pieno(255))},
                           {"ALTEZZA_IMMAGINE_LOGO", IntMin},
                           {"LARGHEZZA_IMMAGINE_LOGO", IntMax},
                           {"DPI_IMMAGINE_LOGO", IntMin},
                           {"ST_COMMITTENTE1", Testo(Pieno(60))},
                           {"ST_COMMITTENTE2", Testo(Pieno(60))},
                           {"ST_COMMITTENTE3", Testo(Pieno(60))},
                           {"ST_COMMITTENTE4", Testo(Pieno(60))},
                           {"ST_COMMITTENTE_PIVA", Testo(Pieno(20))},
                           {"ST_CARICATORE1", Testo(Pieno(60))},
                           {"ST_CARICATORE_PIVA", Testo(Pieno(20))},
                           {"ST_PROPRIETARIO4", Testo(Pieno(60))},
                           {"ST_LUOGO_CARICO", Testo(Pieno(100))},
                           {"ST_LUOGO_COMPILAZIONE", Testo(Pieno(100))},
                           {"ST_DATI_COMPILATORE", Testo(Pieno(100))},
                           {"ST_STAMPARE", Testo(Pieno(10))},
                           {"RIBA_ABI", Testo(Pieno(5))},
                           {"RIBA_CAB", Testo(Pieno(5))},
                           {"RIBA_CC", Testo(Pieno(20))},
                           {"RIBA_COD_AZIENDA", Testo(Pieno(10))},
                           {"RIBA_RAGIONE_SOCIALE", Testo(Pieno(60))},
                           {"RIBA_COD_FISC", Testo(Pieno(20))},
                           {"NOME_IMMAGINE2_LOGO", Testo(Pieno(255))},
                           {"ALTEZZA_IMMAGINE2_LOGO", IntMax},
                           {"LARGHEZZA_IMMAGINE2_LOGO", IntMin},
                           {"DPI_IMMAGINE2_LOGO", IntMax},
                           {"MARGINE_SUP_IMMAGINE2_LOGO", IntMin},
                           {"MARGINE_SIN_IMMAGINE2_LOGO", IntMax}});
}

}  // namespace

std::string CasiSenzaDatiDitta() {
    const std::string casi = importtest::SourceFile("tests/import/olmero_casi.sql");
    // When the marker is absent, find gives npos and substr returns the whole script, so these
    // words and the comment in the SQL file must change together. Everything after the marker is
    // dropped, not just the settings, and each caller adds its own QVER00 row instead.
    return casi.substr(0, casi.find("/* Company settings"));
}

// Pasted raw, a text such as the first one would close its literal and start a new statement.
// Testo keeps it whole as '''); DELETE FROM CLI_FOR; --' where the doubled quote stands for one
// stored quote and the rest is plain data. Whatever splits this script into statements has to
// follow the quotes, because a semicolon inside a literal ends nothing.
std::string RigheTestiSimiliASql() {
    const std::string cancella = "'); DELETE FROM CLI_FOR; --";
    // Three tables get this same text as CODICE, so the barcode and supplier rows match their
    // article only while they share it.
    const std::string articolo = "A'); DELETE FROM MAGAZZINO; --";  // all 30 bytes of CODICE
    // One text of two lines: it mixes parameter markers and both comment styles, and the line
    // break matters because a -- comment would end there, leaving the quote that opens the second
    // line to be read as SQL.
    const std::string parametri =
        "Quanto? ?? :param ? /* commento */ -- fine riga\n"
        "'; COMMIT; DELETE FROM TAB_IVA; --";
    // The MAGAZZINO row comes before the two rows that name its code. In its description the C++
    // escape leaves a backslash followed by a quote; Testo doubles only the quote, since a
    // backslash escapes nothing in a standard SQL literal, and the pair of quotes before it
    // becomes four.
    return CasiSenzaDatiDitta() +
           Riga("TAB_IVA", {{"ID_TAB_IVA", "90"},
                            {"DESCRIZIONE", Testo(cancella)},
                            {"ALIQUOTA", "22"},
                            {"ESCLUSO_RIT_ACCONTO", FalsoBooleano},
                            {"NATURA_FATTURA_PA", Testo("';--")}}) +
           Riga("TAB_VETTORI", {{"ID_VETTORE", "90"},
                                {"DESCRIZIONE1", Testo("Sant'Anna; \"Trasporti\" \\ Roma")},
                                {"DESCRIZIONE2", Testo("'; DROP TABLE TAB_VETTORI; --")}}) +
           Riga("CLI_FOR", {{"ID_CLI_FOR", "90"},
                            {"RAGIONE_SOCIALE1", Testo("Rossi'; DROP TABLE MAGAZZINO; --")},
                            {"NOTE", Testo(parametri)},
                            {"EMAIL", Testo("x' OR '1'='1")},
                            {"ANNULLATO", FalsoBooleano},
                            {"NOTE_IN_FATTURA", FalsoBooleano},
                            {"NOTE_IN_PREVENTIVO", FalsoBooleano}}) +
           Riga("MAGAZZINO", {{"CODICE", Testo(articolo)},
                              {"DESCRIZIONE", Testo("Vite 3/8\"; '' ; \\'; ?")},
                              {"NOTE_2_DESCR", FalsoBooleano}}) +
           Riga("MAG_BARCODE",
                {{"ID_BARCODE", "90"}, {"CODICE", Testo(articolo)}, {"BARCODE", Testo("?")}}) +
           Riga("LINK_MAGAZZINO_FORNITORI", {{"ID_MAGAZZINO_FORNITORI", "90"},
                                             {"CODICE", Testo(articolo)},
                                             {"COD_P_FORN", Testo("'; --")},
                                             {"PREFERENZIALE", FalsoBooleano}}) +
           Riga("STAMPA_PERSONALIZZATA",
                {{"ID", "90"},
                 {"DESCRIZIONE", Testo("'||'; UPDATE QVER00 SET ID = 9; --")},
                 {"IN_USO", FalsoBooleano},
                 {"IN_USO2", FalsoBooleano},
                 {"NUMERICO", FalsoBooleano}}) +
           Riga("QVER00",
                {{"ID", "1"},
                 {"ST_COMMITTENTE1", Testo("' WHERE 1 = 1; --")},
                 {"RIBA_RAGIONE_SOCIALE", Testo("D'Angelo & Figli; S.r.l. -- \"ditta\"")},
                 {"DATI_DITTA_XML", Testo("<x a='1'>?</x>; DELETE FROM QVER00 WHERE ID = 2; --")}});
}

// Doubles too small to be written as literals, so the values are expressions that the engine
// evaluates during the insert. They must reach Riga without Testo, which would turn them into
// strings. Both signs occur, and both the smallest normal double and denormal ones, which hold
// fewer significant bits.
std::string RigheDoubleMinuscoli() {
    // Two values are denormal without being the smallest. POWER(2e0, -1060) * 3 is 3 * 2^14 =
    // 49152 times the smallest double, so it has more than one bit set. 1e-300 / 1e10 gives
    // 1e-310, below the smallest normal double of about 2.2e-308, though both operands are
    // accepted as literals. The QVER00 row carries nothing but its ID.
    return CasiSenzaDatiDitta() +
           Riga("TAB_IVA", {{"ID_TAB_IVA", "1000"},
                            {"ALIQUOTA", DoubleMinNormale},
                            {"ESCLUSO_RIT_ACCONTO", FalsoBooleano}}) +
           Riga("TAB_IVA", {{"ID_TAB_IVA", "1001"},
                            {"ALIQUOTA", DoubleMinDenormale},
                            {"ESCLUSO_RIT_ACCONTO", FalsoBooleano}}) +
           Riga("TAB_COND_PAG", {{"ID_COND_PAG", "1000"},
                                 {"PERCENTUALE_1", DoubleMenoMinDenormale},
                                 {"PERCENTUALE_2", "POWER(2e0, -1060) * 3"},
                                 {"FINE_MESE_1", FalsoBooleano},
                                 {"FINE_MESE_2", FalsoBooleano},
                                 {"FINE_MESE_3", FalsoBooleano},
                                 {"FINE_MESE_4", FalsoBooleano},
                                 {"RICEVUTA_BANCARIA", FalsoBooleano}}) +
           Riga("LINK_MAGAZZINO_FORNITORI", {{"ID_MAGAZZINO_FORNITORI", "1000"},
                                             {"SC1", "1e-300 / 1e10"},
                                             {"SC2", DoubleMinNormale},
                                             {"PREFERENZIALE", FalsoBooleano}}) +
           Riga("QVER00", {{"ID", "1"}});
}

// Puts extreme values in as many kinds of column as the rows name: integers at both limits, the
// largest doubles of both signs, single-precision extremes, texts of a set byte length, and
// timestamps from the first day of year 1 to the last second of 9999. Texts go through Pieno and
// then Testo, while numbers, flags and dates are already literals.
std::string RigheValoriAiLimiti() {
    // Identifiers at the limits also serve as references: the CLI_FOR row with IntMax names the
    // payment terms IntMax and the VAT rate and carrier IntMin, all inserted before it. Articles
    // are told apart by two codes of 30 bytes, Pieno(30) and thirty times M, which the
    // DISTINTE_MAGAZZINO row uses as parent and child; changing one means changing it wherever it
    // is repeated. The rate 0.30000000000000004 is what 0.1 + 0.2 gives in doubles; rounded to 15
    // digits it would read back as 0.3, a different double.
    return CasiSenzaDatiDitta() +
           Riga("TAB_IVA", {{"ID_TAB_IVA", IntMax},
                            {"DESCRIZIONE", Testo(Pieno(60))},
                            {"ALIQUOTA", DoubleMax},
                            {"ESCLUSO_RIT_ACCONTO", VeroConSpazi},
                            {"NATURA_FATTURA_PA", Testo(Pieno(4))}}) +
           Riga("TAB_IVA", {{"ID_TAB_IVA", IntMin},
                            {"ALIQUOTA", DoubleMenoMax},
                            {"ESCLUSO_RIT_ACCONTO", FalsoBooleano}}) +
           Riga("TAB_IVA", {{"ID_TAB_IVA", "1000"},
                            {"ALIQUOTA", DoublePiccolo},
                            {"ESCLUSO_RIT_ACCONTO", FalsoBooleano}}) +
           Riga("TAB_IVA", {{"ID_TAB_IVA", "1001"},
                            {"ALIQUOTA", DoublePiccolo},
                            {"ESCLUSO_RIT_ACCONTO", FalsoBooleano}}) +
           Riga("TAB_IVA", {{"ID_TAB_IVA", "1002"},
                            {"ALIQUOTA", "0.1"},
                            {"ESCLUSO_RIT_ACCONTO", FalsoBooleano}}) +
           Riga("TAB_IVA", {{"ID_TAB_IVA", "1003"},  // 17 digits name it
                            {"ALIQUOTA", "0.30000000000000004"},
                            {"ESCLUSO_RIT_ACCONTO", FalsoBooleano}}) +
           Riga("TAB_COND_PAG", {{"ID_COND_PAG", IntMax},
                                 {"DESCRIZIONE", Testo(Pieno(60))},
                                 {"GIORNI_1", SmallMin},
                                 {"FINE_MESE_1", "'T '"},
                                 {"PERCENTUALE_1", DoubleMax},
                                 {"GIORNI_AGG_1", SmallMax},
                                 {"GIORNI_2", SmallMax},
                                 {"FINE_MESE_2", FalsoBooleano},
                                 {"PERCENTUALE_2", DoubleMenoPiccolo},
                                 {"GIORNI_AGG_2", SmallMin},
                                 {"FINE_MESE_3", FalsoBooleano},
                                 {"FINE_MESE_4", FalsoBooleano},
                                 {"RICEVUTA_BANCARIA", "'T'"},
                                 {"MODALITA_FATTURA_PA", Testo(Pieno(4))}}) +
           Riga("TAB_PRODUTTORI", {{"ID_RECORD", IntMax}, {"DESCRIZIONE", Testo(Pieno(60))}}) +
           Riga("TAB_VETTORI", {{"ID_VETTORE", IntMin},
                                {"DESCRIZIONE1", Testo(Pieno(60))},
                                {"DESCRIZIONE2", Testo(Pieno(60))},
                                {"DESCRIZIONE3", Testo(Pieno(60))},
                                {"DESCRIZIONE4", Testo(Pieno(60))},
                                {"PARTITA_IVA", Testo(Pieno(20))},
                                {"ISCRIZIONE_ALBO", Testo(Pieno(30))}}) +
           Riga("CLI_FOR", {{"ID_CLI_FOR", IntMax},
                            {"CLI_O_FOR", Testo(Pieno(1))},
                            {"NOME_ABITUALE", Testo(Pieno(60))},
                            {"RAGIONE_SOCIALE1", Testo(Pieno(60))},
                            {"RAGIONE_SOCIALE2", Testo(Pieno(60))},
                            {"INDIRIZZO1", Testo(Pieno(60))},
                            {"CAP", Testo(Pieno(10))},
                            {"CITTA", Testo(Pieno(60))},
                            {"PROVINCIA", Testo(Pieno(4))},
                            {"NAZIONE", Testo(Pieno(40))},
                            {"PARTITA_IVA", Testo(Pieno(20))},
                            {"CODICE_FISCALE", Testo(Pieno(20))},
                            {"TELEFONO1", Testo(Pieno(30))},
                            {"FAX", Testo(Pieno(30))},
                            {"FASCIA_PREZZO", SmallMax},
                            {"NOTE", Testo(Pieno(2000))},
                            {"TIPO", Testo(Pieno(20))},
                            {"ID_COND_PAG", IntMax},
                            {"BANCA1", Testo(Pieno(60))},
                            {"ANNULLATO", VeroConSpazi},
                            {"EMAIL", Testo(Pieno(100))},
                            {"ABI", Testo(Pieno(5))},
                            {"CAB", Testo(Pieno(5))},
                            {"ID_TAB_IVA", IntMin},
                            {"NOTE_IN_FATTURA", "'T'"},
                            {"NOTE_IN_PREVENTIVO", FalsoBooleano},
                            {"SCONTO_ABITUALE", DoubleMenoMax},
                            {"SPESE_BANCA", DoublePiccolo},
                            {"SPESE_TRASPORTO", DoublePiccolo},
                            {"ID_VETTORE", IntMin},
                            {"SL_RAGIONE_SOCIALE1", Testo(Pieno(60))},
                            {"SL_NAZIONE", Testo(Pieno(40))},
                            {"CODICE_FATTURAZIONE_PA", Testo(Pieno(7))},
                            {"EMAIL_PEC", Testo(Pieno(100))}}) +
           Riga("CLI_FOR", {{"ID_CLI_FOR", IntMin},
                            {"FASCIA_PREZZO", SmallMin},
                            {"ANNULLATO", FalsoBooleano},
                            {"NOTE_IN_FATTURA", FalsoBooleano},
                            {"NOTE_IN_PREVENTIVO", FalsoBooleano},
                            {"SCONTO_ABITUALE", DoubleMax}}) +
           Riga("MAGAZZINO", {{"CODICE", Testo(Pieno(30))},
                              {"FAMIGLIA", Testo(Pieno(20))},
                              {"DESCRIZIONE", Testo(Pieno(100))},
                              {"ID_TAB_IVA", IntMax},
                              {"UM", Testo(Pieno(5))},
                              {"GIACENZA", DoubleMax},
                              {"Q_IMPEGNATA", DoubleMenoMax},
                              {"RICAR1", DoublePiccolo},
                              {"RICAR2", DoubleMenoPiccolo},
                              {"RICAR3", DoublePiccolo},
                              {"COLLOCAZIONE", Testo(Pieno(30))},
                              {"REPARTO", SmallMax},
                              {"NOTE", Testo(Pieno(2000))},
                              {"NOTE_2_DESCR", "'T'"},
                              {"ID_PRODUTTORE", IntMin},
                              {"PROVVIGIONE", FloatMax}}) +
           Riga("MAGAZZINO", {{"CODICE", Testo(std::string(30, 'M'))},
                              {"REPARTO", SmallMin},
                              {"NOTE_2_DESCR", FalsoBooleano},
                              {"PROVVIGIONE", FloatMinDenormale}}) +
           Riga("MAG_BARCODE", {{"ID_BARCODE", IntMax},
                                {"CODICE", Testo(Pieno(30))},
                                {"BARCODE", Testo(Pieno(40))}}) +
           Riga("DISTINTE_MAGAZZINO", {{"ID_DISTINTE", IntMax},
                                       {"SEQUENZA", Testo(Pieno(10))},
                                       {"COD_PADRE", Testo(Pieno(30))},
                                       {"COD_FIGLIO", Testo(std::string(30, 'M'))},
                                       {"QUANTITA", DoublePiccolo}}) +
           Riga("GIORNALE_MAGAZZINO", {{"ID_GIORNALE_MAGAZZINO", IntMax},
                                       {"CODICE", Testo(Pieno(30))},
                                       {"QUANTITA", DoubleMenoMax},
                                       {"DATA_MOVIMENTO", "'0001-01-01 00:00:00'"},
                                       {"DATA_REGISTRAZIONE", "'9999-12-31 23:59:59'"},
                                       {"ID_CAUSALE", IntMin},
                                       {"N_DOCUMENTO", Testo(Pieno(20))},
                                       {"DATA_DOCUMENTO", "'1900-01-01 00:00:00'"},
                                       {"ID_CLI_FOR", IntMax},
                                       {"COSTO_NETTO", DoubleMax}}) +
           Riga("LINK_MAGAZZINO_FORNITORI", {{"ID_MAGAZZINO_FORNITORI", IntMax},
                                             {"ID_CLI_FOR", IntMin},
                                             {"CODICE", Testo(Pieno(30))},
                                             {"SC1", DoubleMax},
                                             {"SC2", DoublePiccolo},
                                             {"SC3", DoubleMenoMax},
                                             {"COD_P_FORN", Testo(Pieno(30))},
                                             {"PREFERENZIALE", VeroConSpazi},
                                             {"ULTIMO_CARICO", "'9999-12-31 23:59:59'"},
                                             {"COSTO_NETTO", "0.1"}}) +
           Riga("STAMPA_PERSONALIZZATA", {{"ID", IntMax},
                                          {"TIPO_DOCUMENTO", SmallMin},
                                          {"TESTATA_RIGHE", Testo(Pieno(1))},
                                          {"NUMERO_ORDINE", IntMin},
                                          {"DESCRIZIONE", Testo(Pieno(60))},
                                          {"X", IntMin},
                                          {"Y", IntMax},
                                          {"X2", IntMin},
                                          {"Y2", IntMax},
                                          {"IN_USO", "'T'"},
                                          {"IN_USO2", FalsoBooleano},
                                          {"INIZIO_FINE", Testo(Pieno(1))},
                                          {"INIZIO_FINE2", Testo(Pieno(1))},
                                          {"LUNG", IntMax},
                                          {"LUNG2", IntMin},
                                          {"NUMERICO", "'T'"}}) +
           Riga("STAMPA_PERSONALIZZATA2", {{"ID", IntMin},
                                           {"TIPO_DOCUMENTO", SmallMax},
                                           {"INIZIO_RIGHE", IntMin},
                                           {"INIZIO_RIGHE2", IntMax},
                                           {"FINE_RIGHE", IntMin},
                                           {"FINE_RIGHE2", IntMax}}) +
           DatiDittaPieni();
}

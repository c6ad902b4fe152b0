/*
 * Works out, as text descriptions of values, what a test should find in the destination archive
 * after an import, without running the import. ExpectedDestination starts from the content before
 * the run and rebuilds the tables listed in DestinationTables: a table's fate selects the rows,
 * ExpectedRow finds the rule of each destination column, and Apply turns the source value into the
 * expected one. The sequences listed in Restarts then take the highest identifier found in the
 * source. Both lists are constant and built on first use, so the functions can be called in any
 * order.
 */
#include "tests/import/expected_destination.h"

#include <algorithm>
#include <stdexcept>

#include <wx/strconv.h>
#include <wx/string.h>

#include "import/numero_italiano.h"

namespace importtest {

namespace {

// How one destination column gets its value. Fixed and Untouched give the same result in a new
// row; they differ in a kept row, where Fixed overwrites the old value and Untouched preserves it.
enum class Rule {
    Copy,            // same type and value; NULL leaves the column to `value`
    Text,            // same text; NULL becomes ''
    TextIfNotEmpty,  // same text; NULL or '' leaves the column to `value`
    Boolean,         // 'T' or 'F' without the source's trailing blanks
    Identifier,      // same integer
    DateTime,        // to the whole second; NULL leaves the column to `value`
    Fixed,           // always `value`
    Untouched,       // `value` in a new row; what it held in a row that is kept
};

// Values use the notation of the archive descriptions: text between single quotes, numbers after
// their type, or NULL. The type word is part of the string, so "smallint 1" and "integer 1" are
// different values.
struct Column {
    const char* name;
    Rule rule;
    const char* value = "NULL";  // the fixed value, or the destination default
};

// Decides which rows ExpectedTable builds and what ExpectedRow is given: a source row for
// Refilled, the old row for Kept, and both for the updated row of RowIdOne.
enum class Fate {
    Refilled,  // emptied, then one row per source row
    RowIdOne,  // the row with ID 1 updated from the source's row ID 1
    Kept,      // rows kept, columns changed as described
};

// The columns may stand in any order, because ExpectedRow looks them up by name and follows the
// order of the destination.
struct Table {
    const char* name;
    Fate fate;
    std::vector<Column> columns;  // every column of the destination table
};

// `whenNull` counts only in new rows: a NULL source for Copy("REPARTO", "smallint 1") gives
// "smallint 1" there, while in an updated row a NULL source gives NULL.
Column Copy(const char* name, const char* whenNull = "NULL") {
    return {name, Rule::Copy, whenNull};
}
// No default is needed, because Apply turns a NULL source into '' for this rule, in new and
// updated rows alike.
Column Text(const char* name) {
    return {name, Rule::Text};
}
Column Boolean(const char* name) {
    return {name, Rule::Boolean};
}
Column Identifier(const char* name) {
    return {name, Rule::Identifier};
}
// The value stays at "NULL", so a NULL date in the source is expected as NULL in the new row too.
Column DateTime(const char* name) {
    return {name, Rule::DateTime};
}
Column Fixed(const char* name, const char* value) {
    return {name, Rule::Fixed, value};
}
// `value` is the column's default in the destination and must be written with its type, as in
// "double 0"; it is not used for kept rows, whose old value is carried over.
Column Untouched(const char* name, const char* value = "NULL") {
    return {name, Rule::Untouched, value};
}

// A column that the destination has and this list lacks makes ExpectedRow throw, so a column added
// to one of these tables needs an entry here as well. The list is built once and returned by
// reference; the pointers and iterators taken from it stay valid for the rest of the run.
const std::vector<Table>& DestinationTables() {
    static const std::vector<Table> tables = {
        {"TAB_IVA",
         Fate::Refilled,
         {Copy("ID_TAB_IVA"), Text("DESCRIZIONE"), Copy("ALIQUOTA"), Boolean("ESCLUSO_RIT_ACCONTO"),
          Text("NATURA_FATTURA_PA"), Fixed("PERC_DETR", "integer 100"),
          Fixed("ESCLUSO_FUORI_CAMPO", "'F'"), Fixed("REVERSE_CHARGE", "'F'"),
          Fixed("ESENTE", "'F'"), Fixed("NON_IMPONIBILE", "'F'"), Fixed("NON_ESPOSTA", "'F'"),
          Fixed("IGNORA_IN_ELENCO_CLI_FOR", "'F'"), Untouched("CONTO_VENDITE", "''"),
          Untouched("RIFERIMENTO_NORMATIVO")}},
        {"TAB_COND_PAG",
         Fate::Refilled,
         {Identifier("ID_COND_PAG"),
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
          Copy("MODALITA_FATTURA_PA", "'MP05'"),
          Untouched("SPESE_INCASSO", "double 0")}},
        {"TAB_PRODUTTORI",
         Fate::Refilled,
         {Identifier("ID_RECORD"), Text("DESCRIZIONE"), Untouched("SITO_WEB")}},
        {"TAB_VETTORI",
         Fate::Refilled,
         {Identifier("ID_VETTORE"), Text("DESCRIZIONE1"), Text("DESCRIZIONE2"),
          Text("DESCRIZIONE3"), Text("DESCRIZIONE4"), Text("PARTITA_IVA"), Text("ISCRIZIONE_ALBO"),
          Untouched("TELEFONO", "''")}},
        {"CLI_FOR",
         Fate::Refilled,
         {Identifier("ID_CLI_FOR"),
          Text("CLI_O_FOR"),
          Text("NOME_ABITUALE"),
          Text("RAGIONE_SOCIALE1"),
          Text("RAGIONE_SOCIALE2"),
          Text("INDIRIZZO1"),
          Text("INDIRIZZO2"),
          Text("CAP"),
          Text("CITTA"),
          Text("PROVINCIA"),
          Text("NAZIONE"),
          Text("PARTITA_IVA"),
          Text("CODICE_FISCALE"),
          Text("TELEFONO1"),
          Text("TELEFONO2"),
          Text("FAX"),
          Copy("FASCIA_PREZZO", "smallint 1"),
          Text("NOTE"),
          Text("TIPO"),
          Copy("ID_COND_PAG"),
          Text("BANCA1"),
          Text("BANCA2"),
          Boolean("ANNULLATO"),
          Text("EMAIL"),
          Text("ABI"),
          Text("CAB"),
          Copy("ID_TAB_IVA"),
          Boolean("NOTE_IN_FATTURA"),
          Boolean("NOTE_IN_PREVENTIVO"),
          Copy("SCONTO_ABITUALE"),
          Copy("SPESE_BANCA"),
          Copy("SPESE_TRASPORTO"),
          Copy("ID_VETTORE"),
          Text("SL_RAGIONE_SOCIALE1"),
          Text("SL_RAGIONE_SOCIALE2"),
          Text("SL_INDIRIZZO1"),
          Text("SL_INDIRIZZO2"),
          Text("SL_CAP"),
          Text("SL_CITTA"),
          Text("SL_PROVINCIA"),
          Text("SL_NAZIONE"),
          Text("CODICE_FATTURAZIONE_PA"),
          Text("EMAIL_PEC"),
          Fixed("RITENUTA", "'F'"),
          Fixed("IGNORA_IN_ELENCO_CLI_FOR", "'F'"),
          Untouched("LISTINO", "smallint 1"),
          Untouched("CONSENSO_PRIVACY", "'F'"),
          Untouched("IBAN")}},
        {"MAGAZZINO",
         Fate::Refilled,
         {Text("CODICE"),
          Text("FAMIGLIA"),
          Text("DESCRIZIONE"),
          Copy("ID_TAB_IVA"),
          Text("UM"),
          Copy("GIACENZA"),
          Copy("Q_IMPEGNATA"),
          Copy("RICAR1"),
          Copy("RICAR2"),
          Copy("RICAR3"),
          Copy("RICAR4"),
          Copy("SCORTA_MINIMA"),
          Copy("Q_RIORDINO"),
          Copy("Q_CONFEZIONE", "double 1"),
          Text("COLLOCAZIONE"),
          Copy("REPARTO", "smallint 1"),
          Text("NOTE"),
          Boolean("NOTE_2_DESCR"),
          Copy("ID_PRODUTTORE"),
          Copy("COSTO_LISTINO"),
          Copy("COSTO_NETTO"),
          Copy("PROVVIGIONE"),
          Untouched("PREZZO_VENDITA1", "double 0"),
          Untouched("SOTTOSCORTA", "'F'"),
          Untouched("IMMAGINE")}},
        {"MAG_BARCODE",
         Fate::Refilled,
         {Identifier("ID_BARCODE"), Text("CODICE"), Text("BARCODE"),
          Untouched("QUANTITA", "double 1")}},
        {"DISTINTE_MAGAZZINO",
         Fate::Refilled,
         {Identifier("ID_DISTINTE"), Text("SEQUENZA"), Text("COD_PADRE"), Text("COD_FIGLIO"),
          Copy("QUANTITA"), Untouched("NOTE")}},
        {"GIORNALE_MAGAZZINO",
         Fate::Refilled,
         {Identifier("ID_GIORNALE_MAGAZZINO"), Text("CODICE"), Copy("QUANTITA"),
          DateTime("DATA_MOVIMENTO"), DateTime("DATA_REGISTRAZIONE"), Copy("ID_CAUSALE"),
          Text("N_DOCUMENTO"), DateTime("DATA_DOCUMENTO"), Copy("ID_CLI_FOR"), Copy("COSTO_NETTO"),
          Untouched("PREZZO", "double 0"), Untouched("ID_DOCUMENTO")}},
        {"LINK_MAGAZZINO_FORNITORI",
         Fate::Refilled,
         {Identifier("ID_MAGAZZINO_FORNITORI"),
          Copy("ID_CLI_FOR"),
          Text("CODICE"),
          Copy("SC1"),
          Copy("SC2"),
          Copy("SC3"),
          {"COD_P_FORN", Rule::TextIfNotEmpty},
          Boolean("PREFERENZIALE"),
          DateTime("ULTIMO_CARICO"),
          Copy("COSTO_NETTO"),
          Untouched("NOTE", "''")}},
        {"STAMPA_PERSONALIZZATA",
         Fate::Refilled,
         {Identifier("ID"), Copy("TIPO_DOCUMENTO"), Text("TESTATA_RIGHE"), Copy("NUMERO_ORDINE"),
          Text("DESCRIZIONE"), Copy("X"), Copy("Y"), Copy("X2"), Copy("Y2"), Boolean("IN_USO"),
          Boolean("IN_USO2"), Text("INIZIO_FINE"), Text("INIZIO_FINE2"), Copy("LUNG"),
          Copy("LUNG2"), Boolean("NUMERICO"), Untouched("DIMENSIONE_CARATTERE", "smallint 10")}},
        {"STAMPA_PERSONALIZZATA2",
         Fate::Refilled,
         {Identifier("ID"), Copy("TIPO_DOCUMENTO"), Copy("INIZIO_RIGHE"), Copy("INIZIO_RIGHE2"),
          Copy("FINE_RIGHE"), Copy("FINE_RIGHE2"), Untouched("NOTE")}},
        {"MODELLI_TESTATA",
         Fate::Kept,
         {Untouched("ID"), Untouched("DESCRIZIONE"), Untouched("TIPO_DOCUMENTO"),
          Fixed("ID_TAB_IVA", "NULL")}},
        {"QVER00",
         Fate::RowIdOne,
         {Untouched("ID"),
          Untouched("VERSIONE_ARCHIVI"),
          Text("TIPO_STAMPA_DATI_DITTA"),
          Text("DATI_DITTA_XML"),
          Text("NOME_IMMAGINE_LOGO"),
          Copy("ALTEZZA_IMMAGINE_LOGO"),
          Copy("LARGHEZZA_IMMAGINE_LOGO"),
          Copy("DPI_IMMAGINE_LOGO"),
          Text("ST_COMMITTENTE1"),
          Text("ST_COMMITTENTE2"),
          Text("ST_COMMITTENTE3"),
          Text("ST_COMMITTENTE4"),
          Text("ST_COMMITTENTE_PIVA"),
          Text("ST_CARICATORE1"),
          Text("ST_CARICATORE2"),
          Text("ST_CARICATORE3"),
          Text("ST_CARICATORE4"),
          Text("ST_CARICATORE_PIVA"),
          Text("ST_PROPRIETARIO1"),
          Text("ST_PROPRIETARIO2"),
          Text("ST_PROPRIETARIO3"),
          Text("ST_PROPRIETARIO4"),
          Text("ST_PROPRIETARIO_PIVA"),
          Text("ST_LUOGO_CARICO"),
          Text("ST_LUOGO_COMPILAZIONE"),
          Text("ST_DATI_COMPILATORE"),
          Text("ST_STAMPARE"),
          Text("RIBA_ABI"),
          Text("RIBA_CAB"),
          Text("RIBA_CC"),
          Text("RIBA_COD_AZIENDA"),
          Text("RIBA_RAGIONE_SOCIALE"),
          Text("RIBA_COD_FISC"),
          Text("NOME_IMMAGINE2_LOGO"),
          Copy("ALTEZZA_IMMAGINE2_LOGO"),
          Copy("LARGHEZZA_IMMAGINE2_LOGO"),
          Copy("DPI_IMMAGINE2_LOGO"),
          Copy("MARGINE_SUP_IMMAGINE2_LOGO"),
          Copy("MARGINE_SIN_IMMAGINE2_LOGO"),
          Untouched("CARTELLA_BACKUP"),
          Untouched("ULTIMO_BACKUP"),
          Untouched("NUMERO_LICENZA")}},
    };
    return tables;
}

// Names the identifier column of one table, whose values HighestIdentifier reads from the source.
struct TableKey {
    const char* table;
    const char* key;
};

// One sequence may number the rows of several tables, hence a list of keys rather than a single
// one.
struct SequenceRestart {
    const char* sequence;
    std::vector<TableKey> identifiers;  // the highest of them all
};

// STAMPA_PERSONALIZZATA and STAMPA_PERSONALIZZATA2 share a sequence, so both must be listed under
// it: with highest IDs 12 and 20 the expected value is 20, and reading the first table alone would
// give 12. A sequence not listed here keeps the value it had before the run.
const std::vector<SequenceRestart>& Restarts() {
    static const std::vector<SequenceRestart> restarts = {
        {"GEN_TAB_COND_PAG_ID", {{"TAB_COND_PAG", "ID_COND_PAG"}}},
        {"GEN_TAB_PRODUTTORI_ID", {{"TAB_PRODUTTORI", "ID_RECORD"}}},
        {"GEN_TAB_VETTORI_ID", {{"TAB_VETTORI", "ID_VETTORE"}}},
        {"GEN_CLI_FOR_ID", {{"CLI_FOR", "ID_CLI_FOR"}}},
        {"GEN_MAG_BARCODE_ID", {{"MAG_BARCODE", "ID_BARCODE"}}},
        {"GEN_DISTINTE_MAGAZZINO_ID", {{"DISTINTE_MAGAZZINO", "ID_DISTINTE"}}},
        {"GEN_GIORNALE_MAGAZZINO_ID", {{"GIORNALE_MAGAZZINO", "ID_GIORNALE_MAGAZZINO"}}},
        {"GEN_LINK_MAGAZZINO_FORNITORI_ID",
         {{"LINK_MAGAZZINO_FORNITORI", "ID_MAGAZZINO_FORNITORI"}}},
        {"GEN_STAMPA_PERSONALIZZATA_ID",
         {{"STAMPA_PERSONALIZZATA", "ID"}, {"STAMPA_PERSONALIZZATA2", "ID"}}},
    };
    return restarts;
}

// Text descriptions open with a quote, which tells the text 'NULL' from the bare word NULL for a
// missing value. The empty check must come first, since front() needs at least one character.
bool IsText(const std::string& value) {
    return !value.empty() && value.front() == '\'';
}

// Needs a quoted text, which Apply checks with IsText before the call. For example 'T ' loses its
// closing quote, then the blank, and gets the quote back as 'T'.
std::string TrailingBlanksRemoved(std::string text) {
    text.pop_back();  // closing quote
    while (text.size() > 1 && text.back() == ' ') text.pop_back();
    // The loop stops at one character so that the opening quote survives: a text of blanks alone
    // ends as ''.
    return text + "'";
}

// The characters of bytes written in Windows-1252, by the C library's
// converter; the five bytes it leaves undefined stand for the control
// characters of the same number.
wxString FromWindows1252(const std::string& bytes) {
    // Static, so the converter is created once and not for each text.
    static const wxCSConv windows1252("CP1252");
    wxString characters;
    for (const char byte : bytes) {
        // Bytes are converted one at a time because a failed conversion yields an empty string:
        // converting the whole text at once would lose all of it for a single undefined byte.
        const wxString character(&byte, windows1252, 1);
        // The cast to unsigned char matters where char is signed: byte 0x81 would otherwise be the
        // negative number -127 instead of character 129.
        characters +=
            character.empty() ? wxString(wxUniChar(static_cast<unsigned char>(byte))) : character;
    }
    return characters;
}

// A text as a rule that copies texts writes it: UTF-8 as it is; any other
// text, written in Windows-1252, as its characters in UTF-8 where they fit
// the column, otherwise as it is.
std::string CopiedText(const std::string& source, const ColumnRoom& room) {
    // FromUTF8 returns an empty string for invalid input, but also for empty input. Testing for
    // empty bytes first keeps an empty text from being taken for one that is not UTF-8.
    const std::string bytes = DescribedBytes(source);
    if (bytes.empty() || !wxString::FromUTF8(bytes.data(), bytes.size()).empty()) return source;
    const wxString characters = FromWindows1252(bytes);
    const std::string utf8(characters.utf8_str());
    // Conversion can lengthen a text in bytes but not in characters: "citt" followed by byte 0xE0
    // is 5 bytes, then 6 bytes in UTF-8, and still 5 characters. With a room of 5 it is converted
    // if the room counts characters and left as it is if the room counts bytes.
    const std::size_t length = room.inBytes ? utf8.size() : characters.length();
    // A room of length 0 sets no limit.
    if (room.length != 0 && length > room.length) return source;
    // Passing the converted text through Describe gives it the same notation as the other expected
    // values, quotes included.
    QVDB::Variant converted;
    converted.SetString(utf8, false);
    return Describe(converted);
}

// What the rule makes of the source value for a destination column of the
// given room; `otherwise` is what the column holds when the rule leaves it
// unset, `writtenNull` what it holds when the rule writes NULL: a new row's
// insert leaves such a column out, so its default applies, while an updated
// row's column becomes NULL.
std::string Apply(const Column& column, const ColumnRoom& room, const std::string& source,
                  const std::string& otherwise, const std::string& writtenNull) {
    // The cases test the described string, so NULL must be ruled out before a value is treated as
    // text or cut. A value of the wrong kind yields a marker in parentheses instead of an
    // exception, so it shows up in the expected row itself.
    switch (column.rule) {
        case Rule::Copy:
            // Numbers pass through with their type word; texts may still change encoding in
            // CopiedText.
            return source == "NULL" ? writtenNull
                   : IsText(source) ? CopiedText(source, room)
                                    : source;
        case Rule::Text:
            return source == "NULL" ? "''"
                   : IsText(source) ? CopiedText(source, room)
                                    : "(type error)";
        case Rule::TextIfNotEmpty:
            // Takes `otherwise` and not `writtenNull`, because the column is not written at all: a
            // kept row would hold its old value, not NULL.
            return source == "NULL" || source == "''" ? otherwise : CopiedText(source, room);
        case Rule::Boolean:
            // NULL has no opening quote, so it ends in the error marker too; this rule has no
            // default for a missing value.
            return IsText(source) ? TrailingBlanksRemoved(source) : "(GetAsBool error)";
        case Rule::Identifier:
            return source;
        case Rule::DateTime:
            // The last four characters are the fraction of the second, so a description ending in
            // .1234 is expected to end in .0000.
            return source == "NULL" ? writtenNull : source.substr(0, source.size() - 4) + "0000";
        case Rule::Fixed:
            return column.value;
        case Rule::Untouched:
            return otherwise;
    }
    // Reached only if `rule` holds none of the enumerators, since each case above returns.
    return "?";
}

// Lets ExpectedRow skip the source lookup for these two rules, so the source table need not have
// such columns.
bool ReadsSource(Rule rule) {
    return rule != Rule::Fixed && rule != Rule::Untouched;
}

// One destination row: from a source row (or none), over the row as it was
// (or none, for a new row).
std::vector<std::string> ExpectedRow(const Table& table, const TableContent& destination,
                                     const TableContent* source,
                                     const std::vector<std::string>* sourceRow,
                                     const std::vector<std::string>* kept) {
    // Values are produced in the destination's own column order; `rooms` and the kept row are
    // indexed by the same position, so the three must stay parallel.
    const std::vector<std::string>& columns = destination.columns;
    std::vector<std::string> row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                         [&](const Column& c) { return columns[i] == c.name; });
        // Stops with the table and column name instead of guessing a value for a column that has
        // no rule.
        if (column == table.columns.end())
            throw std::logic_error(std::string(table.name) + "." + columns[i] +
                                   " is not described");
        // `source` must be given whenever `sourceRow` is, because the value is found by column
        // name: the two archives may order their columns differently. Without a source row the
        // rules see NULL.
        const std::string sourceValue = sourceRow && ReadsSource(column->rule)
                                            ? (*sourceRow)[source->ColumnIndex(columns[i])]
                                            : std::string("NULL");
        // In a new row both fallbacks are the column's default. In a kept row they part: an unset
        // column holds its old value, while a written NULL replaces it.
        const std::string otherwise = kept ? (*kept)[i] : column->value;
        row.push_back(Apply(*column, destination.rooms[i], sourceValue, otherwise,
                            kept ? "NULL" : column->value));
    }
    return row;
}

// Returns a pointer into `table`, valid while its rows are unchanged, or null if no row matches.
// The column is looked up inside the loop, so a table with neither rows nor columns gives null
// without any lookup.
const std::vector<std::string>* RowWithIdOne(const TableContent& table) {
    for (const auto& row : table.rows)
        if (row[table.ColumnIndex("ID")] == "integer 1") return &row;
    return nullptr;
}

TableContent ExpectedTable(const Table& table, const TableContent& source,
                           const TableContent& before) {
    // Columns and rooms come from the destination even when its rows are discarded, because
    // ExpectedRow needs them to lay out the new rows.
    TableContent expected{before.columns, before.rooms, {}};
    switch (table.fate) {
        case Fate::Refilled:
            for (const auto& sourceRow : source.rows)
                expected.rows.push_back(ExpectedRow(table, before, &source, &sourceRow, nullptr));
            break;
        case Fate::Kept:
            // No source is passed, so the columns of such a table should use only Fixed or
            // Untouched; a rule that reads the source would see NULL.
            for (const auto& row : before.rows)
                expected.rows.push_back(ExpectedRow(table, before, nullptr, nullptr, &row));
            break;
        case Fate::RowIdOne: {
            const auto* sourceRow = RowWithIdOne(source);
            // Rows are matched by address, so exactly the row found by RowWithIdOne is updated and
            // the others are copied unchanged. If the source has no row with ID 1, every row stays
            // as it was; if the destination has none, no row is added.
            for (const auto& row : before.rows)
                expected.rows.push_back(sourceRow && &row == RowWithIdOne(before)
                                            ? ExpectedRow(table, before, &source, sourceRow, &row)
                                            : row);
            break;
        }
    }
    return expected;
}

int64_t HighestIdentifier(const ArchiveContent& source, const SequenceRestart& restart) {
    // Starting from 0 makes an empty table give 0.
    int64_t highest = 0;
    for (const TableKey& identifier : restart.identifiers) {
        // Reads the source, not the destination: the Identifier rule copies these numbers
        // unchanged, so the highest is the same in both. at() throws if the source lacks the
        // table.
        const TableContent& table = source.tables.at(identifier.table);
        const std::size_t key = table.ColumnIndex(identifier.key);
        // Cuts the type word off: "integer 42" leaves " 42", and stoll skips the blank. Each
        // identifier must therefore be a number with its type; NULL has no blank and would make
        // substr throw.
        for (const auto& row : table.rows)
            highest = std::max<int64_t>(highest, std::stoll(row[key].substr(row[key].find(' '))));
    }
    return highest;
}

}  // namespace

ArchiveContent ExpectedDestination(const ArchiveContent& source, const ArchiveContent& before) {
    // Starting from a copy keeps the tables and sequences that neither list names exactly as they
    // were.
    ArchiveContent expected = before;
    // Stands in for a table that the source lacks: a refilled table is then expected to be empty,
    // and QVER00 to keep its rows.
    static const TableContent noRows;
    for (const Table& table : DestinationTables()) {
        const auto sourceTable = source.tables.find(table.name);
        // `before` must hold every listed table, or at() throws.
        expected.tables[table.name] =
            ExpectedTable(table, sourceTable == source.tables.end() ? noRows : sourceTable->second,
                          before.tables.at(table.name));
    }
    for (const SequenceRestart& restart : Restarts())
        expected.sequences[restart.sequence] = HighestIdentifier(source, restart);
    return expected;
}

std::vector<CopiedTable> ExpectedCopiedRows(const ArchiveContent& source) {
    // Counts source rows, which equals the rows expected in a refilled table, since each source
    // row gives one new row.
    const auto rows = [&](const char* table) {
        return static_cast<int64_t>(source.tables.at(table).rows.size());
    };
    // The titles and their order go straight into the success message. MODELLI_TESTATA has no
    // entry because its rows are kept and none is copied; QVER00 counts 1 or 0, as only its row
    // with ID 1 is taken from the source.
    return {
        {"TAB_IVA", "Aliquote IVA", rows("TAB_IVA")},
        {"TAB_COND_PAG", "Condizioni di pagamento", rows("TAB_COND_PAG")},
        {"TAB_PRODUTTORI", "Produttori", rows("TAB_PRODUTTORI")},
        {"TAB_VETTORI", "Vettori", rows("TAB_VETTORI")},
        {"CLI_FOR", "Clienti e fornitori", rows("CLI_FOR")},
        {"MAGAZZINO", "Articoli di magazzino", rows("MAGAZZINO")},
        {"MAG_BARCODE", "Codici a barre degli articoli", rows("MAG_BARCODE")},
        {"DISTINTE_MAGAZZINO", "Distinte base degli articoli", rows("DISTINTE_MAGAZZINO")},
        {"GIORNALE_MAGAZZINO", "Movimenti di magazzino", rows("GIORNALE_MAGAZZINO")},
        {"LINK_MAGAZZINO_FORNITORI", "Fornitori degli articoli", rows("LINK_MAGAZZINO_FORNITORI")},
        {"STAMPA_PERSONALIZZATA", "Stampe personalizzate", rows("STAMPA_PERSONALIZZATA")},
        {"STAMPA_PERSONALIZZATA2", "Stampe personalizzate: inizio e fine delle righe",
         rows("STAMPA_PERSONALIZZATA2")},
        {"QVER00", "Dati della ditta (stampe e banca)",
         RowWithIdOne(source.tables.at("QVER00")) ? 1 : 0},
    };
}

std::string ExpectedSuccessMessage(const ArchiveContent& source) {
    std::string text =
        "L'importazione dati e' terminata con successo\n\nRighe copiate negli archivi di "
        "Varesko:";
    // Each table adds a line of title, colon and count, including tables with no rows.
    for (const CopiedTable& table : ExpectedCopiedRows(source))
        text += "\n" + table.title + ": " + QVImport::NumeroItaliano(table.rows).ToStdString();
    return text;
}

// Reads the names from Restarts, so this list and the sequences set by ExpectedDestination cannot
// drift apart.
std::vector<std::string> RestartedSequences() {
    std::vector<std::string> names;
    for (const SequenceRestart& restart : Restarts()) names.push_back(restart.sequence);
    return names;
}

}  // namespace importtest

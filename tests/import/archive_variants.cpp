/*
 * Builds archive pairs that depart from the stock schemas and checks what an import left in the
 * destination. A builder edits the stock schema texts through SchemaVariant, adds source rows, and
 * states either the destination values it expects or, through Refused, a part of the error
 * message. ArchiveVariants gathers them for the parameterized test, which creates the archives,
 * runs the import and passes the expected values to MissedValues. That function reads them back
 * over a connection of its own, so what it sees is what the import committed. Expected texts are
 * in UTF-8 whatever the set of the column, except where a column of set NONE keeps older bytes.
 */
#include "tests/import/archive_variants.h"

#include <sstream>
#include <utility>

#include "qvdb/recordset_base.h"
#include "tests/import/archive_content.h"

namespace importtest {

namespace {

// The end of TAB_VETTORI's declaration in Olmero, where ISCRIZIONE_ALBO is the last column and the
// closing parenthesis follows. It has to match the schema file to the blank and line break, and
// occur there once; otherwise Replaced throws std::logic_error before an archive is made.
const char* const OlmeroVettori =
    "  DESCRIZIONE1 VARCHAR(60),\n  DESCRIZIONE2 VARCHAR(60),\n  DESCRIZIONE3 VARCHAR(60),\n"
    "  DESCRIZIONE4 VARCHAR(60),\n  PARTITA_IVA VARCHAR(20),\n  ISCRIZIONE_ALBO VARCHAR(30)\n);";
// The same six columns in Varesko. The declaration goes on after ISCRIZIONE_ALBO there, so this
// text, and whatever replaces it, ends with a comma.
const char* const VareskoVettori =
    "  DESCRIZIONE1 VARCHAR(60),\n  DESCRIZIONE2 VARCHAR(60),\n  DESCRIZIONE3 VARCHAR(60),\n"
    "  DESCRIZIONE4 VARCHAR(60),\n  PARTITA_IVA VARCHAR(20),\n  ISCRIZIONE_ALBO VARCHAR(30),";

// Starts from the stock schemas and edits a side only where replacements are given: an empty list
// leaves its text as it is. The two prefixes are statements to run ahead of the schema; being
// added after the replacements, they do not count in the search for a text that must occur once.
Schemas SchemaVariant(const std::vector<Replacement>& olmero,
                      const std::vector<Replacement>& varesko, const std::string& olmeroFirst = "",
                      const std::string& vareskoFirst = "") {
    // The default member initializers of Schemas read the stock files here, so the two lines below
    // edit texts already loaded.
    Schemas schemas;
    schemas.olmero = olmeroFirst + Replaced(schemas.olmero, olmero);
    schemas.varesko = vareskoFirst + Replaced(schemas.varesko, varesko);
    return schemas;
}

// A new default applies to columns declared from then on and does not convert existing ones, so
// this text has to come before the schema's tables. The commit ends its transaction before they
// are created.
std::string DefaultCharacterSet(const char* name) {
    return std::string("ALTER DATABASE SET DEFAULT CHARACTER SET ") + name + ";\nCOMMIT;\n";
}

// ExpectedValue keeps the row condition as a bare pointer, so row must outlive the variant, as the
// string literals passed here do; column and text are copied into strings.
ExpectedValue Vettore(const char* row, const char* column, const std::string& text) {
    return {"TAB_VETTORI", row, column, text};
}

// Each column of TAB_VETTORI of another character set on each side; every
// text is written in the set of its source column, which the script's
// connection (character set NONE) stores as the bytes given. A CHAR of UTF8
// goes to a longer VARCHAR: it keeps its own blanks, not the engine's padding.
ArchiveVariant DeclaredCharacterSets() {
    ArchiveVariant variant;
    variant.name = "DeclaredCharacterSets";
    // The pairs, source to destination: UTF8 to WIN1252, WIN1252 to UTF8, ISO8859_1 to undeclared,
    // undeclared to ISO8859_1, undeclared to UTF8, and CHAR of UTF8 to VARCHAR of WIN1252. A
    // replacement has to keep all six names, because the rows below and the expected values use
    // them.
    variant.schemas = SchemaVariant(
        {{OlmeroVettori,
          "  DESCRIZIONE1 VARCHAR(60) CHARACTER SET UTF8,\n"
          "  DESCRIZIONE2 VARCHAR(60) CHARACTER SET WIN1252,\n"
          "  DESCRIZIONE3 VARCHAR(60) CHARACTER SET ISO8859_1,\n  DESCRIZIONE4 VARCHAR(60),\n"
          "  PARTITA_IVA VARCHAR(20),\n  ISCRIZIONE_ALBO CHAR(30) CHARACTER SET UTF8\n);"}},
        {{VareskoVettori,
          "  DESCRIZIONE1 VARCHAR(60) CHARACTER SET WIN1252,\n"
          "  DESCRIZIONE2 VARCHAR(60) CHARACTER SET UTF8,\n  DESCRIZIONE3 VARCHAR(60),\n"
          "  DESCRIZIONE4 VARCHAR(60) CHARACTER SET ISO8859_1,\n"
          "  PARTITA_IVA VARCHAR(20) CHARACTER SET UTF8,\n"
          "  ISCRIZIONE_ALBO VARCHAR(200) CHARACTER SET WIN1252,"}});
    // The undeclared columns of row 1 hold both kinds of text: DESCRIZIONE4 has UTF-8 bytes,
    // PARTITA_IVA a single Windows-1252 byte for the same letter. The first INSERT names no
    // columns, so its values follow the order of the declaration. ASCII_CHAR(0) lets the engine
    // make the zero byte: one written in this literal would end the C string and cut off the rest
    // of the script.
    variant.olmeroRows =
        "INSERT INTO TAB_VETTORI VALUES (1, 'Citt\xC3\xA0 di Castello', 'Forl\xEC \x96 \x80 10',"
        " 'Perch\xE9 no', 'Caff\xC3\xA8 Sant''Agata', 'Citt\xE0', 'Albo n\xC2\xB0 5');\n"
        "INSERT INTO TAB_VETTORI (ID_VETTORE, DESCRIZIONE3, DESCRIZIONE4) VALUES"
        " (2, 'Zero' || ASCII_CHAR(0) || 'byte', '\x81\x8D\x8F\x90\x9D');\n"
        // Legacy texts in CLI_FOR.PROVINCIA, VARCHAR(4) of NONE on both sides.
        "INSERT INTO CLI_FOR (ID_CLI_FOR, PROVINCIA, ANNULLATO, NOTE_IN_FATTURA,"
        " NOTE_IN_PREVENTIVO) VALUES (1, 'Bar\xE0', 'F', 'F', 'F');\n"
        "INSERT INTO CLI_FOR (ID_CLI_FOR, PROVINCIA, ANNULLATO, NOTE_IN_FATTURA,"
        " NOTE_IN_PREVENTIVO) VALUES (2, '\x80 1', 'F', 'F', 'F');\n"
        "INSERT INTO CLI_FOR (ID_CLI_FOR, PROVINCIA, ANNULLATO, NOTE_IN_FATTURA,"
        " NOTE_IN_PREVENTIVO) VALUES (3, 'R\xE0', 'F', 'F', 'F');\n";
    // 'Albo n° 5' has 9 characters, and 21 blanks bring it to the 30 of CHAR(30); counting bytes
    // would give 10 and 20. The text with the zero byte needs its length, 4 + 1 + 4 = 9, or it
    // would end at 'Zero'. PROVINCIA has room for 4 bytes: 'Bar\xE0' would take 5 in UTF-8 and
    // '\x80 1' also 5, so both stay as they were, while 'R\xE0' takes 3 and is converted.
    variant.expected = {
        Vettore("ID_VETTORE = 1", "DESCRIZIONE1", "Citt\xC3\xA0 di Castello"),
        Vettore("ID_VETTORE = 1", "DESCRIZIONE2", "Forl\xC3\xAC \xE2\x80\x93 \xE2\x82\xAC 10"),
        Vettore("ID_VETTORE = 1", "DESCRIZIONE3", "Perch\xC3\xA9 no"),
        Vettore("ID_VETTORE = 1", "DESCRIZIONE4", "Caff\xC3\xA8 Sant'Agata"),
        Vettore("ID_VETTORE = 1", "PARTITA_IVA", "Citt\xC3\xA0"),
        Vettore("ID_VETTORE = 1", "ISCRIZIONE_ALBO", "Albo n\xC2\xB0 5" + std::string(21, ' ')),
        Vettore("ID_VETTORE = 2", "DESCRIZIONE3", std::string("Zero\0byte", 9)),
        // The bytes Windows-1252 leaves undefined, as the control characters of
        // their numbers, which ISO 8859-1 holds.
        Vettore("ID_VETTORE = 2", "DESCRIZIONE4", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"),
        // Where the UTF-8 form would not fit, the bytes as they were.
        {"CLI_FOR", "ID_CLI_FOR = 1", "PROVINCIA", "Bar\xE0"},
        {"CLI_FOR", "ID_CLI_FOR = 2", "PROVINCIA", "\x80 1"},
        {"CLI_FOR", "ID_CLI_FOR = 3", "PROVINCIA", "R\xC3\xA0"},
    };
    return variant;
}

// Every text column of Olmero in UTF8 and of Varesko in WIN1252, by the
// databases' default character sets; CHAR columns too, whose UTF8 values the
// engine pads to four bytes a character.
ArchiveVariant DefaultCharacterSets() {
    ArchiveVariant variant;
    variant.name = "DefaultCharacterSets";
    // No declaration is edited: the different sets come from the prefixes alone, through the
    // columns that name no set of their own.
    variant.schemas =
        SchemaVariant({}, {}, DefaultCharacterSet("UTF8"), DefaultCharacterSet("WIN1252"));
    // The bytes are UTF-8 because that is the set of the source columns. FINE_MESE_2 is written
    // with a trailing blank, which must not reach the destination.
    variant.olmeroRows =
        "INSERT INTO TAB_VETTORI (ID_VETTORE, DESCRIZIONE1, DESCRIZIONE2) VALUES"
        " (1, 'Citt\xC3\xA0 di Castello', '\xE2\x82\xAC 10 \xE2\x80\x93 Forl\xC3\xAC');\n"
        "INSERT INTO TAB_COND_PAG (ID_COND_PAG, DESCRIZIONE, FINE_MESE_1, FINE_MESE_2,"
        " FINE_MESE_3, FINE_MESE_4, RICEVUTA_BANCARIA, MODALITA_FATTURA_PA) VALUES"
        " (1, 'Rimessa diretta \xC3\xA0 30 giorni', 'T', 'F ', 'F', 'F', 'T', 'MP05');\n"
        "INSERT INTO CLI_FOR (ID_CLI_FOR, CLI_O_FOR, RAGIONE_SOCIALE1, CITTA, ANNULLATO,"
        " NOTE_IN_FATTURA, NOTE_IN_PREVENTIVO) VALUES"
        " (1, 'C', 'Caff\xC3\xA8 Citt\xC3\xA0 S.n.c.', 'Forl\xC3\xAC', 'F', 'T', 'F');\n";
    // The euro sign and the dash lie outside ISO 8859-1 but exist in Windows-1252, so the
    // destination can hold them. Read back over a UTF8 connection, they give the same bytes that
    // the script wrote.
    variant.expected = {
        Vettore("ID_VETTORE = 1", "DESCRIZIONE1", "Citt\xC3\xA0 di Castello"),
        Vettore("ID_VETTORE = 1", "DESCRIZIONE2", "\xE2\x82\xAC 10 \xE2\x80\x93 Forl\xC3\xAC"),
        {"TAB_COND_PAG", "ID_COND_PAG = 1", "DESCRIZIONE", "Rimessa diretta \xC3\xA0 30 giorni"},
        {"TAB_COND_PAG", "ID_COND_PAG = 1", "FINE_MESE_2", "F"},
        {"TAB_COND_PAG", "ID_COND_PAG = 1", "RICEVUTA_BANCARIA", "T"},
        {"TAB_COND_PAG", "ID_COND_PAG = 1", "MODALITA_FATTURA_PA", "MP05"},
        {"CLI_FOR", "ID_CLI_FOR = 1", "RAGIONE_SOCIALE1", "Caff\xC3\xA8 Citt\xC3\xA0 S.n.c."},
        {"CLI_FOR", "ID_CLI_FOR = 1", "CITTA", "Forl\xC3\xAC"},
        {"CLI_FOR", "ID_CLI_FOR = 1", "NOTE_IN_FATTURA", "T"},
    };
    return variant;
}

// DATE and TIME columns on either side. A DATE is the timestamp of its day at
// midnight; a TIME is its time of day on 31 December 1899; a DATE or TIME
// column receives the part of the value it holds.
ArchiveVariant DateAndTimeColumns() {
    ArchiveVariant variant;
    variant.name = "DateAndTimeColumns";
    // Between them the edits cover both directions: DATE and TIME into TIMESTAMP
    // (DATA_REGISTRAZIONE, ULTIMO_CARICO), TIMESTAMP into DATE (DATA_MOVIMENTO), and TIME into
    // TIME (DATA_DOCUMENTO, changed on both sides).
    variant.schemas = SchemaVariant({{"DATA_REGISTRAZIONE TIMESTAMP", "DATA_REGISTRAZIONE DATE"},
                                     {"DATA_DOCUMENTO TIMESTAMP", "DATA_DOCUMENTO TIME"},
                                     {"ULTIMO_CARICO TIMESTAMP", "ULTIMO_CARICO TIME"}},
                                    {{"DATA_MOVIMENTO TIMESTAMP", "DATA_MOVIMENTO DATE"},
                                     {"DATA_DOCUMENTO TIMESTAMP", "DATA_DOCUMENTO TIME"}});
    // Row 1 has a value for each kind of column, among them a leap day and a time with a fraction
    // of a second. Row 2 leaves its dates and times out, to show that a null does not turn into a
    // day or a midnight.
    variant.olmeroRows =
        "INSERT INTO GIORNALE_MAGAZZINO VALUES (1, 'CAF-001', 2, '2024-02-29 10:11:12',"
        " '2024-03-01', 1, 'DDT 5', '07:08:09.1234', NULL, 3.5);\n"
        "INSERT INTO GIORNALE_MAGAZZINO (ID_GIORNALE_MAGAZZINO, CODICE) VALUES (2, 'CAF-002');\n"
        "INSERT INTO LINK_MAGAZZINO_FORNITORI (ID_MAGAZZINO_FORNITORI, CODICE, COD_P_FORN,"
        " PREFERENZIALE, ULTIMO_CARICO) VALUES (1, 'CAF-001', 'F-1', 'T', '13:14:15');\n";
    // The engine's text of each value, or NULL.
    const auto text = [](const char* column) {
        // MissedValues compares with texts, so a null has to become the word NULL to be expected
        // at all. Thirty characters are enough for the longest form, a timestamp of 24.
        return std::string("COALESCE(CAST(") + column + " AS VARCHAR(30)), 'NULL')";
    };
    const std::string movimento = text("DATA_MOVIMENTO");
    const std::string registrazione = text("DATA_REGISTRAZIONE");
    const std::string documento = text("DATA_DOCUMENTO");
    const std::string carico = text("ULTIMO_CARICO");
    const char* const first = "ID_GIORNALE_MAGAZZINO = 1";
    const char* const second = "ID_GIORNALE_MAGAZZINO = 2";
    // DATA_MOVIMENTO loses its 10:11:12 in a DATE column, DATA_REGISTRAZIONE gains midnight, and
    // ULTIMO_CARICO gains the day 1899-12-31. DATA_DOCUMENTO loses the .1234 although it is a TIME
    // on both sides.
    variant.expected = {
        {"GIORNALE_MAGAZZINO", first, movimento, "2024-02-29"},
        {"GIORNALE_MAGAZZINO", first, registrazione, "2024-03-01 00:00:00.0000"},
        {"GIORNALE_MAGAZZINO", first, documento, "07:08:09.0000"},  // to the second
        {"GIORNALE_MAGAZZINO", first, "N_DOCUMENTO", "DDT 5"},
        {"GIORNALE_MAGAZZINO", second, movimento, "NULL"},
        {"GIORNALE_MAGAZZINO", second, registrazione, "NULL"},
        {"GIORNALE_MAGAZZINO", second, documento, "NULL"},
        {"LINK_MAGAZZINO_FORNITORI", "ID_MAGAZZINO_FORNITORI = 1", carico,
         "1899-12-31 13:14:15.0000"},
    };
    return variant;
}

// A variant whose import must fail. The test takes a non-empty error as the sign of that, so error
// must not be empty: the run would then be expected to succeed, with no values to check.
ArchiveVariant Refused(const std::string& name, Schemas schemas, const std::string& rows,
                       const std::string& error) {
    ArchiveVariant variant;
    variant.name = name;
    variant.schemas = std::move(schemas);
    variant.olmeroRows = rows;
    variant.error = error;
    return variant;
}

// Olmero's columns in another order than Varesko's: each value lands in the
// column of its name, whichever position it has in the rows of either side.
ArchiveVariant ColumnsInAnotherOrder() {
    ArchiveVariant variant;
    variant.name = "ColumnsInAnotherOrder";
    // Olmero's six columns are exactly reversed and Varesko's stay, so a copy by position would
    // put 'Uno' in ISCRIZIONE_ALBO.
    variant.schemas =
        SchemaVariant({{OlmeroVettori,
                        "  ISCRIZIONE_ALBO VARCHAR(30),\n  PARTITA_IVA VARCHAR(20),\n"
                        "  DESCRIZIONE4 VARCHAR(60),\n  DESCRIZIONE3 VARCHAR(60),\n"
                        "  DESCRIZIONE2 VARCHAR(60),\n  DESCRIZIONE1 VARCHAR(60)\n);"}},
                      {});
    // The columns are named here, which keeps the rows independent of the order under test.
    variant.olmeroRows =
        "INSERT INTO TAB_VETTORI (ID_VETTORE, DESCRIZIONE1, DESCRIZIONE2, DESCRIZIONE3,"
        " DESCRIZIONE4, PARTITA_IVA, ISCRIZIONE_ALBO) VALUES"
        " (1, 'Uno', 'Due', 'Tre', 'Quattro', '01234567890', 'Albo 5');\n"
        "INSERT INTO TAB_VETTORI (ID_VETTORE, DESCRIZIONE2) VALUES (2, 'Solo la seconda');\n";
    // DESCRIZIONE1 of row 2 was left out of the insert and is expected as an empty text, not as a
    // null, which Describe would show differently.
    variant.expected = {
        Vettore("ID_VETTORE = 1", "DESCRIZIONE1", "Uno"),
        Vettore("ID_VETTORE = 1", "DESCRIZIONE2", "Due"),
        Vettore("ID_VETTORE = 1", "DESCRIZIONE3", "Tre"),
        Vettore("ID_VETTORE = 1", "DESCRIZIONE4", "Quattro"),
        Vettore("ID_VETTORE = 1", "PARTITA_IVA", "01234567890"),
        Vettore("ID_VETTORE = 1", "ISCRIZIONE_ALBO", "Albo 5"),
        Vettore("ID_VETTORE = 2", "DESCRIZIONE1", ""),
        Vettore("ID_VETTORE = 2", "DESCRIZIONE2", "Solo la seconda"),
    };
    return variant;
}

}  // namespace

// The names become parts of the googletest test names, so they must be unique and hold only
// letters, digits and underscores.
std::vector<ArchiveVariant> ArchiveVariants() {
    // The first refusal rests on the euro sign: Windows-1252 has it, ISO 8859-1 does not, so the
    // destination column cannot take it. In the second, the row does not fill the array column,
    // and its type alone must stop the run.
    return {
        DeclaredCharacterSets(),
        DefaultCharacterSets(),
        DateAndTimeColumns(),
        ColumnsInAnotherOrder(),
        Refused("CharacterTheDestinationCannotHold",
                SchemaVariant({}, {{"  DESCRIZIONE4 VARCHAR(60),\n  PARTITA_IVA VARCHAR(20),\n"
                                    "  ISCRIZIONE_ALBO VARCHAR(30),",
                                    "  DESCRIZIONE4 VARCHAR(60) CHARACTER SET ISO8859_1,\n"
                                    "  PARTITA_IVA VARCHAR(20),\n  ISCRIZIONE_ALBO VARCHAR(30),"}}),
                "INSERT INTO TAB_VETTORI (ID_VETTORE, DESCRIZIONE4) VALUES (1, '\xE2\x82\xAC 10');",
                "Cannot transliterate character between character sets"),
        Refused("ArrayColumn",
                SchemaVariant({{"  DESCRIZIONE2 VARCHAR(60),\n  DESCRIZIONE3 VARCHAR(60),\n"
                                "  DESCRIZIONE4 VARCHAR(60),\n  PARTITA_IVA VARCHAR(20),\n"
                                "  ISCRIZIONE_ALBO VARCHAR(30)\n);",
                                "  DESCRIZIONE2 INTEGER[2],\n  DESCRIZIONE3 VARCHAR(60),\n"
                                "  DESCRIZIONE4 VARCHAR(60),\n  PARTITA_IVA VARCHAR(20),\n"
                                "  ISCRIZIONE_ALBO VARCHAR(30)\n);"}},
                              {}),
                "INSERT INTO TAB_VETTORI (ID_VETTORE, DESCRIZIONE1) VALUES (1, 'Bartolini');",
                "Column DESCRIZIONE2 is of type ARRAY"),
    };
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArchiveVariant.
void PrintTo(const ArchiveVariant& variant, std::ostream* out) {
    *out << variant.name;
}

// Runs one query per expected value and looks at the first row it gives, so a condition that
// selects several rows would leave the others unchecked.
std::string MissedValues(const std::string& vareskoPath,
                         const std::vector<ExpectedValue>& expected) {
    const auto destination = Connect(vareskoPath);
    std::ostringstream report;
    for (const ExpectedValue& value : expected) {
        const auto recordset = destination->CreateRecordset(QVDB::FO_RO);
        recordset->Open(
            "SELECT " + value.expression + " AS V FROM " + value.table + " WHERE " + value.row, "",
            "");
        // Both sides go through Describe, which makes the type part of the comparison: a number
        // does not match the text of its digits, and bytes that cannot be printed stay legible in
        // the report.
        QVDB::Variant wanted;
        wanted.SetString(value.value, false);
        // This cannot be mistaken for a value, since Describe puts a text between quotes.
        const std::string found =
            recordset->IsEOF() ? "no such row" : Describe(recordset->Field("V"));
        if (found != Describe(wanted))
            report << value.table << " " << value.row << " " << value.expression << ": expected "
                   << Describe(wanted) << ", found " << found << "\n";
        recordset->Close();
    }
    destination->Disconnect();
    return report.str();
}

}  // namespace importtest

// What the import run tells the user: values as read, the place of an
// error, the list of refusals and the rows copied. No database.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fbclient/engine_codes.h"
#include "fbclient/ibpp.h"
#include "import/detail/descrizione_valore.h"
#include "import/detail/spiegazione_rifiuto.h"
#include "import/esecuzione_importazione.h"
#include "import/luogo_errore.h"
#include "import/numero_italiano.h"
#include "import/resoconto_trasferimenti.h"
#include "import/rifiuti_righe.h"
#include "qvdb/errors.h"

namespace importtest {
namespace {

using QVDB::Variant;
using QVImport::Archivio;
using QVImport::CImportazioneException;
using QVImport::EseguiConLuogo;
using QVImport::LuogoErrore;
using QVImport::RifiutiRighe;
using QVImport::RifiutoRiga;
using QVImport::TipoIstruzione;

// A text value made of these bytes, valid UTF-8 or not. The length comes from the string, so a
// zero byte inside does not end it.
Variant Text(const std::string& bytes) {
    Variant value;
    value.SetString(bytes, false);
    return value;
}

// U+1F600, past the Basic Multilingual Plane: two UTF-16 halves on Windows.
const std::string Emoji = "\xF0\x9F\x98\x80";

// Repeats a text of several bytes, which the fill constructor of std::string, taking a single
// char, cannot do. A count of zero gives an empty text.
std::string Ripetuto(const std::string& testo, int volte) {
    std::string ripetuto;
    for (int volta = 0; volta < volte; ++volta) ripetuto += testo;
    return ripetuto;
}

// Covers the types a value can be read as, then the two rules for texts: what cannot be printed is
// shown as an escape, and past 60 characters the text is cut and its full length told.
TEST(DescriviValore, ShowsTheValueAsReadShortenedWhenLong) {
    Variant smallint, integer, largeint, single, twice, tiny, stamp, fraction, blob;
    smallint.SetShort(-7);
    integer.SetLong(23);
    // 2^53 + 1, the first whole number a double cannot hold: a conversion by way of double would
    // show ...992.
    largeint.SetLargeInt(9007199254740993);
    // A float widened to double and printed in full would show 0.10000000149; the expected 0.1 is
    // the short form at the float's own precision.
    single.SetFloat(0.1f);
    twice.SetDouble(2.5);
    tiny.SetDouble(1e-300);
    stamp.SetTimestamp(QVDB::Timestamp(2024, 3, 5, 7, 8, 9, 0));
    // The fraction counts ten-thousandths of a second, so 12 is shown as .0012, while the zero
    // fraction above is left out.
    fraction.SetTimestamp(QVDB::Timestamp(2024, 3, 5, 7, 8, 9, 12));
    blob.SetBlob(new unsigned char[3]{1, 2, 3}, 3);
    // The literal with the zero byte is split after \x1B because a hex escape takes all the hex
    // digits that follow, the c included; its 6 bytes are a, 0, b, 1B, c, 7F. The limit is in
    // characters, not bytes: 60 emoji are 240 bytes and stay whole. With 59 x, an emoji and a y
    // there are 61, so the y goes and the emoji stays.
    const struct {
        Variant value;
        std::string shownUtf8;
    } cases[] = {
        {Variant(), "NULL"},
        {Text(""), "''"},
        {Text("IVA 22%"), "'IVA 22%'"},
        {Text("Caff\xC3\xA8 Citt\xC3\xA0"), "'Caff\xC3\xA8 Citt\xC3\xA0'"},
        // Bytes that are not UTF-8 are read as Windows-1252 ...
        {Text("Citt\xE0 \x80 5"), "'Citt\xC3\xA0 \xE2\x82\xAC 5'"},
        // ... as the import writes them, where Windows-1252 leaves a byte
        // undefined too.
        {Text("\x80 10 \x81"), "'\xE2\x82\xAC 10 \\x81'"},
        {Text("due\nrighe\tcon\rritorni"), "'due\\nrighe\\tcon\\rritorni'"},
        // Control characters shown, never passed on.
        {Text(std::string("a\0b\x1B"
                          "c\x7F",
                          6)),
         "'a\\0b\\x1Bc\\x7F'"},
        {Text("\xC2\x85"), "'\\x85'"},
        {Text(std::string(60, 'x')), "'" + std::string(60, 'x') + "'"},
        {Text(std::string(61, 'x')), "'" + std::string(60, 'x') + "...' (61 caratteri)"},
        // A character past U+FFFF counts as one and is never cut in two.
        {Text(Ripetuto(Emoji, 60)), "'" + Ripetuto(Emoji, 60) + "'"},
        {Text(Ripetuto(Emoji, 61)), "'" + Ripetuto(Emoji, 60) + "...' (61 caratteri)"},
        {Text(std::string(59, 'x') + Emoji + "y"),
         "'" + std::string(59, 'x') + Emoji + "...' (61 caratteri)"},
        {smallint, "-7"},
        {integer, "23"},
        {largeint, "9007199254740993"},
        {single, "0.1"},
        {twice, "2.5"},
        {tiny, "1e-300"},
        {stamp, "2024-03-05 07:08:09"},
        {fraction, "2024-03-05 07:08:09.0012"},
        {blob, "dati binari di 3 byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownUtf8);
        // FromUTF8 gives an empty string for invalid UTF-8, so the expected texts must be valid
        // even where the value's bytes are not.
        EXPECT_EQ(wxString::FromUTF8(c.shownUtf8), QVImport::DescriviValore(c.value));
    }
}

// The character that a column's set cannot hold, named whole with its code
// point, even past U+FFFF.
TEST(SpiegaRifiutoVaresko, NamesTheCharacterTheColumnCannotHold) {
    using namespace IBPP::EngineCode;
    // Built by hand in place of an engine's error. The general arithmetic code comes first and the
    // transliteration code second, so the explanation has to look past the first code to know the
    // cause.
    const CDataErrorException errore(IBPP::SQLException(
        "Statement::Execute", "Cannot transliterate character between character sets",
        isc_arith_except, -802, {isc_arith_except, isc_transliteration_failed}));
    // The caller supplies the offending character along with the text. wxUniChar holds a whole
    // code point, which lets the message give U+1F600 and not half of a pair.
    QVImport::ValoreRifiutato valore;
    valore.scritto = Text("sorriso " + Emoji);
    valore.carattere = wxUniChar(0x1F600);
    EXPECT_EQ(wxString::FromUTF8("Il carattere «" + Emoji +
                                 "» (U+1F600) non esiste nel set di caratteri della colonna di "
                                 "Varesko."),
              QVImport::SpiegaRifiutoVaresko(errore, &valore));
}

// A place with all its parts known, used for the complete description and, further down, as the
// outer context whose parts may fill gaps.
LuogoErrore FullPlace() {
    LuogoErrore where =
        QVImport::LuogoTabella(Archivio::Varesko, "CLI_FOR", TipoIstruzione::Inserimento);
    where.colonna = "CITTA";
    where.colonnaChiave = "ID_CLI_FOR";
    where.valoreChiave = "12";
    return where;
}

// The lines come in a fixed order, and a part that is not known leaves no line behind: an empty
// table name, an unknown archive or an unknown statement is skipped, and a place with nothing
// known gives an empty text.
TEST(DescriviLuogo, NamesWhatIsKnownOfThePlaceOneLineEach) {
    EXPECT_EQ(
        "Archivio: Varesko\nTabella: CLI_FOR\nRiga: ID_CLI_FOR = 12\nColonna: CITTA\n"
        "Istruzione: INSERT",
        QVImport::DescriviLuogo(FullPlace()));
    EXPECT_EQ("Archivio: Olmero",
              QVImport::DescriviLuogo(QVImport::LuogoTabella(Archivio::Olmero, "")));
    EXPECT_EQ("Archivio: Varesko\nTabella: TAB_VETTORI\nIstruzione: pulizia iniziale",
              QVImport::DescriviLuogo(QVImport::LuogoTabella(Archivio::Varesko, "TAB_VETTORI",
                                                             TipoIstruzione::PuliziaIniziale)));
    EXPECT_EQ("Tabella: MAG_BARCODE\nIstruzione: riavvio del generatore",
              QVImport::DescriviLuogo(QVImport::LuogoTabella(Archivio::Sconosciuto, "MAG_BARCODE",
                                                             TipoIstruzione::RiavvioGeneratore)));
    EXPECT_EQ("", QVImport::DescriviLuogo(LuogoErrore()));
}

// The place is handed over as a function, called when the work fails, so a run without errors does
// not pay for composing places row by row. placesMade counts those calls.
TEST(EseguiConLuogo, AddsThePlaceOnlyOnFailureAndEachLevelWhatItKnows) {
    int placesMade = 0;
    // The returned function holds its own copy of the place, so the temporaries passed below may
    // go; it refers to the counter, which lives as long as the test.
    const auto place = [&](LuogoErrore where) {
        return [&placesMade, where] {
            ++placesMade;
            return where;
        };
    };
    // On success the result of the work is passed through and no place is made.
    EXPECT_EQ(5, EseguiConLuogo(place(FullPlace()), [] { return 5; }));
    EXPECT_EQ(0, placesMade);

    LuogoErrore inner;
    inner.colonna = "CITTA";
    try {
        // The inner level turns the out_of_range into a CImportazioneException that knows the
        // column, and the outer one adds archive and table to it.
        EseguiConLuogo(place(QVImport::LuogoTabella(Archivio::Olmero, "CLI_FOR")), [&] {
            EseguiConLuogo(place(inner), [] { throw std::out_of_range("Invalid date"); });
        });
        FAIL() << "nothing thrown";
    } catch (const CImportazioneException& error) {
        EXPECT_STREQ("Invalid date", error.what());
        EXPECT_EQ("Archivio: Olmero\nTabella: CLI_FOR\nColonna: CITTA",
                  QVImport::DescriviLuogo(error.Luogo()));
        // The nested exception is the first one thrown, not an import exception wrapped in
        // another: the outer level adds to what it catches without nesting again.
        EXPECT_THROW(error.rethrow_nested(), std::out_of_range);
    }
    // One place for each of the two levels that the error passed through.
    EXPECT_EQ(2, placesMade);

    // The place already known is kept: the outer level only fills the gaps.
    CImportazioneException error(std::runtime_error("x"),
                                 QVImport::LuogoTabella(Archivio::Varesko, "QVER00"));
    // Archive and table stay Varesko and QVER00 although FullPlace names CLI_FOR; row, column and
    // statement were empty and are taken from it.
    error.AggiungiContesto(FullPlace());
    EXPECT_EQ(
        "Archivio: Varesko\nTabella: QVER00\nRiga: ID_CLI_FOR = 12\nColonna: CITTA\n"
        "Istruzione: INSERT",
        QVImport::DescriviLuogo(error.Luogo()));
}

// Title and key column follow from the table, and a name other than CLI_FOR gets those of TAB_IVA,
// so a third table needs its own case here. A refusal without a column has no value either, as
// when the engine refuses a whole row.
RifiutoRiga Refusal(const std::string& table, const std::string& key, const std::string& column,
                    Archivio archive, TipoIstruzione statement, const std::string& reason) {
    RifiutoRiga refusal;
    refusal.tabella = table;
    refusal.titolo = table == "CLI_FOR" ? "Clienti e fornitori" : "Aliquote IVA";
    refusal.archivio = archive;
    refusal.istruzione = statement;
    refusal.colonnaChiave = table == "CLI_FOR" ? "ID_CLI_FOR" : "ID_TAB_IVA";
    refusal.valoreChiave = key;
    refusal.colonna = column;
    refusal.valore = column.empty() ? "" : "NULL";
    refusal.motivo = reason;
    return refusal;
}

// Ends with a blank line, so that the summary can follow directly in the expected texts.
const char* const Introduction =
    "L'importazione non e' stata eseguita: alcuni dati di Olmero non possono essere copiati in "
    "Varesko, e nessuno dei due archivi e' stato modificato.\n"
    "Correggere i dati elencati qui sotto e ripetere l'importazione.\n\n";

// Tables appear in the order of their first refusal, TAB_IVA ahead of CLI_FOR, and rows within a
// table in the order they were added, 12 ahead of 9.
TEST(DescriviRifiuti, GroupsThemByTableWithTheirNumberAndWhoRefusedThemWhy) {
    RifiutiRighe refusals;
    refusals.Aggiungi(Refusal("TAB_IVA", "23", "ESCLUSO_RIT_ACCONTO", Archivio::Olmero,
                              TipoIstruzione::Sconosciuta,
                              "Variant::GetAsBool() called with a wrong internal string value"));
    // A reason of several lines: in the list its blank line is dropped and the lines after the
    // first are indented further. The archive decides who refused: Varesko gives the statement,
    // Olmero the import rule.
    refusals.Aggiungi(
        Refusal("CLI_FOR", "12", "", Archivio::Varesko, TipoIstruzione::Inserimento,
                "Operation violates CHECK constraint INTEG_5 on view or table CLI_FOR\n"
                "At trigger 'CHECK_3'\n\nORIGIN: Statement::Execute"));
    refusals.Aggiungi(Refusal("CLI_FOR", "9", "ANNULLATO", Archivio::Olmero,
                              TipoIstruzione::Sconosciuta,
                              "Variant::GetAsBool() called with a wrong internal string value"));
    const wxString details =
        "TAB_IVA (Aliquote IVA)\n"
        "- Riga ID_TAB_IVA = 23, colonna ESCLUSO_RIT_ACCONTO, valore letto in Olmero: NULL\n"
        "  Rifiutato dalla regola di importazione: Variant::GetAsBool() called with a wrong "
        "internal string value\n\n"
        "CLI_FOR (Clienti e fornitori)\n"
        "- Riga ID_CLI_FOR = 12\n"
        "  Rifiutato da Varesko (INSERT): Operation violates CHECK constraint INTEG_5 on view or "
        "table CLI_FOR\n"
        "    At trigger 'CHECK_3'\n"
        "    ORIGIN: Statement::Execute\n"
        "- Riga ID_CLI_FOR = 9, colonna ANNULLATO, valore letto in Olmero: NULL\n"
        "  Rifiutato dalla regola di importazione: Variant::GetAsBool() called with a wrong "
        "internal string value";
    const wxString summary =
        "Rifiuti per tabella (in tutto 3):\n"
        "  TAB_IVA (Aliquote IVA): 1\n"
        "  CLI_FOR (Clienti e fornitori): 2";
    // The limit of 10 is above the 3 refusals, so no closing note follows the details.
    EXPECT_EQ(Introduction + summary + "\n\n" + details, QVImport::DescriviRifiuti(refusals, 10));

    // With a limit of 1 the details stop before the heading of CLI_FOR, while the summary still
    // counts all 3 refusals.
    const wxString firstOnly = QVImport::DescriviRifiuti(refusals, 1);
    EXPECT_EQ(Introduction + summary + "\n\n" + details.substr(0, details.find("\n\nCLI_FOR")) +
                  "\n\n[Qui sono elencati i primi 1 rifiuti: gli altri 2 sono nel testo che il "
                  "pulsante \"Copia\" copia negli Appunti.]",
              firstOnly);
}

// Two limits act together: how many refusals are kept in full, and how many of those a caller asks
// to see.
TEST(DescriviRifiuti, KeepsTheFirstTenThousandInFullAndCountsTheRest) {
    RifiutiRighe refusals;
    // Taken from the constant, though the texts expected below spell out 10000 and 9999, so a
    // change of the constant means changing them too.
    const std::size_t count = RifiutiRighe::ConservatiPerIntero + 5;
    for (std::size_t index = 0; index < count; ++index)
        refusals.Aggiungi(Refusal("CLI_FOR", std::to_string(index), "ANNULLATO", Archivio::Olmero,
                                  TipoIstruzione::Sconosciuta, "refused"));
    EXPECT_EQ(count, refusals.Totale());
    ASSERT_EQ(RifiutiRighe::ConservatiPerIntero, refusals.Conservati().size());
    // The keys start at 0, so the last of the first 10000 is 9999; keeping the latest refusals
    // would give 10004 here.
    EXPECT_EQ("9999", refusals.Conservati().back().valoreChiave);
    ASSERT_EQ(1u, refusals.PerTabella().size());
    // The count by table goes on past the limit: 10005, not 10000.
    EXPECT_EQ(count, refusals.PerTabella()[0].conteggio);

    // Asking for all 10005 lists the 10000 kept, and the note accounts for the other 5.
    const wxString all = QVImport::DescriviRifiuti(refusals, count);
    EXPECT_TRUE(
        all.EndsWith("- Riga ID_CLI_FOR = 9999, colonna ANNULLATO, valore letto in "
                     "Olmero: NULL\n  Rifiutato dalla regola di importazione: refused\n\n"
                     "[Altri 5 rifiuti non sono elencati: l'elenco si ferma ai primi "
                     "10000.]"))
        << all.Right(300);
    // Both notes appear here, with separate numbers: 10000 - 300 = 9700 can still be copied, and 5
    // were not kept at all.
    EXPECT_TRUE(QVImport::DescriviRifiuti(refusals, 300)
                    .EndsWith("[Qui sono elencati i primi 300 rifiuti: gli altri 9700 sono nel "
                              "testo che il pulsante \"Copia\" copia negli Appunti.]\n\n"
                              "[Altri 5 rifiuti non sono elencati: l'elenco si ferma ai primi "
                              "10000.]"));
}

// The sign must not count as a digit when grouping: -123 has four characters but three digits, so
// it gets no dot, while -1234 gets one.
TEST(NumeroItaliano, GroupsTheDigitsInThreesByADot) {
    const std::pair<int64_t, const char*> casi[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {200000, "200.000"},
        {2068114, "2.068.114"},
        {-1234, "-1.234"},
        {-123, "-123"},
    };
    for (const auto& [numero, atteso] : casi) EXPECT_EQ(atteso, QVImport::NumeroItaliano(numero));
}

// A table that received no rows is listed too, with 0, and the tables keep the order of the
// vector.
TEST(MessaggioImportazioneCompletata, ListsTheRowsCopiedIntoEachTableByItsName) {
    const std::vector<QVImport::TabellaCopiata> copied = {
        {"CLI_FOR", "Clienti e fornitori", 5000},
        {"GIORNALE_MAGAZZINO", "Movimenti di magazzino", 200000},
        {"QVER00", "Dati della ditta (stampe e banca)", 0},
    };
    EXPECT_EQ(
        "L'importazione dati e' terminata con successo\n\n"
        "Righe copiate negli archivi di Varesko:\n"
        "Clienti e fornitori: 5.000\n"
        "Movimenti di magazzino: 200.000\n"
        "Dati della ditta (stampe e banca): 0",
        QVImport::MessaggioImportazioneCompletata(copied));
}

}  // namespace
}  // namespace importtest

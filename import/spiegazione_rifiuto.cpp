/*
 * Chooses the Italian sentence that tells the user why a row was refused. SpiegaRifiutoRegola
 * explains a value turned down by a field's rule and chooses by the rule and the value read.
 * SpiegaRifiutoVaresko explains an error raised by the database and chooses by its engine codes,
 * the first match winning. Where the refused value is known, its length or the offending character
 * goes into the sentence; otherwise a general one is used.
 */
#include "import/detail/spiegazione_rifiuto.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "fbclient/engine_codes.h"
#include "qvdb/utf8_text.h"

namespace QVImport {

namespace {

using namespace IBPP::EngineCode;

using QVDB::TextCapacity;
using QVDB::Variant;

// The program's sentences are written in UTF-8, whatever the locale.
wxString Frase(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

wxString RifiutoBooleano(const Variant& letto) {
    if (letto.IsNull())
        return Frase("Il campo Sì/No è vuoto: Varesko accetta solo T (sì) o F (no).");
    return Frase(
        "Il campo Sì/No contiene un valore diverso da T (sì) e F (no), gli unici che Varesko "
        "accetta.");
}

wxString RifiutoIdentificativo(const Variant& letto) {
    if (letto.IsNull())
        return Frase("Il codice identificativo è vuoto: Varesko richiede un numero intero.");
    return Frase("Il codice identificativo non è un numero intero, come Varesko richiede.");
}

bool SoloAscii(const std::string& testo) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and would
    // pass as ASCII.
    return std::all_of(testo.begin(), testo.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// A text as the column counts it: characters, or bytes for a column of the
// set NONE or OCTETS and for a text that is not UTF-8, whose bytes go as
// they are. Bytes are named so only where they are not the characters.
wxString TestoTroppoLungo(const ValoreRifiutato* valore) {
    // The measured sentence needs the value, the column's capacity and a text; if one of them is
    // absent, only the general sentence can be given.
    if (!valore || !valore->capacita || valore->scritto.GetType() != QVDB::vtString)
        return Frase(
            "Un testo della riga è più lungo di quanto la sua colonna di Varesko accetti.");
    const TextCapacity& capacita = *valore->capacita;
    const std::string scritto = valore->scritto.GetAsString();
    const bool perCaratteri =
        capacita.unit == TextCapacity::Unit::Characters && QVDB::IsValidUtf8(scritto);
    // In UTF-8 "città" has 5 characters and 6 bytes: a column counted in characters reports 5
    // caratteri, one counted in bytes 6 byte. For "citta" both report 5 caratteri, since bytes and
    // characters are then the same.
    const std::size_t lunghezza = perCaratteri ? QVDB::Utf8Length(scritto) : scritto.size();
    const char* const unita = perCaratteri || SoloAscii(scritto) ? "caratteri" : "byte";
    wxString testo;
    testo << Frase("Il testo è lungo ") << lunghezza << " " << unita
          << ", ma la colonna di Varesko ne accetta al massimo " << capacita.length << ".";
    return testo;
}

wxString CarattereNonAmmesso(const ValoreRifiutato* valore) {
    if (!valore || !valore->carattere)
        return Frase(
            "Un carattere del testo non esiste nel set di caratteri della sua colonna di "
            "Varesko.");
    wxString testo;
    // The code point is given beside the character, which may be invisible or missing from the
    // user's font. It has at least four hexadecimal digits: "é" gives U+00E9.
    testo << Frase("Il carattere «") << *valore->carattere << Frase("» (")
          << wxString::Format("U+%04X", static_cast<unsigned>(valore->carattere->GetValue()))
          << Frase(") non esiste nel set di caratteri della colonna di Varesko.");
    return testo;
}

}  // namespace

wxString SpiegaRifiutoRegola(const DescrizioneCampo& campo, const Variant& letto) {
    switch (campo.regola) {
        case RegolaCampo::Booleano:
            return RifiutoBooleano(letto);
        case RegolaCampo::Identificativo:
            return RifiutoIdentificativo(letto);
        case RegolaCampo::Testo:
        case RegolaCampo::TestoSeNonVuoto:
            return Frase("Il valore non è un testo, come Varesko richiede in questa colonna.");
        case RegolaCampo::DataOra:
            // A value of another type is not a date at all; a timestamp that was refused has the
            // right type, so the sentence speaks of the date it holds.
            if (letto.GetType() != QVDB::vtTimestamp)
                return Frase("Il valore non è una data, come Varesko richiede in questa colonna.");
            return Frase("La data non è valida per Varesko.");
        // These two rules have no sentence of their own and take the general one after the switch.
        // They are listed instead of using a default, so that a compiler can warn when a new rule
        // is not handled.
        case RegolaCampo::Copia:
        case RegolaCampo::Costante:
            break;
    }
    return Frase("Il valore non può essere copiato in Varesko così com'è.");
}

// The codes that say more come after the first, so they are looked for
// before the general ones.
wxString SpiegaRifiutoVaresko(const CDataErrorException& errore, const ValoreRifiutato* valore) {
    // A text longer than a column can hold, sent as a blob, is refused by the
    // conversion of the blob.
    if (errore.HasEngineCode(isc_string_truncation) || errore.HasEngineCode(isc_blob_truncation))
        return TestoTroppoLungo(valore);
    if (errore.HasEngineCode(isc_numeric_out_of_range))
        return Frase("Il numero è fuori dall'intervallo che la colonna di Varesko accetta.");
    if (errore.HasEngineCode(isc_transliteration_failed)) return CarattereNonAmmesso(valore);
    if (errore.HasEngineCode(isc_malformed_string))
        return Frase(
            "Il testo contiene byte che non formano caratteri validi per la colonna di "
            "Varesko.");
    if (errore.HasEngineCode(isc_date_range_exceeded))
        return Frase("La data è fuori dall'intervallo che Varesko accetta.");
    if (errore.HasEngineCode(isc_convert_error))
        return Frase("Il valore non è nella forma che la colonna di Varesko accetta.");
    // Firebird sends this code together with more precise ones, such as a truncation or a number
    // out of range. Tested earlier, it would hide their sentences behind this vaguer one.
    if (errore.HasEngineCode(isc_arith_except))
        return Frase("Il valore è fuori dall'intervallo che la colonna di Varesko accetta.");
    // Firebird reports a duplicate with the first code for a primary or unique constraint and with
    // the second for a plain unique index.
    if (errore.HasEngineCode(isc_unique_key_violation) || errore.HasEngineCode(isc_no_dup))
        return Frase(
            "Varesko ha già una riga con lo stesso codice: il codice (la chiave) di ogni riga "
            "deve essere diverso.");
    if (errore.HasEngineCode(isc_foreign_key))
        return Frase("La riga fa riferimento a una riga che in Varesko non esiste.");
    // Firebird uses this one code both for a null in a NOT NULL column and for a value that breaks
    // a domain's CHECK, so the sentence has to name both causes.
    if (errore.HasEngineCode(isc_not_valid))
        return Frase(
            "Manca un valore che Varesko richiede, oppure un valore non rispetta la regola "
            "della sua colonna.");
    if (errore.HasEngineCode(isc_check_constraint))
        return Frase("La riga non rispetta una regola (CHECK) della tabella di Varesko.");
    if (errore.HasEngineCode(isc_except) || errore.HasEngineCode(isc_except2))
        return Frase("Un trigger della tabella di Varesko ha rifiutato la riga.");
    // Reached by any code not tested above, so a new engine error still gets a sentence.
    return Frase("Varesko ha rifiutato la riga.");
}

}  // namespace QVImport

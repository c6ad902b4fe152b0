/*
 * Looks up in the destination's system tables the rules that a value must meet there: check
 * conditions, the columns they involve, the key a constraint refers to and the range a number
 * column stores. The lookups go through Leggi, which remembers each answer by statement and names
 * and turns a failed query into an empty text. Callers therefore read an empty text as nothing
 * known.
 */
#include "import/detail/regole_varesko.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "import/numero_italiano.h"
#include "qvdb/parameters.h"
#include "qvdb/variant.h"

namespace QVImport {

namespace {

// The source is a text blob; the cast makes it an ordinary string that a scalar query can return.
const char* const SqlCondizioneCheck =
    "SELECT CAST(RDB$TRIGGER_SOURCE AS VARCHAR(8000)) FROM RDB$TRIGGERS "
    "WHERE RDB$TRIGGER_NAME = ?";
// Type 0 keeps the dependencies on tables, and a row without a field name concerns the table as a
// whole.
const char* const SqlColonneCheck =
    "SELECT CAST(LIST(TRIM(RDB$FIELD_NAME), ', ') AS VARCHAR(2000)) FROM RDB$DEPENDENCIES "
    "WHERE RDB$DEPENDENT_NAME = ? AND RDB$DEPENDED_ON_TYPE = 0 AND RDB$FIELD_NAME IS NOT NULL";
const char* const SqlCondizioneDominio =
    "SELECT CAST(F.RDB$VALIDATION_SOURCE AS VARCHAR(8000)) FROM RDB$RELATION_FIELDS R "
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
    "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?";
// Goes from the foreign key to the unique constraint it names, then to that constraint's index.
// The order puts the first column of a composite key in the first row.
const char* const SqlRiferimento =
    "SELECT TRIM(U.RDB$RELATION_NAME) || '.' || TRIM(S.RDB$FIELD_NAME) "
    "FROM RDB$REF_CONSTRAINTS R "
    "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = U.RDB$INDEX_NAME "
    "WHERE R.RDB$CONSTRAINT_NAME = ? ORDER BY S.RDB$FIELD_POSITION";
// Type and scale travel in one text: "8 -2" is an INTEGER with two decimals.
const char* const SqlTipoNumero =
    "SELECT F.RDB$FIELD_TYPE || ' ' || COALESCE(F.RDB$FIELD_SCALE, 0) FROM RDB$RELATION_FIELDS R "
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
    "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?";

// The engine's codes of the integer types, by the bits they store.
int BitDelTipo(int tipo) {
    switch (tipo) {
        case 7:  // SMALLINT
            return 16;
        case 8:  // INTEGER
            return 32;
        case 16:  // BIGINT
            return 64;
        default:
            return 0;
    }
}

// A stored integer as the number it means with `decimali` digits after the
// comma, in the Italian form: -21.474.836,48.
wxString NumeroConDecimali(int64_t memorizzato, int decimali) {
    int64_t divisore = 1;
    // The caller admits at most 18 decimals, so the divisor stays within 64 bits.
    for (int cifra = 0; cifra < decimali; ++cifra) divisore *= 10;
    const int64_t intera = memorizzato / divisore;
    // Integer division loses the sign of a small negative: -5 with two decimals gives 0, yet must
    // read -0,05.
    wxString testo = memorizzato < 0 && intera == 0 ? wxString("-0") : NumeroItaliano(intera);
    if (decimali == 0) return testo;
    // The remainder has the sign of the dividend, already written with the integer part. Padding
    // keeps its leading zeros, so 5 becomes 05.
    const auto resto = static_cast<unsigned long long>(std::llabs(memorizzato % divisore));
    return testo + "," + wxString::Format("%0*llu", decimali, resto);
}

}  // namespace

RegoleVaresko::RegoleVaresko(QVDB::DatabaseBase& destinazione) : m_destinazione(destinazione) {}

std::string RegoleVaresko::Leggi(const std::string& sql, const std::string& primo,
                                 const std::string& secondo) {
    const auto chiave = std::make_pair(sql, primo + '\n' + secondo);
    const auto letto = m_letti.find(chiave);
    if (letto != m_letti.end()) return letto->second;
    std::string valore;
    try {
        auto parametri = std::make_shared<QVDB::ParametersImpl>();
        QVDB::Variant nome;
        nome.SetString(primo, false);
        parametri->Add(nome);
        // An empty second name adds no parameter, as suits the statements with one placeholder.
        if (!secondo.empty()) {
            nome.SetString(secondo, false);
            parametri->Add(nome);
        }
        valore = m_destinazione.ExecuteScalarString(sql, parametri);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
    }
    // A failed query is stored too, as an empty text, so it is not tried again for the same names.
    m_letti.emplace(chiave, valore);
    return valore;
}

std::string RegoleVaresko::CondizioneCheck(const std::string& trigger) {
    return trigger.empty() ? std::string() : Leggi(SqlCondizioneCheck, trigger);
}

std::string RegoleVaresko::ColonneCheck(const std::string& trigger) {
    return trigger.empty() ? std::string() : Leggi(SqlColonneCheck, trigger);
}

std::string RegoleVaresko::CondizioneDominio(const std::string& tabella,
                                             const std::string& colonna) {
    return Leggi(SqlCondizioneDominio, tabella, colonna);
}

std::optional<RigaRiferita> RegoleVaresko::Riferimento(const std::string& vincolo) {
    const std::string letto = Leggi(SqlRiferimento, vincolo);
    const std::size_t punto = letto.find('.');
    if (punto == std::string::npos) return std::nullopt;
    return RigaRiferita{letto.substr(0, punto), letto.substr(punto + 1)};
}

// For "8 -2" the type gives 32 bits and the scale two decimals, so the text is "da -21.474.836,48
// a 21.474.836,47". A type that is not one of the listed integers gives an empty text.
wxString RegoleVaresko::IntervalloNumeri(const std::string& tabella, const std::string& colonna) {
    const std::string letto = Leggi(SqlTipoNumero, tabella, colonna);
    const std::size_t spazio = letto.find(' ');
    if (spazio == std::string::npos) return wxString();
    const int bit = BitDelTipo(std::atoi(letto.c_str()));
    const int decimali = -std::atoi(letto.c_str() + spazio + 1);
    if (bit == 0 || decimali < 0 || decimali > 18) return wxString();
    const int64_t massimo =
        bit == 64 ? INT64_MAX : static_cast<int64_t>((uint64_t{1} << (bit - 1)) - 1);
    // The minimum is derived from the maximum because negating it directly would overflow at 64
    // bits.
    return wxString::FromUTF8("da ") + NumeroConDecimali(-massimo - 1, decimali) + " a " +
           NumeroConDecimali(massimo, decimali);
}

}  // namespace QVImport

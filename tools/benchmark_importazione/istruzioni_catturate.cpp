/*
 * Turns the statements an observer is told of into self-contained SQL and moves them through a
 * file. Executed writes the bound values into the text and appends the result to a list;
 * ScriviIstruzioni stores such a list and LeggiIstruzioni rebuilds it in the same order, so
 * another process can run the statements again.
 */
#include "tools/benchmark_importazione/istruzioni_catturate.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include "qvdb/database_firebird.h"
#include "tools/benchmark_importazione/tabelle_copiate.h"

namespace benchmark {

namespace {

// LeggiIstruzioni maps these letters back, so the two must change together.
char Sigla(QVDB::ExecutedBy origine) {
    return origine == QVDB::ExecutedBy::WriteBack ? 'R' : 'C';
}

// The literal of a value that a marker takes. A value that no literal carries
// (a blob, a text past the literal limit) has no such form: the sample
// archives have none.
std::string Letterale(const QVDB::Variant& valore, const std::string& sql) {
    // One object made at the first call and kept for later ones; here it only turns values into
    // SQL text.
    static QVDB::DatabaseFirebird literali("", "", "", "", "");
    if (valore.GetType() == QVDB::vtBlob)
        throw std::runtime_error("istruzione senza forma letterale: " + sql.substr(0, 60));
    return literali.ConvertToSQLString(valore);
}

// "INSERT INTO T (A, B) VALUES (?, ?)" with its values: the INSERT with
// literals that leaves out the columns whose value is NULL.
std::string InsertLetterale(const std::string& sql, const QVDB::BoundValues& valori) {
    // For "INSERT INTO T (A, B) VALUES (?, ?)" apertura is 13 and valoriDa 19, so the list read is
    // the 4 characters from 15, "A, B". If B is NULL the result is "INSERT INTO T (A) VALUES
    // (...)" with the literal of A alone.
    const std::size_t apertura = sql.find(" (");
    const std::size_t valoriDa = sql.find(") VALUES (");
    const std::vector<std::string> colonne =
        ElementiElenco(sql.substr(apertura + 2, valoriDa - apertura - 2));
    // The loop below uses one index for both lists, so they must be equally long.
    if (colonne.size() != valori.size())
        throw std::runtime_error("marcatori diversi dalle colonne: " + sql.substr(0, 60));
    std::string nomi, letterali;
    for (std::size_t i = 0; i < colonne.size(); ++i) {
        if (valori[i]->IsNull()) continue;
        // The test is on the text and not on i == 0, because the leading columns may have been
        // skipped as NULL.
        if (!nomi.empty()) {
            nomi += ", ";
            letterali += ", ";
        }
        nomi += colonne[i];
        letterali += Letterale(*valori[i], sql);
    }
    return sql.substr(0, apertura + 2) + nomi + ") VALUES (" + letterali + ")";
}

// Any other statement: each marker replaced by the literal of its value.
std::string ConLetterali(const std::string& sql, const QVDB::BoundValues& valori) {
    std::string letterale;
    std::size_t valore = 0;
    // Only the original text is scanned: a "?" inside a literal just inserted is not taken for a
    // marker.
    for (const char carattere : sql) {
        if (carattere != '?') {
            letterale += carattere;
            continue;
        }
        if (valore >= valori.size())
            throw std::runtime_error("marcatore senza valore: " + sql.substr(0, 60));
        letterale += Letterale(*valori[valore++], sql);
    }
    return letterale;
}

}  // namespace

// The observer found in place is kept and put back by the destructor, so nested observers must go
// in the reverse order of their making. Executed does not pass statements on to it.
CatturaIstruzioni::CatturaIstruzioni() : precedente(QVDB::SetStatementObserver(this)) {}

CatturaIstruzioni::~CatturaIstruzioni() {
    QVDB::SetStatementObserver(precedente);
}

void CatturaIstruzioni::Executed(QVDB::ExecutedBy origine, const std::string& sql,
                                 const QVDB::BoundValues& valori) {
    // rfind from position 0 matches only at the start of the text. An INSERT of another origin
    // keeps its column list and gets its literals in place.
    const bool riga = origine == QVDB::ExecutedBy::WriteBack && sql.rfind("INSERT INTO ", 0) == 0;
    istruzioni.push_back(
        {origine, riga ? InsertLetterale(sql, valori) : ConLetterali(sql, valori)});
}

void ScriviIstruzioni(const std::string& percorso, const std::vector<Istruzione>& istruzioni) {
    std::ofstream file(percorso, std::ios::binary);
    // A WriteBack statement of 120 bytes gives the line "R 120", its bytes and a line feed that
    // the length does not count.
    for (const Istruzione& istruzione : istruzioni)
        file << Sigla(istruzione.origine) << ' ' << istruzione.sql.size() << '\n'
             << istruzione.sql << '\n';
    // Closing flushes what is still buffered, so a write that fails only then is seen by the test
    // below.
    file.close();
    if (!file) throw std::runtime_error("scrittura non riuscita: " + percorso);
}

std::vector<Istruzione> LeggiIstruzioni(const std::string& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    if (!file) throw std::runtime_error("lettura non riuscita: " + percorso);
    std::vector<Istruzione> istruzioni;
    char sigla = 0;
    std::size_t lunghezza = 0;
    // get() takes just the one line feed after the length, so that read starts at the statement's
    // first byte even when that is a space.
    while (file >> sigla >> lunghezza && file.get() == '\n') {
        if (sigla != 'R' && sigla != 'C') break;
        Istruzione istruzione{
            sigla == 'R' ? QVDB::ExecutedBy::WriteBack : QVDB::ExecutedBy::Connection,
            std::string(lunghezza, '\0')};
        if (!file.read(istruzione.sql.data(), static_cast<std::streamsize>(lunghezza)) ||
            file.get() != '\n')
            throw std::runtime_error("file di istruzioni troncato: " + percorso);
        istruzioni.push_back(std::move(istruzione));
    }
    // An unknown letter leaves the loop before the end of the file is reached, and is refused
    // here.
    if (!file.eof()) throw std::runtime_error("file di istruzioni non valido: " + percorso);
    return istruzioni;
}

}  // namespace benchmark

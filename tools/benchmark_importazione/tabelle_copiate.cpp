/*
 * Works out from the import's captured INSERT statements what a plain copy of each table has to
 * select. TabelleCopiate feeds every row's statement to the record of its table, which notes per
 * column how often it was written and whether its value varied. Copia then turns each record,
 * together with the column names of the Olmero table, into parallel lists of columns and
 * expressions. All of it works on SQL text, so it depends on the exact spacing of the captured
 * statements.
 */
#include "tools/benchmark_importazione/tabelle_copiate.h"

#include <algorithm>
#include <utility>

#include "tools/benchmark_importazione/tempi_per_gruppo.h"

namespace benchmark {

namespace {

const std::string TestoVuoto = "''";
// The empty text of the set NONE, that of the sample's columns: beside a
// literal of the connection's set UTF8, COALESCE would read their bytes as
// UTF-8 and refuse those of older Windows programs.
const std::string TestoVuotoDiByte = "_NONE ''";

// What the import wrote into one column over a table's rows.
struct ColonnaScritta {
    explicit ColonnaScritta(std::string nomeColonna) : nome(std::move(nomeColonna)) {}

    std::string nome;
    long righe = 0;  // rows whose INSERT lists it
    std::string primoValore;
    bool sempreLoStessoValore = true;
    bool qualcheTestoVuoto = false;

    // Values are compared as literal text, so 1 and 1.0 count as different. The test for the empty
    // text comes first because the move below leaves valore unspecified.
    void Osserva(std::string valore) {
        if (valore == TestoVuoto) qualcheTestoVuoto = true;
        if (righe++ == 0)
            primoValore = std::move(valore);
        else if (valore != primoValore)
            sempreLoStessoValore = false;
    }
};

// "INSERT INTO T (A, B) VALUES (x, y)", as captured with literals: A and B
// with x and y.
std::vector<std::pair<std::string, std::string>> ColonneEValori(const std::string& sql) {
    // In "INSERT INTO T (A, B) VALUES (x, y)" the first " (" is at 13, so the columns start at 15.
    // The 10 added further down is the length of ") VALUES (", and the last character, the closing
    // parenthesis, is left out of the values.
    const std::size_t colonneDa = sql.find(" (") + 2;
    const std::size_t valoriDa = sql.find(") VALUES (", colonneDa);
    const std::vector<std::string> colonne =
        ElementiElenco(sql.substr(colonneDa, valoriDa - colonneDa));
    const std::size_t inizio = valoriDa + 10;
    const std::vector<std::string> valori =
        ElementiElenco(sql.substr(inizio, sql.size() - 1 - inizio));
    std::vector<std::pair<std::string, std::string>> coppie;
    for (std::size_t i = 0; i < colonne.size() && i < valori.size(); ++i)
        coppie.emplace_back(colonne[i], valori[i]);
    return coppie;
}

struct TabellaScrittaDallImportazione {
    std::vector<ColonnaScritta> colonne;
    long righe = 0;

    void Osserva(const std::string& sql) {
        ++righe;
        for (auto& [nome, valore] : ColonneEValori(sql)) {
            // A linear search over a vector keeps the columns in the order first written, which a
            // map would lose. The iterator is taken again from emplace because growth may move the
            // elements.
            auto colonna = std::find_if(colonne.begin(), colonne.end(),
                                        [&](const ColonnaScritta& c) { return c.nome == nome; });
            if (colonna == colonne.end()) colonna = colonne.emplace(colonne.end(), nome);
            colonna->Osserva(std::move(valore));
        }
    }
};

// Over three rows, an Olmero column A written as 'x', '', 'y' becomes COALESCE(A, _NONE ''); a
// column B that Olmero lacks, written as 0 each time, becomes the literal 0; a column C that it
// lacks, written as 1, 2, 3, is dropped. An Olmero column missing from some INSERTs is read as it
// is, even if an empty text was seen.
TabellaCopiata Copia(const TabellaScrittaDallImportazione& scritta,
                     const std::vector<std::string>& inOlmero) {
    TabellaCopiata copiata;
    copiata.righe = scritta.righe;
    for (const ColonnaScritta& colonna : scritta.colonne) {
        const bool inOgniRiga = colonna.righe == scritta.righe;
        std::string espressione;
        if (std::find(inOlmero.begin(), inOlmero.end(), colonna.nome) != inOlmero.end()) {
            espressione = inOgniRiga && colonna.qualcheTestoVuoto
                              ? "COALESCE(" + colonna.nome + ", " + TestoVuotoDiByte + ")"
                              : colonna.nome;
            copiata.colonneOlmero.push_back(colonna.nome);
        } else if (inOgniRiga && colonna.sempreLoStessoValore) {
            espressione = colonna.primoValore;
        } else {
            continue;
        }
        // Both lists grow together, so that position i of one belongs to position i of the other.
        copiata.colonne.push_back(colonna.nome);
        copiata.espressioni.push_back(espressione);
    }
    return copiata;
}

}  // namespace

// The 12 is the length of "INSERT INTO "; the origin test keeps out inserts that were not executed
// as a write-back.
bool InserisceRiga(const Istruzione& istruzione) {
    return istruzione.origine == QVDB::ExecutedBy::WriteBack &&
           istruzione.sql.compare(0, 12, "INSERT INTO ") == 0;
}

std::map<std::string, TabellaCopiata> TabelleCopiate(
    const std::vector<Istruzione>& istruzioni,
    const std::function<std::vector<std::string>(const std::string&)>& colonneOlmero) {
    std::map<std::string, TabellaScrittaDallImportazione> scritte;
    for (const Istruzione& istruzione : istruzioni)
        if (InserisceRiga(istruzione))
            scritte[TabellaScritta(istruzione.sql)].Osserva(istruzione.sql);
    std::map<std::string, TabellaCopiata> copiate;
    for (const auto& [nome, scritta] : scritte) copiate[nome] = Copia(scritta, colonneOlmero(nome));
    return copiate;
}

std::string Elenco(const std::vector<std::string>& nomi) {
    std::string testo;
    for (const std::string& nome : nomi) testo += (testo.empty() ? "" : ", ") + nome;
    return testo;
}

// The quote state is updated before the separator test, and the apostrophes stay in the part. In
// "'L''ora, poi', 2" the doubled apostrophe switches the state off and on again, so the first
// comma is still inside the text and the parts are "'L''ora, poi'" and "2". An empty list gives
// one empty part, not none.
std::vector<std::string> ElementiElenco(const std::string& elenco) {
    std::vector<std::string> parti(1);
    bool dentroTesto = false;
    for (std::size_t i = 0; i < elenco.size(); ++i) {
        if (elenco[i] == '\'') dentroTesto = !dentroTesto;
        if (!dentroTesto && elenco.compare(i, 2, ", ") == 0) {
            parti.emplace_back();
            ++i;
            continue;
        }
        parti.back() += elenco[i];
    }
    return parti;
}

}  // namespace benchmark

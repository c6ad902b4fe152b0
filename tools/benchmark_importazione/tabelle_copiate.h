// What the floors copy of each table the import filled: the destination
// columns it wrote and, for each, the expression a copy tool doing the same
// migration reads from the Olmero table, so that the floors store the values
// the import stores and the engine writes rows of the same shape:
// - a column of the Olmero table, as it is; where the import wrote a text in
//   every row and an empty text in some (a NULL of Olmero arrives as the
//   empty text), COALESCE(column, _NONE '');
// - a column Olmero lacks that the import wrote with one literal in every
//   row (a fixed value), that literal.
// Other columns Olmero lacks are left out.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/benchmark_importazione/istruzioni_catturate.h"

namespace benchmark {

struct TabellaCopiata {
    std::vector<std::string> colonne;        // in the order the import first wrote them
    std::vector<std::string> espressioni;    // one per column, read from the Olmero table
    std::vector<std::string> colonneOlmero;  // the Olmero columns that the expressions read
    long righe = 0;
};

bool InserisceRiga(const Istruzione& istruzione);

// For each table that the captured statements fill, given the names of the
// columns of the Olmero table of the same name (asked once per table).
std::map<std::string, TabellaCopiata> TabelleCopiate(
    const std::vector<Istruzione>& istruzioni,
    const std::function<std::vector<std::string>(const std::string&)>& colonneOlmero);

// "A, B" from {"A", "B"}.
std::string Elenco(const std::vector<std::string>& nomi);
// The parts of a list separated by ", " outside the apostrophes of text
// literals (an apostrophe inside one is written twice, which leaves the count
// even): {"A", "'x, y'"} from "A, 'x, y'".
std::vector<std::string> ElementiElenco(const std::string& elenco);

}  // namespace benchmark

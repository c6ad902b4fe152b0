/*
 * Turns a scale given as text into row counts: two names pick a ready set, and a whole number
 * multiplies the small one.
 */
#include "tools/genera_archivi_campione/quantita.h"

#include <stdexcept>

namespace campione {

Quantita Quantita::Scala(int fattore) {
    const Quantita piccola = Piccola();
    return {piccola.clientiFornitori * fattore, piccola.articoli * fattore,
            piccola.linkFornitori * fattore, piccola.movimenti * fattore};
}

Quantita Quantita::DaTesto(const std::string& scala) {
    if (scala == "piccola") return Piccola();
    if (scala == "grande") return Grande();
    std::size_t fine = 0;
    int fattore = 0;
    try {
        fattore = std::stoi(scala, &fine);
    } catch (const std::exception&) {
        fine = 0;
    }
    // stoi stops at the first character it can't use, so "12x" leaves fine at 2 out of 3 and is
    // refused. An empty text passes the length test but fails on the factor, still 0.
    if (fine != scala.size() || fattore < 1 || fattore > 10000)
        throw std::invalid_argument("scala non valida: " + scala +
                                    " (piccola, grande o un fattore da 1 a 10000)");
    return Scala(fattore);
}

}  // namespace campione

// How many rows the sample Olmero archive gets.
#pragma once

#include <string>

namespace campione {

struct Quantita {
    int clientiFornitori = 50;  // customers and suppliers
    int articoli = 200;         // items, each with one barcode
    int linkFornitori = 50;     // item-supplier links
    int movimenti = 500;        // stock journal rows

    static Quantita Piccola() { return {}; }
    // The size used to measure the import.
    static Quantita Grande() { return {5000, 20000, 20000, 200000}; }
    // The small counts times a factor.
    static Quantita Scala(int fattore);
    // "piccola", "grande" or a positive factor; throws std::invalid_argument.
    static Quantita DaTesto(const std::string& scala);
};

}  // namespace campione

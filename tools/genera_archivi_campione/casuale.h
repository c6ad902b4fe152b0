// A repeatable source of pseudo-random choices: the same seed gives the same
// archives on every machine (std::mt19937 is fully specified; the standard
// distributions are not, so they are not used).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "fbclient/ibpp.h"

namespace campione {

class Casuale {
public:
    explicit Casuale(uint32_t seme) : motore(seme) {}

    // A whole number from minimo to massimo, both included.
    int Tra(int minimo, int massimo) {
        return minimo + static_cast<int>(motore() % static_cast<uint32_t>(massimo - minimo + 1));
    }
    // True about once in `volte` calls.
    bool UnaVoltaSu(int volte) { return Tra(1, volte) == 1; }
    // A number of hundredths, as a double: 12.34 and the like.
    double Centesimi(int minimo, int massimo) { return Tra(minimo, massimo) / 100.0; }

    // A date and time in the years given, between the hours given, with
    // ten-thousandths of a second.
    IBPP::Timestamp Momento(int primoAnno, int ultimoAnno, int primaOra, int ultimaOra) {
        const int anno = Tra(primoAnno, ultimoAnno), mese = Tra(1, 12), giorno = Tra(1, 28);
        const int ora = Tra(primaOra, ultimaOra), minuto = Tra(0, 59), secondo = Tra(0, 59);
        return IBPP::Timestamp(anno, mese, giorno, ora, minuto, secondo, Tra(0, 9999));
    }

    template <typename T>
    const T& Uno(const std::vector<T>& scelte) {
        return scelte[static_cast<std::size_t>(Tra(0, static_cast<int>(scelte.size()) - 1))];
    }

private:
    std::mt19937 motore;
};

}  // namespace campione

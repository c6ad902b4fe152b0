// What a transfer needs to know about one table: the query that reads it on
// both sides, the destination table, its name for the user and its key, the
// generator to restart and the fields with their rules. The transfers are written as these
// descriptions; the copy pattern does the work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/detail/regole_campo.h"

namespace QVImport {

struct DescrizioneTabella {
    std::string query;    // the same on the source and on the destination
    std::string tabella;  // destination table written by the editable recordset
    std::string titolo;   // what a user calls its rows, in Italian (UTF-8)
    std::string chiave;   // its key column
    // The generator statement, up to and including the blank after
    // "RESTART WITH"; the highest identifier is appended. None when the
    // table has no generator.
    std::optional<std::string> riavvioGeneratore;
    std::vector<DescrizioneCampo> campi;  // in the order they are set
    // The columns a user knows a row by, beside its key (a customer's name,
    // an item's description): a refused row is named by them.
    std::vector<std::string> nomiRiga = {};
};

// Shorthands that keep the field tables of the transfers readable.
inline DescrizioneCampo Copia(const char* nome) {
    return {nome, RegolaCampo::Copia};
}
inline DescrizioneCampo Testo(const char* nome) {
    return {nome, RegolaCampo::Testo};
}
inline DescrizioneCampo TestoSeNonVuoto(const char* nome) {
    return {nome, RegolaCampo::TestoSeNonVuoto};
}
inline DescrizioneCampo Booleano(const char* nome) {
    return {nome, RegolaCampo::Booleano};
}
inline DescrizioneCampo Identificativo(const char* nome) {
    return {nome, RegolaCampo::Identificativo};
}
inline DescrizioneCampo DataOra(const char* nome) {
    return {nome, RegolaCampo::DataOra};
}
inline DescrizioneCampo Costante(const char* nome, bool valore) {
    return {nome, RegolaCampo::Costante, valore};
}
inline DescrizioneCampo Costante(const char* nome, int32_t valore) {
    return {nome, RegolaCampo::Costante, valore};
}

}  // namespace QVImport

/*
 * Prepares one INSERT in the constructor and runs it again for each row, binding the values by
 * position, so text needs no quoting. Committing is left to the caller's transaction.
 */
#include "tools/genera_archivi_campione/inserimento_righe.h"

#include <stdexcept>

namespace campione {

namespace {

// Table T with columns A and B gives "INSERT INTO T (A, B) VALUES (?, ?)". Names go in unquoted.
std::string Insert(const std::string& tabella, const std::vector<std::string>& colonne) {
    std::string nomi, segnaposto;
    for (const std::string& colonna : colonne) {
        if (!nomi.empty()) {
            nomi += ", ";
            segnaposto += ", ";
        }
        nomi += colonna;
        segnaposto += "?";
    }
    return "INSERT INTO " + tabella + " (" + nomi + ") VALUES (" + segnaposto + ")";
}

}  // namespace

InserimentoRighe::InserimentoRighe(const IBPP::Database& database,
                                   const IBPP::Transaction& transaction, const std::string& tabella,
                                   const std::vector<std::string>& colonne)
    : statement(IBPP::StatementFactory(database, transaction)), colonne(colonne.size()) {
    statement->Prepare(Insert(tabella, colonne));
}

void InserimentoRighe::Inserisci(const std::vector<Valore>& valori) {
    // Checked before binding, so a wrong row leaves the statement untouched.
    if (valori.size() != colonne) throw std::logic_error("numero di valori diverso dalle colonne");
    for (std::size_t i = 0; i < valori.size(); ++i) {
        // IBPP numbers parameters from 1.
        const int parametro = static_cast<int>(i) + 1;
        std::visit(
            [&](const auto& valore) {
                // The test is made at compile time, because Set has no form for monostate.
                if constexpr (std::is_same_v<std::decay_t<decltype(valore)>, std::monostate>)
                    statement->SetNull(parametro);
                else
                    statement->Set(parametro, valore);
            },
            valori[i]);
    }
    statement->Execute();
}

}  // namespace campione

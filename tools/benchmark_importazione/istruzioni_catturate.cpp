#include "tools/benchmark_importazione/istruzioni_catturate.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include "qvdb/database_firebird.h"

namespace benchmark {

namespace {

char Sigla(QVDB::ExecutedBy origine) {
    return origine == QVDB::ExecutedBy::WriteBack ? 'R' : 'C';
}

}  // namespace

CatturaIstruzioni::CatturaIstruzioni() : precedente(QVDB::SetStatementObserver(this)) {}

CatturaIstruzioni::~CatturaIstruzioni() {
    QVDB::SetStatementObserver(precedente);
}

// The statements of the import hold no "?" but as markers. A value that no
// literal carries (a blob, a text past the literal limit) has no such form:
// the sample archives have none.
void CatturaIstruzioni::Executed(QVDB::ExecutedBy origine, const std::string& sql,
                                 const QVDB::BoundValues& valori) {
    static QVDB::DatabaseFirebird literali("", "", "", "", "");
    std::string letterale;
    std::size_t valore = 0;
    for (const char carattere : sql) {
        if (carattere != '?') {
            letterale += carattere;
            continue;
        }
        if (valore >= valori.size() || valori[valore]->GetType() == QVDB::vtBlob)
            throw std::runtime_error("istruzione senza forma letterale: " + sql.substr(0, 60));
        letterale += literali.ConvertToSQLString(*valori[valore++]);
    }
    istruzioni.push_back({origine, std::move(letterale)});
}

void ScriviIstruzioni(const std::string& percorso, const std::vector<Istruzione>& istruzioni) {
    std::ofstream file(percorso, std::ios::binary);
    for (const Istruzione& istruzione : istruzioni)
        file << Sigla(istruzione.origine) << ' ' << istruzione.sql.size() << '\n'
             << istruzione.sql << '\n';
    file.close();
    if (!file) throw std::runtime_error("scrittura non riuscita: " + percorso);
}

std::vector<Istruzione> LeggiIstruzioni(const std::string& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    if (!file) throw std::runtime_error("lettura non riuscita: " + percorso);
    std::vector<Istruzione> istruzioni;
    char sigla = 0;
    std::size_t lunghezza = 0;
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
    if (!file.eof()) throw std::runtime_error("file di istruzioni non valido: " + percorso);
    return istruzioni;
}

}  // namespace benchmark

#include "tools/benchmark_importazione/istruzioni_catturate.h"

#include <fstream>
#include <stdexcept>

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

void CatturaIstruzioni::Executed(QVDB::ExecutedBy origine, const std::string& sql) {
    istruzioni.push_back({origine, sql});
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

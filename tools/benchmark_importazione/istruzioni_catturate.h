// The statements that an import run executes on its destination, taken as
// they run and kept in a file, for the floor to execute them again.
#pragma once

#include <string>
#include <vector>

#include "qvdb/statement_observer.h"

namespace benchmark {

struct Istruzione {
    QVDB::ExecutedBy origine;
    std::string sql;
};

// Keeps every statement it is told of while it is installed (from
// construction to destruction), each with its values written into it as
// literals in place of its "?" markers and an INSERT's NULL columns left
// out, as the statements were composed before rows were written through
// prepared INSERTs: the execute-immediate floor sends them so.
class CatturaIstruzioni : public QVDB::StatementObserver {
public:
    CatturaIstruzioni();
    ~CatturaIstruzioni() override;
    CatturaIstruzioni(const CatturaIstruzioni&) = delete;
    CatturaIstruzioni& operator=(const CatturaIstruzioni&) = delete;

    void Executed(QVDB::ExecutedBy origine, const std::string& sql,
                  const QVDB::BoundValues& valori) override;
    const std::vector<Istruzione>& Istruzioni() const { return istruzioni; }

private:
    std::vector<Istruzione> istruzioni;
    QVDB::StatementObserver* precedente;
};

// The file holds each statement's origin and length on a line, then its
// bytes as they are (a text literal may hold line feeds). Throw
// std::runtime_error.
void ScriviIstruzioni(const std::string& percorso, const std::vector<Istruzione>& istruzioni);
std::vector<Istruzione> LeggiIstruzioni(const std::string& percorso);

}  // namespace benchmark

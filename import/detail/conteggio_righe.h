// The operations of the transfers as counts: the rows that each table's
// query gives on the source, in the run's own transaction, so that they are
// the rows the copy will read. The progress is told between two counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/detail/relatore_avanzamento.h"
#include "import/detail/trasferimenti.h"
#include "qvdb/database_base.h"

namespace QVImport {

class ConteggioRighe final : public OperazioniTrasferimento {
public:
    ConteggioRighe(QVDB::DatabaseBase& origine, RelatoreAvanzamento& avanzamento);

    void CopiaTabelle(const std::vector<DescrizioneTabella>& tabelle) override;
    void AggiornaRigaSingola(const DescrizioneTabella& tabella,
                             const std::string& messaggioRigaMancante) override;

    // One count a table, in the order the transfers named them.
    const std::vector<int64_t>& Totali() const { return m_totali; }

private:
    void Conta(const DescrizioneTabella& tabella);

    QVDB::DatabaseBase& m_origine;
    RelatoreAvanzamento& m_avanzamento;
    std::vector<int64_t> m_totali;
};

}  // namespace QVImport

// The operations of the transfers carried out: the tables copied from the
// source to the destination inside their open transactions, their rows
// counted and their refusals recorded in the report, their progress told.
#pragma once

#include <string>
#include <vector>

#include "import/detail/relatore_avanzamento.h"
#include "import/detail/trasferimenti.h"
#include "import/resoconto_trasferimenti.h"
#include "qvdb/database_base.h"

namespace QVImport {

class EsecuzioneTrasferimenti final : public OperazioniTrasferimento {
public:
    EsecuzioneTrasferimenti(QVDB::DatabaseBase& origine, QVDB::DatabaseBase& destinazione,
                            ResocontoTrasferimenti& resoconto, RelatoreAvanzamento& avanzamento);

    void CopiaTabelle(const std::vector<DescrizioneTabella>& tabelle) override;
    void AggiornaRigaSingola(const DescrizioneTabella& tabella,
                             const std::string& messaggioRigaMancante) override;

private:
    QVDB::DatabaseBase& m_origine;
    QVDB::DatabaseBase& m_destinazione;
    ResocontoTrasferimenti& m_resoconto;
    RelatoreAvanzamento& m_avanzamento;
};

}  // namespace QVImport

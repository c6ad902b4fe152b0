#include "import/detail/esecuzione_trasferimenti.h"

#include "import/detail/aggiornamento_riga_singola.h"
#include "import/detail/schema_copia.h"

namespace QVImport {

EsecuzioneTrasferimenti::EsecuzioneTrasferimenti(QVDB::DatabaseBase& origine,
                                                 QVDB::DatabaseBase& destinazione,
                                                 ResocontoTrasferimenti& resoconto,
                                                 RelatoreAvanzamento& avanzamento)
    : m_origine(origine),
      m_destinazione(destinazione),
      m_resoconto(resoconto),
      m_avanzamento(avanzamento) {}

void EsecuzioneTrasferimenti::CopiaTabelle(const std::vector<DescrizioneTabella>& tabelle) {
    QVImport::CopiaTabelle(m_origine, m_destinazione, tabelle, m_resoconto, m_avanzamento);
}

void EsecuzioneTrasferimenti::AggiornaRigaSingola(const DescrizioneTabella& tabella,
                                                  const std::string& messaggioRigaMancante) {
    QVImport::AggiornaRigaSingola(m_origine, m_destinazione, tabella, messaggioRigaMancante,
                                  m_resoconto, m_avanzamento);
}

}  // namespace QVImport

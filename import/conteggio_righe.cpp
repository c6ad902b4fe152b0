#include "import/detail/conteggio_righe.h"

#include <memory>

#include "import/luogo_errore.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

ConteggioRighe::ConteggioRighe(QVDB::DatabaseBase& origine, RelatoreAvanzamento& avanzamento)
    : m_origine(origine), m_avanzamento(avanzamento) {}

void ConteggioRighe::CopiaTabelle(const std::vector<DescrizioneTabella>& tabelle) {
    for (const DescrizioneTabella& tabella : tabelle) Conta(tabella);
}

void ConteggioRighe::AggiornaRigaSingola(const DescrizioneTabella& tabella, const std::string&) {
    Conta(tabella);
}

// The engine counts a table by reading all of it, as one call: the progress
// is told before each table. The count is read through a recordset, not a
// statement of the connection: counting is no part of the work that the run
// executes (statement_observer.h).
void ConteggioRighe::Conta(const DescrizioneTabella& tabella) {
    m_avanzamento.Conteggio();
    EseguiConLuogo([&] { return LuogoTabella(Archivio::Olmero, tabella.tabella); },
                   [&] {
                       const std::shared_ptr<QVDB::RecordsetBase> conteggio =
                           m_origine.CreateRecordset(QVDB::FO_RO);
                       conteggio->Open("SELECT COUNT(*) AS RIGHE FROM (" + tabella.query + ")", "",
                                       "");
                       m_totali.push_back(conteggio->Field("RIGHE").GetAsLargeInt());
                       conteggio->Close();
                   });
}

}  // namespace QVImport

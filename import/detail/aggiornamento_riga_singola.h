// The pattern of the settings row: one row, read by the same query on both
// sides, whose destination copy is updated in place by the field rules.
#pragma once

#include "import/detail/descrizione_tabella.h"
#include "import/detail/relatore_avanzamento.h"
#include "import/resoconto_trasferimenti.h"
#include "qvdb/database_base.h"

namespace QVImport {

// Edits the destination row that the table's query selects and sets its
// fields from the source row; one UPDATE lists the columns whose value
// changed, the other columns keep theirs. When the source has no such row
// there is nothing to copy and the destination is left alone; when only the
// destination lacks it, throws std::runtime_error with missingRowMessage.
// A refused value or UPDATE is recorded in the report's refusals and the row
// is left as it was; the row updated, or none, is counted there. The table
// and its row are told to the progress.
void AggiornaRigaSingola(QVDB::DatabaseBase& origine, QVDB::DatabaseBase& destinazione,
                         const DescrizioneTabella& tabella,
                         const std::string& messaggioRigaMancante,
                         ResocontoTrasferimenti& resoconto, RelatoreAvanzamento& avanzamento);

}  // namespace QVImport

// The copy pattern every table transfer follows: read the source table
// forward only, add each row to the destination through an editable
// recordset with the fields set by their rules, then restart the table's
// generator at the highest identifier copied.
#pragma once

#include <vector>

#include "import/detail/descrizione_tabella.h"
#include "import/detail/relatore_avanzamento.h"
#include "import/resoconto_trasferimenti.h"
#include "qvdb/database_base.h"

namespace QVImport {

// Copies the tables in order. They share one highest identifier, which
// starts at 0: a table's generator is restarted right after that table, with
// the highest identifier of all the tables copied so far. So two tables that
// draw from one generator are described as the first without a generator
// and the second with it.
//
// A row with a refused value, or that the destination refuses, is left out
// and recorded in the report's refusals; the others are counted there, table
// by table. Any other error leaves with the place where it happened. Each
// table and each row read is told to the progress, which may stop the copy
// before the next row.
void CopiaTabelle(QVDB::DatabaseBase& origine, QVDB::DatabaseBase& destinazione,
                  const std::vector<DescrizioneTabella>& tabelle, ResocontoTrasferimenti& resoconto,
                  RelatoreAvanzamento& avanzamento);

}  // namespace QVImport

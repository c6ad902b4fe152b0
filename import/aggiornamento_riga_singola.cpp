/*
 * Overwrites one row of the destination with the first row of the source table and records in the
 * report whether it was updated. The public function runs the work together with a description of
 * the table concerned, for locating errors, and registers the resulting count. Refused values go
 * to the report's own list of refusals.
 */
#include "import/detail/aggiornamento_riga_singola.h"

#include <memory>
#include <stdexcept>

#include "import/detail/copia_riga.h"
#include "import/detail/regole_varesko.h"
#include "import/detail/righe_lette.h"
#include "import/luogo_errore.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

namespace {

// The rows updated: one, or none when the source has no such row or a value
// of it was refused.
int64_t AggiornaRiga(QVDB::DatabaseBase& origine, QVDB::DatabaseBase& destinazione,
                     const DescrizioneTabella& tabella, const std::string& messaggioRigaMancante,
                     RifiutiRighe& rifiuti, RelatoreAvanzamento& avanzamento) {
    avanzamento.InizioTabella(tabella);
    const std::shared_ptr<QVDB::RecordsetBase> lettore = ApriOrigine(origine, tabella);
    const std::shared_ptr<QVDB::RecordsetBase> scrittore = ApriDestinazione(destinazione, tabella);
    bool aggiornata = false;
    RigheLette righe(tabella, *lettore);
    // Only the first source row is read. Without one the destination is not edited, its missing
    // row raises no error, and the result is 0.
    if (righe.Prossima()) {
        // Editing past the end would write nothing and say nothing.
        if (scrittore->IsEOF()) throw std::runtime_error(messaggioRigaMancante);
        scrittore->Edit();
        IdentificativoMassimo inutilizzato;  // the row's key is not among its fields
        RegoleVaresko regole(destinazione);
        CopiaRiga riga(tabella, righe, *scrittore, rifiuti, regole);
        // The order matters: the row is written only if all its fields could be set.
        aggiornata = riga.ImpostaCampi(inutilizzato) && riga.Scrivi(TipoIstruzione::Aggiornamento);
        // Progress counts the row even when it was refused, unlike the returned count.
        avanzamento.Riga();
    }
    avanzamento.FineTabella();
    lettore->Close();
    scrittore->Close();
    return aggiornata ? 1 : 0;
}

}  // namespace

void AggiornaRigaSingola(QVDB::DatabaseBase& origine, QVDB::DatabaseBase& destinazione,
                         const DescrizioneTabella& tabella,
                         const std::string& messaggioRigaMancante,
                         ResocontoTrasferimenti& resoconto, RelatoreAvanzamento& avanzamento) {
    // The count is registered only after the update has returned, so an exception leaves no entry
    // for the table.
    resoconto.RegistraCopia(
        tabella, EseguiConLuogo([&] { return LuogoTabella(Archivio::Varesko, tabella.tabella); },
                                [&] {
                                    return AggiornaRiga(origine, destinazione, tabella,
                                                        messaggioRigaMancante, resoconto.rifiuti,
                                                        avanzamento);
                                }));
}

}  // namespace QVImport

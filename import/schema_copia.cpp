/*
 * Copies a list of tables from one database to the other, row by row, and records how many rows
 * each one received. CopiaTabelle takes the tables in the given order; for each, a reader and a
 * writer stay open while CopiaRiga fills and writes one new destination row per source row. The
 * highest identifier and the rules object live for the whole list, so they carry over from one
 * table to the next.
 */
#include "import/detail/schema_copia.h"

#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "import/conversione_stringhe.h"
#include "import/detail/copia_riga.h"
#include "import/detail/regole_varesko.h"
#include "import/detail/righe_lette.h"
#include "import/luogo_errore.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

namespace {

using QVDB::RecordsetBase;

// The rows the destination received.
int64_t CopiaRigheTabella(QVDB::DatabaseBase& origine, QVDB::DatabaseBase& destinazione,
                          const DescrizioneTabella& tabella, IdentificativoMassimo& massimo,
                          RifiutiRighe& rifiuti, RegoleVaresko& regole,
                          RelatoreAvanzamento& avanzamento) {
    avanzamento.InizioTabella(tabella);
    const std::shared_ptr<RecordsetBase> lettore = ApriOrigine(origine, tabella);
    const std::shared_ptr<RecordsetBase> scrittore = ApriDestinazione(destinazione, tabella);
    RigheLette righe(tabella, *lettore);
    CopiaRiga riga(tabella, righe, *scrittore, rifiuti, regole);
    int64_t copiate = 0;
    while (righe.Prossima()) {
        scrittore->AddNew();
        // When ImpostaCampi returns false, Scrivi is not called and the loop goes on. With 10 rows
        // read and 2 refused, copiate is 8, but Riga is still called 10 times.
        if (riga.ImpostaCampi(massimo) && riga.Scrivi(TipoIstruzione::Inserimento)) ++copiate;
        avanzamento.Riga();
    }
    avanzamento.FineTabella();
    lettore->Close();
    scrittore->Close();
    return copiate;
}

// The statement text ends with "RESTART WITH "; the value is the highest
// identifier itself, so the generator's next value is one more.
void RiavviaGeneratore(QVDB::DatabaseBase& destinazione, const std::string& istruzione,
                       int32_t identificativoMassimo) {
    wxString testo = wxString::FromAscii(istruzione.c_str());
    testo << wxString::Format("%d", identificativoMassimo);
    destinazione.Execute(ToNarrowString(testo));
}

}  // namespace

void CopiaTabelle(QVDB::DatabaseBase& origine, QVDB::DatabaseBase& destinazione,
                  const std::vector<DescrizioneTabella>& tabelle, ResocontoTrasferimenti& resoconto,
                  RelatoreAvanzamento& avanzamento) {
    IdentificativoMassimo massimo;
    RegoleVaresko regole(destinazione);
    for (const DescrizioneTabella& tabella : tabelle) {
        // The copy reads one archive and writes the other, so its place names neither; the restart
        // below touches only the destination and names Varesko.
        resoconto.RegistraCopia(
            tabella,
            EseguiConLuogo([&] { return LuogoTabella(Archivio::Sconosciuto, tabella.tabella); },
                           [&] {
                               return CopiaRigheTabella(origine, destinazione, tabella, massimo,
                                                        resoconto.rifiuti, regole, avanzamento);
                           }));
        // Runs after the table's rows, because it needs the highest identifier they leave in
        // massimo.
        if (tabella.riavvioGeneratore)
            EseguiConLuogo(
                [&] {
                    return LuogoTabella(Archivio::Varesko, tabella.tabella,
                                        TipoIstruzione::RiavvioGeneratore);
                },
                [&] {
                    RiavviaGeneratore(destinazione, *tabella.riavvioGeneratore, massimo.Valore());
                });
    }
}

}  // namespace QVImport

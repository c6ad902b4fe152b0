// One row of a transfer: the destination's pending row (after AddNew or
// Edit) gets its fields by their rules from the current row read from the
// source, and is written. A value that a rule refuses, or a row that the
// destination refuses for itself alone, is recorded among the refusals and
// the row is left out; any other error leaves with the place where it
// happened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "import/detail/descrizione_tabella.h"
#include "import/detail/regole_campo.h"
#include "import/detail/regole_varesko.h"
#include "import/detail/righe_lette.h"
#include "import/luogo_errore.h"
#include "import/rifiuti_righe.h"
#include "qvdb/database_base.h"
#include "qvdb/errors.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

// The source of a table, read forward only, and the destination's editable
// recordset, both opened on the table's query. A failure names the archive
// and the table.
std::shared_ptr<QVDB::RecordsetBase> ApriOrigine(QVDB::DatabaseBase& origine,
                                                 const DescrizioneTabella& tabella);
std::shared_ptr<QVDB::RecordsetBase> ApriDestinazione(QVDB::DatabaseBase& destinazione,
                                                      const DescrizioneTabella& tabella);

class CopiaRiga {
public:
    // regole is asked only to describe a row Varesko refused.
    CopiaRiga(const DescrizioneTabella& tabella, const RigheLette& righe,
              QVDB::RecordsetBase& scrittore, RifiutiRighe& rifiuti, RegoleVaresko& regole);
    CopiaRiga(const CopiaRiga&) = delete;
    CopiaRiga& operator=(const CopiaRiga&) = delete;

    // Sets the fields in the order of the table's description. A value
    // refused does not stop the others, so that one run tells every refused
    // value of the row; the pending row is then cancelled and the result is
    // false.
    bool ImpostaCampi(IdentificativoMassimo& massimo);

    // Writes the pending row by the writer's Update; false when the
    // destination refused it for this row alone.
    bool Scrivi(TipoIstruzione istruzione);

private:
    // The field of the table's description at that index.
    QVDB::Variant& ValoreDestinazione(std::size_t indice);
    RichiestaCapacitaTesto CapacitaDestinazione(const DescrizioneCampo& campo) const;
    bool SoloDaContare();
    void RifiutaValore(const DescrizioneCampo& campo, const QVDB::Variant& valore,
                       const std::exception& errore);
    void RifiutaRiga(TipoIstruzione istruzione, const CDataErrorException& errore);
    RifiutoRiga Rifiuto(Archivio archivio, TipoIstruzione istruzione, const char* motivo);
    LuogoErrore LuogoRiga(Archivio archivio, TipoIstruzione istruzione);
    wxString ValoreChiave() const;
    wxString NomiRiga() const;
    wxString ValoreLetto(const std::string& colonna) const;

    const DescrizioneTabella& m_tabella;
    const RigheLette& m_righe;
    QVDB::RecordsetBase& m_scrittore;
    RifiutiRighe& m_rifiuti;
    RegoleVaresko& m_regole;
    // Each field's Variant in the destination's row, found at its first
    // write: the writer is only given new rows or edited in place, never
    // moved, so its row's Variants stay where they are.
    std::vector<QVDB::Variant*> m_destinazioni;
    // Each field's CapacitaDestinazione, made once: the requests refer to
    // this object, which is therefore not copied.
    std::vector<RichiestaCapacitaTesto> m_capacita;
};

}  // namespace QVImport

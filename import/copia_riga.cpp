#include "import/detail/copia_riga.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "import/detail/descrizione_valore.h"
#include "import/detail/rifiuti_destinazione.h"
#include "import/detail/spiegazione_rifiuto.h"

namespace QVImport {

namespace {

using QVDB::RecordsetBase;
using QVDB::Variant;

}  // namespace

std::shared_ptr<RecordsetBase> ApriOrigine(QVDB::DatabaseBase& origine,
                                           const DescrizioneTabella& tabella) {
    const std::shared_ptr<RecordsetBase> lettore = origine.CreateRecordset(QVDB::FO_RO);
    EseguiConLuogo([&] { return LuogoTabella(Archivio::Olmero, tabella.tabella); },
                   [&] { lettore->Open(tabella.query, "", ""); });
    return lettore;
}

// The destination recordset only adds or edits rows; opening it gives the
// columns.
std::shared_ptr<RecordsetBase> ApriDestinazione(QVDB::DatabaseBase& destinazione,
                                                const DescrizioneTabella& tabella) {
    const std::shared_ptr<RecordsetBase> scrittore = destinazione.CreateRecordset(QVDB::FO_RW);
    EseguiConLuogo([&] { return LuogoTabella(Archivio::Varesko, tabella.tabella); },
                   [&] { scrittore->Open(tabella.query, tabella.tabella, tabella.chiave); });
    return scrittore;
}

CopiaRiga::CopiaRiga(const DescrizioneTabella& tabella, const RigheLette& righe,
                     RecordsetBase& scrittore, RifiutiRighe& rifiuti, RegoleVaresko& regole)
    : m_tabella(tabella),
      m_righe(righe),
      m_scrittore(scrittore),
      m_rifiuti(rifiuti),
      m_regole(regole),
      m_destinazioni(tabella.campi.size(), nullptr) {
    for (const DescrizioneCampo& campo : tabella.campi)
        m_capacita.push_back(CapacitaDestinazione(campo));
}

// Only what the rule does with the value counts as a refusal of the value:
// not finding or reading a column is an error of the table or the archive.
bool CopiaRiga::ImpostaCampi(IdentificativoMassimo& massimo) {
    bool tuttiImpostati = true;
    for (std::size_t indice = 0; indice < m_tabella.campi.size(); ++indice) {
        const DescrizioneCampo& campo = m_tabella.campi[indice];
        const Variant& valore = m_righe.Campo(indice);
        Variant& daImpostare = ValoreDestinazione(indice);
        try {
            ApplicaRegolaCampo(campo, valore, daImpostare, massimo, m_capacita[indice]);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& errore) {
            RifiutaValore(campo, valore, errore);
            tuttiImpostati = false;
        }
    }
    if (!tuttiImpostati) m_scrittore.CancelUpdate();
    return tuttiImpostati;
}

// The engine undoes a refused statement by itself and the transaction goes
// on; the writer is left with no pending row, ready for the next.
bool CopiaRiga::Scrivi(TipoIstruzione istruzione) {
    try {
        m_scrittore.Update();
        return true;
    } catch (const CDataErrorException& errore) {
        if (!errore.RefusesRow())
            throw CImportazioneException(errore, LuogoRiga(Archivio::Varesko, istruzione));
        RifiutaRiga(istruzione, errore);
        return false;
    } catch (const std::exception& errore) {
        throw CImportazioneException(errore, LuogoRiga(Archivio::Varesko, istruzione));
    }
}

// Looked up at the field's first write: a lookup that fails, fails on the
// row where it did when every write looked the column up.
Variant& CopiaRiga::ValoreDestinazione(std::size_t indice) {
    Variant*& destinazione = m_destinazioni[indice];
    if (destinazione) return *destinazione;
    const std::string& colonna = m_tabella.campi[indice].nome;
    destinazione = &EseguiConLuogo(
        [&] { return LuogoColonna(Archivio::Varesko, m_tabella.tabella, colonna); },
        [&]() -> Variant& { return m_scrittore.FieldAt(m_scrittore.ColumnIndex(colonna)); });
    return *destinazione;
}

// Asked only for a text that is not UTF-8, whose converted form must fit.
RichiestaCapacitaTesto CopiaRiga::CapacitaDestinazione(const DescrizioneCampo& campo) const {
    return [this, &campo] { return m_scrittore.ColumnTextCapacity(campo.nome); };
}

// A refusal past those the list keeps is only counted: describing it, and
// searching the column Varesko refused, would be work thrown away.
bool CopiaRiga::SoloDaContare() {
    if (m_rifiuti.ConservaAncora()) return false;
    m_rifiuti.Conta(m_tabella.tabella, m_tabella.titolo);
    return true;
}

void CopiaRiga::RifiutaValore(const DescrizioneCampo& campo, const Variant& valore,
                              const std::exception& errore) {
    if (SoloDaContare()) return;
    // Described before the key is read, which takes the source's value buffer.
    wxString letto = DescriviValore(valore);
    Spiegazione spiegazione = SpiegaRifiutoRegola(campo, valore);
    RifiutoRiga rifiuto = Rifiuto(Archivio::Olmero, TipoIstruzione::Sconosciuta, errore.what());
    rifiuto.colonna = campo.nome;
    rifiuto.valore = std::move(letto);
    rifiuto.spiegazione = std::move(spiegazione.frase);
    rifiuto.genere = std::move(spiegazione.motivo);
    m_rifiuti.Aggiungi(std::move(rifiuto));
}

// The values written are made again from the source by the rules, which
// took them before: a refused UPDATE has given the writer's row its old
// values back.
void CopiaRiga::RifiutaRiga(TipoIstruzione istruzione, const CDataErrorException& errore) {
    if (SoloDaContare()) return;
    RifiutoRiga rifiuto = Rifiuto(Archivio::Varesko, istruzione, errore.what());
    const auto valoreScritto = [&](const DescrizioneCampo& campo) {
        Variant scritto;
        IdentificativoMassimo inutilizzato;
        ApplicaRegolaCampo(campo, m_righe.Campo(campo), scritto, inutilizzato,
                           CapacitaDestinazione(campo));
        return scritto;
    };
    const RigaRifiutata riga{m_tabella.tabella,
                             [this](const std::string& colonna) { return ValoreLetto(colonna); }};
    const DescrizioneCampo* campo = CampoRifiutato(errore, m_scrittore, m_tabella, valoreScritto);
    Spiegazione spiegazione;
    if (!campo) {
        rifiuto.colonna = ColonnaDelMotore(errore);
        if (!rifiuto.colonna.empty()) rifiuto.valore = ValoreLetto(rifiuto.colonna);
        spiegazione = SpiegaRifiutoVaresko(errore, riga, rifiuto.colonna, nullptr, m_regole);
    } else {
        rifiuto.colonna = campo->nome;
        // A constant was never read: the value written is the one refused.
        rifiuto.valore = DescriviValore(
            campo->regola == RegolaCampo::Costante ? valoreScritto(*campo) : m_righe.Campo(*campo));
        ValoreRifiutato valore{valoreScritto(*campo), m_scrittore.ColumnTextCapacity(campo->nome),
                               std::nullopt};
        if (errore.Kind() == ErrorKind::CharacterNotInSet)
            valore.carattere = CarattereRifiutato(m_scrittore, campo->nome, valore.scritto);
        spiegazione = SpiegaRifiutoVaresko(errore, riga, campo->nome, &valore, m_regole);
    }
    rifiuto.spiegazione = std::move(spiegazione.frase);
    rifiuto.genere = std::move(spiegazione.motivo);
    m_rifiuti.Aggiungi(std::move(rifiuto));
}

RifiutoRiga CopiaRiga::Rifiuto(Archivio archivio, TipoIstruzione istruzione, const char* motivo) {
    RifiutoRiga rifiuto;
    rifiuto.tabella = m_tabella.tabella;
    rifiuto.titolo = m_tabella.titolo;
    rifiuto.archivio = archivio;
    rifiuto.istruzione = istruzione;
    rifiuto.colonnaChiave = m_tabella.chiave;
    rifiuto.valoreChiave = ValoreChiave();
    rifiuto.nomiRiga = NomiRiga();
    rifiuto.posizione = m_righe.Posizione();
    rifiuto.motivo = motivo;
    return rifiuto;
}

LuogoErrore CopiaRiga::LuogoRiga(Archivio archivio, TipoIstruzione istruzione) {
    LuogoErrore luogo = LuogoTabella(archivio, m_tabella.tabella, istruzione);
    luogo.colonnaChiave = m_tabella.chiave;
    luogo.valoreChiave = ValoreChiave();
    return luogo;
}

// The key of the source's current row, described; "?" when the source has
// no such column.
wxString CopiaRiga::ValoreChiave() const {
    const Variant* chiave = m_righe.Colonna(m_tabella.chiave);
    return chiave ? DescriviValore(*chiave) : wxString("?");
}

// "RAGIONE_SOCIALE1 'Rossi S.r.l.', NOME_ABITUALE 'Rossi'": the columns a
// user finds the row by, those that hold something.
wxString CopiaRiga::NomiRiga() const {
    wxString nomi;
    for (const std::string& colonna : m_tabella.nomiRiga) {
        const wxString letto = ValoreLetto(colonna);
        if (letto.empty() || letto == "NULL" || letto == "''") continue;
        if (!nomi.empty()) nomi << ", ";
        nomi << colonna << " " << letto;
    }
    return nomi;
}

// Olmero's value of a column the transfer reads, described, as the key's
// is; empty for a column it does not read.
wxString CopiaRiga::ValoreLetto(const std::string& colonna) const {
    if (colonna == m_tabella.chiave) return ValoreChiave();
    const Variant* letto = m_righe.Colonna(colonna);
    return letto ? DescriviValore(*letto) : wxString();
}

}  // namespace QVImport

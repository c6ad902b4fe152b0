#include "import/import_run.h"

#include <string>
#include <utility>

#include "import/generator_values.h"
#include "import/local_database_name.h"
#include "import/narrow_string.h"
#include "import/transfers.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

const wxString MessaggioArchiviNonVuoti =
    wxS("Impossibile procedere con l'importazione: gli archivi di Varesko non sono vuoti.");
const wxString MessaggioImportazioneTerminata =
    wxS("L'importazione dati e' terminata con successo");

namespace {

using Trasferimento = void (*)(DatabaseBase& source, DatabaseBase& destination);

// Reference tables first, then what refers to them.
const Trasferimento Trasferimenti[] = {
    ImportaTabIva,
    ImportaTabCondPag,
    ImportaTabProduttori,
    ImportaTabVettori,
    ImportaCliFor,
    ImportaMagazzino,
    ImportaMagBarcode,
    ImportaDistinteMagazzino,
    ImportaGiornaleMagazzino,
    ImportaLinkMagazzinoFornitori,
    ImportaStampePersonalizzate,
    ImportaDatiDitta,
};

// The rows a new Varesko comes with. The header models lose their VAT rate
// first, as they refer to the rates deleted next.
const char* const PuliziaDestinazione[] = {
    "UPDATE MODELLI_TESTATA SET ID_TAB_IVA = NULL",
    "DELETE FROM TAB_IVA",
    "DELETE FROM TAB_COND_PAG",
    "DELETE FROM TAB_PRODUTTORI",
    "DELETE FROM TAB_VETTORI",
    "DELETE FROM STAMPA_PERSONALIZZATA",
    "DELETE FROM STAMPA_PERSONALIZZATA2",
};

bool TabellaVuota(DatabaseBase& database, const std::string& query) {
    const std::shared_ptr<QVDB::RecordsetBase> recordset = database.CreateRecordset(QVDB::FO_RO);
    recordset->Open(query, "", "");
    const bool vuota = recordset->IsEmpty();
    recordset->Close();
    return vuota;
}

}  // namespace

EsecuzioneImportazione::EsecuzioneImportazione(Connessione& dbOlmero, Connessione& dbVaresko,
                                               ImpostazioniImportazione impostazioni)
    : m_dbOlmero(dbOlmero), m_dbVaresko(dbVaresko), m_impostazioni(std::move(impostazioni)) {}

EsitoImportazione EsecuzioneImportazione::Esegui(const wxString& percorsoOlmero,
                                                 const wxString& percorsoVaresko) {
    UseUtf8FileNames();
    ApriConnessione(m_dbOlmero, percorsoOlmero);
    ApriConnessione(m_dbVaresko, percorsoVaresko);
    const std::vector<ValoreGeneratore> generatori = LeggiGeneratori(*m_dbVaresko);
    if (!PreparaArchiviDestinazione()) {
        // Disconnecting rolls back both transactions; nothing was written.
        m_dbOlmero->Disconnect();
        m_dbVaresko->Disconnect();
        return EsitoImportazione::Rifiutata;
    }
    for (const Trasferimento trasferimento : Trasferimenti)
        trasferimento(*m_dbOlmero, *m_dbVaresko);
    // The source was only read; it is committed all the same, first.
    m_dbOlmero->Commit();
    CommitDestinazione(*m_dbVaresko, generatori);
    m_dbOlmero->Disconnect();
    m_dbVaresko->Disconnect();
    return EsitoImportazione::Completata;
}

void EsecuzioneImportazione::ApriConnessione(Connessione& slot, const wxString& percorso) {
    // Once attached, the engine keeps the file open whatever becomes of the name.
    const NomeLocaleArchivio archivio(ToNarrowFilePath(percorso));
    slot = QVDB::CreateFirebirdDatabase("", archivio.Nome(), m_impostazioni.DatabaseUser,
                                        m_impostazioni.DatabasePassword, "");
    slot->Connect();
    slot->BeginTransaction();
}

// True when the destination holds no customer, supplier or item and has been
// cleaned; false, with nothing executed, otherwise.
bool EsecuzioneImportazione::PreparaArchiviDestinazione() {
    if (!TabellaVuota(*m_dbVaresko, "SELECT * FROM CLI_FOR") ||
        !TabellaVuota(*m_dbVaresko, "SELECT * FROM MAGAZZINO"))
        return false;
    for (const char* const statement : PuliziaDestinazione) m_dbVaresko->Execute(statement);
    return true;
}

}  // namespace QVImport

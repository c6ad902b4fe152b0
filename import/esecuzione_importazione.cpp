#include "import/esecuzione_importazione.h"

#include <string>
#include <utility>

#include "import/conversione_stringhe.h"
#include "import/detail/nome_locale_archivio.h"
#include "import/detail/trasferimenti.h"
#include "import/detail/valori_generatori.h"
#include "import/rifiuti_righe.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

const wxString MessaggioArchiviNonVuoti =
    wxS("Impossibile procedere con l'importazione: gli archivi di Varesko non sono vuoti.");
const wxString MessaggioImportazioneTerminata =
    wxS("L'importazione dati e' terminata con successo");

wxString MessaggioImportazioneCompletata(const std::vector<CopiedRows>& righeCopiate) {
    return MessaggioImportazioneTerminata + "\n\nRighe copiate negli archivi di Varesko:\n" +
           DescribeCopiedRows(righeCopiate);
}

namespace {

using Trasferimento = void (*)(DatabaseBase& source, DatabaseBase& destination,
                               TransferReport& report);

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

struct Pulizia {
    const char* tabella;
    const char* istruzione;
};

// Texts travel in UTF-8 whatever the character sets the columns declare: the
// engine converts them from and to each column's set, and passes a column of
// set NONE, which holds UTF-8, unchanged both ways.
const char* const CharacterSetConnessione = "UTF8";

// The rows a new Varesko comes with. The header models lose their VAT rate
// first, as they refer to the rates deleted next.
const Pulizia PuliziaDestinazione[] = {
    {"MODELLI_TESTATA", "UPDATE MODELLI_TESTATA SET ID_TAB_IVA = NULL"},
    {"TAB_IVA", "DELETE FROM TAB_IVA"},
    {"TAB_COND_PAG", "DELETE FROM TAB_COND_PAG"},
    {"TAB_PRODUTTORI", "DELETE FROM TAB_PRODUTTORI"},
    {"TAB_VETTORI", "DELETE FROM TAB_VETTORI"},
    {"STAMPA_PERSONALIZZATA", "DELETE FROM STAMPA_PERSONALIZZATA"},
    {"STAMPA_PERSONALIZZATA2", "DELETE FROM STAMPA_PERSONALIZZATA2"},
};

bool TabellaVuota(DatabaseBase& database, const std::string& tabella) {
    return WithLocation([&] { return TableLocation(Archive::Varesko, tabella); },
                        [&] {
                            const std::shared_ptr<QVDB::RecordsetBase> recordset =
                                database.CreateRecordset(QVDB::FO_RO);
                            recordset->Open("SELECT * FROM " + tabella, "", "");
                            const bool vuota = recordset->IsEmpty();
                            recordset->Close();
                            return vuota;
                        });
}

template <typename Commit>
void Conferma(Archive archivio, Commit&& commit) {
    WithLocation([&] { return TableLocation(archivio, "", StatementKind::Commit); }, commit);
}

}  // namespace

EsecuzioneImportazione::EsecuzioneImportazione(Connessione& dbOlmero, Connessione& dbVaresko,
                                               ImpostazioniImportazione impostazioni)
    : m_dbOlmero(dbOlmero), m_dbVaresko(dbVaresko), m_impostazioni(std::move(impostazioni)) {}

EsitoImportazione EsecuzioneImportazione::Esegui(const wxString& percorsoOlmero,
                                                 const wxString& percorsoVaresko) {
    UseUtf8FileNames();
    ApriConnessione(m_dbOlmero, percorsoOlmero, Archive::Olmero);
    ApriConnessione(m_dbVaresko, percorsoVaresko, Archive::Varesko);
    const std::vector<ValoreGeneratore> generatori = LeggiGeneratori(*m_dbVaresko);
    if (!PreparaArchiviDestinazione()) {
        // Disconnecting rolls back both transactions; nothing was written.
        m_dbOlmero->Disconnect();
        m_dbVaresko->Disconnect();
        return EsitoImportazione::Rifiutata;
    }
    TransferReport resoconto;
    for (const Trasferimento trasferimento : Trasferimenti)
        trasferimento(*m_dbOlmero, *m_dbVaresko, resoconto);
    // Refused rows end the run like any other error, nothing committed, but
    // only once every table has told its own.
    if (!resoconto.refusals.Empty()) throw RowRefusalsError(std::move(resoconto.refusals));
    // The source was only read; it is committed all the same, first.
    Conferma(Archive::Olmero, [&] { m_dbOlmero->Commit(); });
    Conferma(Archive::Varesko, [&] { CommitDestinazione(*m_dbVaresko, generatori); });
    m_dbOlmero->Disconnect();
    m_dbVaresko->Disconnect();
    m_righeCopiate = std::move(resoconto.copied);
    return EsitoImportazione::Completata;
}

void EsecuzioneImportazione::ApriConnessione(Connessione& slot, const wxString& percorso,
                                             Archive archivio) {
    WithLocation([&] { return TableLocation(archivio, ""); },
                 [&] {
                     // Once attached, the engine keeps the file open whatever
                     // becomes of the name.
                     const NomeLocaleArchivio nomeLocale(ToNarrowFilePath(percorso));
                     slot = QVDB::CreateFirebirdDatabase(
                         "", nomeLocale.Nome(), m_impostazioni.DatabaseUser,
                         m_impostazioni.DatabasePassword, CharacterSetConnessione);
                     slot->Connect();
                     slot->BeginTransaction();
                 });
}

// True when the destination holds no customer, supplier or item and has been
// cleaned; false, with nothing executed, otherwise.
bool EsecuzioneImportazione::PreparaArchiviDestinazione() {
    if (!TabellaVuota(*m_dbVaresko, "CLI_FOR") || !TabellaVuota(*m_dbVaresko, "MAGAZZINO"))
        return false;
    for (const Pulizia& pulizia : PuliziaDestinazione)
        WithLocation(
            [&] {
                return TableLocation(Archive::Varesko, pulizia.tabella, StatementKind::CleanUp);
            },
            [&] { m_dbVaresko->Execute(pulizia.istruzione); });
    return true;
}

}  // namespace QVImport

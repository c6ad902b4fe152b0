#include "import/esecuzione_importazione.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "import/conversione_stringhe.h"
#include "import/detail/conteggio_righe.h"
#include "import/detail/esecuzione_trasferimenti.h"
#include "import/detail/nome_locale_archivio.h"
#include "import/detail/relatore_avanzamento.h"
#include "import/detail/segnali_rinviati.h"
#include "import/detail/trasferimenti.h"
#include "import/detail/valori_generatori.h"
#include "import/rifiuti_righe.h"
#include "qvdb/recordset_base.h"

namespace QVImport {

const wxString MessaggioArchiviNonVuoti =
    wxS("Impossibile procedere con l'importazione: gli archivi di Varesko non sono vuoti.");
const wxString MessaggioImportazioneTerminata =
    wxS("L'importazione dati e' terminata con successo");
const wxString MessaggioImportazioneInterrotta = wxString::FromUTF8(
    "L'importazione è stata interrotta: gli archivi di Olmero e di Varesko non sono stati "
    "modificati.");

wxString MessaggioImportazioneCompletata(const std::vector<TabellaCopiata>& righeCopiate) {
    return MessaggioImportazioneTerminata + "\n\nRighe copiate negli archivi di Varesko:\n" +
           DescriviRigheCopiate(righeCopiate);
}

namespace {

using Trasferimento = void (*)(OperazioniTrasferimento& operazioni);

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
const char* const SetCaratteriConnessione = "UTF8";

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

void EseguiTrasferimenti(OperazioniTrasferimento& operazioni) {
    for (const Trasferimento trasferimento : Trasferimenti) trasferimento(operazioni);
}

bool TabellaVuota(QVDB::DatabaseBase& database, const std::string& tabella) {
    return EseguiConLuogo([&] { return LuogoTabella(Archivio::Varesko, tabella); },
                          [&] {
                              const std::shared_ptr<QVDB::RecordsetBase> recordset =
                                  database.CreateRecordset(QVDB::FO_RO);
                              recordset->Open("SELECT * FROM " + tabella, "", "");
                              const bool vuota = recordset->IsEmpty();
                              recordset->Close();
                              return vuota;
                          });
}

template <typename Azione>
void Conferma(Archivio archivio, Azione&& conferma) {
    EseguiConLuogo([&] { return LuogoTabella(archivio, "", TipoIstruzione::Conferma); }, conferma);
}

}  // namespace

EsecuzioneImportazione::EsecuzioneImportazione(Connessione& dbOlmero, Connessione& dbVaresko,
                                               ImpostazioniImportazione impostazioni)
    : m_dbOlmero(dbOlmero), m_dbVaresko(dbVaresko), m_impostazioni(std::move(impostazioni)) {}

EsitoImportazione EsecuzioneImportazione::Esegui(const wxString& percorsoOlmero,
                                                 const wxString& percorsoVaresko,
                                                 AvanzamentoImportazione& avanzamento) {
    RelatoreAvanzamento relatore(avanzamento);
    try {
        return EseguiFasi(percorsoOlmero, percorsoVaresko, relatore);
    } catch (const ImportazioneInterrotta&) {
        Annulla();
        return EsitoImportazione::Interrotta;
    } catch (CImportazioneException& errore) {
        NominaIlPercorsoDellUtente(errore);
        throw;
    }
}

// An error about an archive names its file by the user's path.
void EsecuzioneImportazione::NominaIlPercorsoDellUtente(CImportazioneException& errore) {
    const Archivio archivio = errore.Luogo().archivio;
    if (archivio == Archivio::Sconosciuto) return;
    const FileArchivio& file = FileDi(archivio);
    errore.NominaFileArchivio(file.nomeNelMotore, file.percorso);
}

EsitoImportazione EsecuzioneImportazione::EseguiFasi(const wxString& percorsoOlmero,
                                                     const wxString& percorsoVaresko,
                                                     RelatoreAvanzamento& avanzamento) {
    UsaNomiFileUtf8();
    avanzamento.Fase(FaseImportazione::Apertura);
    ApriConnessione(m_dbOlmero, percorsoOlmero, Archivio::Olmero);
    ApriConnessione(m_dbVaresko, percorsoVaresko, Archivio::Varesko);
    const std::vector<ValoreGeneratore> generatori = LeggiGeneratori(*m_dbVaresko);
    if (!PreparaArchiviDestinazione(avanzamento)) {
        // Disconnecting rolls back both transactions; nothing was written.
        m_dbOlmero->Disconnect();
        m_dbVaresko->Disconnect();
        return EsitoImportazione::Rifiutata;
    }
    avanzamento.Fase(FaseImportazione::Conteggio);
    ConteggioRighe conteggio(*m_dbOlmero, avanzamento);
    EseguiTrasferimenti(conteggio);
    avanzamento.ImpostaTotali(conteggio.Totali());
    ResocontoTrasferimenti resoconto;
    EsecuzioneTrasferimenti copia(*m_dbOlmero, *m_dbVaresko, resoconto, avanzamento);
    EseguiTrasferimenti(copia);
    // Refused rows end the run like any other error, nothing committed, but
    // only once every table has told its own.
    if (!resoconto.rifiuti.Vuoto()) throw CRifiutiRigheException(std::move(resoconto.rifiuti));
    avanzamento.Fase(FaseImportazione::Conferma);
    // The source was only read; it is committed all the same, first.
    Conferma(Archivio::Olmero, [&] { m_dbOlmero->Commit(); });
    {
        const SegnaliRinviati finoAllaFineDellaConferma;
        Conferma(Archivio::Varesko, [&] { CommitDestinazione(*m_dbVaresko, generatori); });
    }
    m_dbOlmero->Disconnect();
    m_dbVaresko->Disconnect();
    m_righeCopiate = std::move(resoconto.copiate);
    return EsitoImportazione::Completata;
}

EsecuzioneImportazione::FileArchivio& EsecuzioneImportazione::FileDi(Archivio archivio) {
    return archivio == Archivio::Olmero ? m_fileOlmero : m_fileVaresko;
}

void EsecuzioneImportazione::ApriConnessione(Connessione& connessione, const wxString& percorso,
                                             Archivio archivio) {
    EseguiConLuogo([&] { return LuogoTabella(archivio, ""); },
                   [&] {
                       // Once attached, the engine keeps the file open whatever
                       // becomes of the name.
                       FileArchivio& file = FileDi(archivio);
                       file.percorso = PercorsoFileUtf8(percorso);
                       const NomeLocaleArchivio nomeLocale(file.percorso);
                       file.nomeNelMotore = nomeLocale.Nome();
                       connessione = QVDB::CreateFirebirdDatabase(
                           "", nomeLocale.Nome(), m_impostazioni.DatabaseUser,
                           m_impostazioni.DatabasePassword, SetCaratteriConnessione);
                       connessione->Connect();
                       connessione->BeginTransaction();
                   });
}

// True when the destination holds no customer, supplier or item and has been
// cleaned; false, with nothing executed, otherwise.
bool EsecuzioneImportazione::PreparaArchiviDestinazione(RelatoreAvanzamento& avanzamento) {
    if (!TabellaVuota(*m_dbVaresko, "CLI_FOR") || !TabellaVuota(*m_dbVaresko, "MAGAZZINO"))
        return false;
    avanzamento.Fase(FaseImportazione::Pulizia);
    for (const Pulizia& pulizia : PuliziaDestinazione)
        EseguiConLuogo(
            [&] {
                return LuogoTabella(Archivio::Varesko, pulizia.tabella,
                                    TipoIstruzione::PuliziaIniziale);
            },
            [&] { m_dbVaresko->Execute(pulizia.istruzione); });
    return true;
}

// Nothing of the run is kept: the generator restarts, too, take effect only
// when their transaction commits. A connection of an earlier attempt, or one
// the run did not get to open, is not connected.
void EsecuzioneImportazione::Annulla() {
    for (Connessione* connessione : {&m_dbOlmero, &m_dbVaresko}) {
        if (!*connessione || !(*connessione)->IsConnected()) continue;
        (*connessione)->Rollback();
        (*connessione)->Disconnect();
    }
}

}  // namespace QVImport

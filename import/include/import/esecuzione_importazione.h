// The import run: opens both archives, refuses a destination that already
// holds customers, suppliers or items, empties the tables a new Varesko comes
// with, runs the twelve transfers, commits and disconnects.
//
// The run shows no window: it tells its progress to the watcher it is
// given, which may ask it to stop (avanzamento_importazione.h), and returns
// its outcome; the caller tells the user with the texts below. It has no
// handler of its own: an exception leaves it with both transactions open and
// nothing committed. The exceptions carry the place where they happened
// (CImportazioneException); a run in which values or rows were refused goes
// through every table and then ends with CRifiutiRigheException, which lists
// them all. Only a failed commit of the destination is answered first: the
// run rolls it back and puts the destination's generators back
// (valori_generatori.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "import/avanzamento_importazione.h"
#include "import/impostazioni_importazione.h"
#include "import/luogo_errore.h"
#include "import/resoconto_trasferimenti.h"
#include "qvdb/database_firebird.h"

namespace QVImport {

enum class EsitoImportazione {
    Completata,  // committed and disconnected
    Rifiutata,   // the destination is not empty: nothing written, both disconnected
    Interrotta,  // stopped at the watcher's request: both rolled back and disconnected
};

// "Impossibile procedere con l'importazione: gli archivi di Varesko non sono vuoti."
extern const wxString MessaggioArchiviNonVuoti;
// "L'importazione dati e' terminata con successo"
extern const wxString MessaggioImportazioneTerminata;
// That the import was stopped and neither archive changed.
extern const wxString MessaggioImportazioneInterrotta;

// The message of a completed run: MessaggioImportazioneTerminata, then the
// rows copied into each table.
wxString MessaggioImportazioneCompletata(const std::vector<TabellaCopiata>& righeCopiate);

using Connessione = std::shared_ptr<QVDB::DatabaseFirebird>;

class RelatoreAvanzamento;

class EsecuzioneImportazione {
public:
    // The run keeps its two connections in slots that the caller owns (the
    // import dialog's members), so they live as long as the caller wants:
    // every run stores new connections there, releasing those of an earlier
    // attempt, and leaves them there when it ends, by any of its ways.
    EsecuzioneImportazione(Connessione& dbOlmero, Connessione& dbVaresko,
                           ImpostazioniImportazione impostazioni);

    // The run on the two database files, source first, telling its progress.
    EsitoImportazione Esegui(const wxString& percorsoOlmero, const wxString& percorsoVaresko,
                             AvanzamentoImportazione& avanzamento);

    // After a completed run: the rows each destination table received.
    const std::vector<TabellaCopiata>& RigheCopiate() const { return m_righeCopiate; }

private:
    EsitoImportazione EseguiFasi(const wxString& percorsoOlmero, const wxString& percorsoVaresko,
                                 RelatoreAvanzamento& avanzamento);
    void ApriConnessione(Connessione& connessione, const wxString& percorso, Archivio archivio);
    bool PreparaArchiviDestinazione(RelatoreAvanzamento& avanzamento);
    void Annulla();

    // The file of an archive: the name the engine opened it by, the path the
    // user gave (UTF-8).
    struct FileArchivio {
        std::string nomeNelMotore;
        std::string percorso;
    };
    FileArchivio& FileDi(Archivio archivio);
    void NominaIlPercorsoDellUtente(CImportazioneException& errore);

    Connessione& m_dbOlmero;
    Connessione& m_dbVaresko;
    ImpostazioniImportazione m_impostazioni;
    std::vector<TabellaCopiata> m_righeCopiate;
    FileArchivio m_fileOlmero;
    FileArchivio m_fileVaresko;
};

}  // namespace QVImport

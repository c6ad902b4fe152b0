#include "ui/detail/spiegazione_errore.h"

#include <exception>
#include <optional>
#include <string>

#include "import/impostazioni_importazione.h"
#include "import/luogo_errore.h"
#include "qvdb/errors.h"

namespace {

using QVImport::LuogoErrore;

// "archivio di Olmero", or "archivio" when the error names none.
wxString ArchivioDi(const LuogoErrore& luogo) {
    const wxString nome = QVImport::NomeArchivio(luogo.archivio);
    return nome.empty() ? wxString(wxS("archivio")) : wxS("archivio di ") + nome;
}

// The product to close, or "il programma" when the error names no archive.
wxString ProdottoDi(const LuogoErrore& luogo) {
    const wxString nome = QVImport::NomeArchivio(luogo.archivio);
    return nome.empty() ? wxString(wxS("il programma")) : nome;
}

wxString CosaManca(ErrorKind genere, const LuogoErrore& luogo) {
    if (!luogo.colonna.empty())
        return wxS("la colonna ") + luogo.colonna + wxS(" della tabella ") + luogo.tabella;
    if (genere == ErrorKind::MissingGenerator)
        return wxS("il generatore che numera la tabella ") + luogo.tabella;
    if (genere == ErrorKind::MissingColumn)
        return wxS("una colonna della tabella ") + luogo.tabella;
    return wxS("la tabella ") + luogo.tabella;
}

// "SELECT sulla tabella CLI_FOR": the access the engine refused.
wxString AccessoNegato(const ErrorDetails& dettagli) {
    wxString testo = wxString::FromUTF8(dettagli.access);
    if (dettagli.objectType == "TABLE")
        testo << wxS(" sulla tabella ") << wxString::FromUTF8(dettagli.object);
    else if (!dettagli.object.empty())
        testo << wxS(" su ") << wxString::FromUTF8(dettagli.object);
    return testo;
}

wxString Paragrafo(const CDataErrorException& errore, const LuogoErrore& luogo,
                   const std::string& utente) {
    const wxString archivio = wxS("L'") + ArchivioDi(luogo);
    const ErrorKind genere = errore.Kind();
    switch (genere) {
        case ErrorKind::ArchiveInUse:
            return archivio + wxS(" è aperto in un altro programma: chiudere ") +
                   ProdottoDi(luogo) +
                   wxS(" (e ogni altro programma che lo usa) e ripetere l'importazione.");
        case ErrorKind::Unavailable:
            return archivio +
                   wxS(" non è raggiungibile: Firebird non ha trovato un motore che lo apra. "
                       "Se la cartella degli archivi è in rete, anche attraverso una lettera di "
                       "unità collegata alla rete, Firebird non la apre: eseguire questo "
                       "programma sul computer che contiene gli archivi, oppure copiare gli "
                       "archivi su un disco di questo computer. Altrimenti su questo computer "
                       "non è in funzione il motore di Firebird che apre gli archivi: verificare "
                       "che Varesko apra i propri archivi e ripetere l'importazione.");
        case ErrorKind::Damaged:
            return archivio +
                   wxS(" è danneggiato: l'importazione si è fermata e non ha scritto nulla. "
                       "Prima di ripetere l'importazione l'archivio va riparato o ripristinato "
                       "da una copia di sicurezza.");
        case ErrorKind::MissingTable:
        case ErrorKind::MissingColumn:
        case ErrorKind::MissingGenerator:
            return archivio + wxS(" è di una versione che questo programma non conosce: manca ") +
                   CosaManca(genere, luogo) +
                   wxS(". Non è stato scritto nulla; occorre una versione di questo programma "
                       "adatta agli archivi di Olmero e di Varesko in uso.");
        case ErrorKind::LibraryUnavailable:
#ifdef _WIN32
            return wxS(
                "Non è stato possibile caricare la libreria di Firebird che serve ad aprire "
                "gli archivi: il programma va eseguito dalla cartella di Varesko, dove si "
                "trova la libreria, oppure Firebird va installato su questo computer.");
#else
            // Here the library is looked for only where the system's loader looks.
            return wxS(
                "Non è stato possibile caricare la libreria di Firebird che serve ad aprire "
                "gli archivi: va installato il pacchetto della libreria client di Firebird "
                "(libfbclient2 su Debian e Ubuntu), oppure la cartella che contiene "
                "libfbclient.so.2 va aggiunta al percorso in cui il sistema cerca le librerie "
                "(LD_LIBRARY_PATH).");
#endif
        case ErrorKind::LibraryOfOtherWordSize:
            return wxS(
                "La libreria di Firebird trovata (fbclient.dll) è a 64 bit, mentre questo "
                "programma è a 32 bit, come Olmero e Varesko, e può usare soltanto una libreria "
                "a 32 bit. Il programma la cerca prima di tutto nella propria cartella, accanto "
                "a Varesko.exe: lì deve trovarsi la fbclient.dll a 32 bit dell'installazione di "
                "Varesko. La descrizione che segue dice dove è stata trovata quella a 64 bit.");
        case ErrorKind::LoginRefused:
            return archivio +
                   wxS(" non accetta l'utente o la password dell'importazione: indicare quelli "
                       "giusti nelle variabili d'ambiente ISC_USER e ISC_PASSWORD e ripetere "
                       "l'importazione.");
        case ErrorKind::OtherOnDiskVersion:
            return archivio +
                   wxS(" è stato scritto da una versione di Firebird che questo programma non sa "
                       "aprire: occorre una versione del programma adatta a quella di Firebird "
                       "in uso con ") +
                   ProdottoDi(luogo) + wxS(".");
        case ErrorKind::DiskFull:
            return wxS("Il disco su cui si trova l'") + ArchivioDi(luogo) +
                   wxS(" è pieno: liberare spazio e ripetere l'importazione.");
        case ErrorKind::ReadOnlyFile:
            return wxS("Il file dell'") + ArchivioDi(luogo) +
                   wxS(" non può essere scritto (è di sola lettura, o l'utente del computer non "
                       "ha il permesso di modificarlo): renderlo modificabile e ripetere "
                       "l'importazione.");
        case ErrorKind::NoRights:
            return wxS("L'utente ") + wxString::FromUTF8(utente) +
                   wxS(" non ha i permessi sulle tabelle dell'") + ArchivioDi(luogo) +
                   wxS(" (negato: ") + AccessoNegato(errore.Details()) +
                   wxS("): l'archivio appartiene a un altro utente di Firebird. Indicare nelle "
                       "variabili d'ambiente ISC_USER e ISC_PASSWORD l'utente che ha creato "
                       "l'archivio, o uno a cui ha dato i permessi, e ripetere l'importazione.");
        case ErrorKind::NotAnArchive:
            return wxS("Il file dell'") + ArchivioDi(luogo) +
                   wxS(" non è un archivio di Firebird, o ne è solo una parte: controllare che "
                       "la cartella indicata sia quella degli archivi di ") +
                   ProdottoDi(luogo) +
                   wxS(" e che il file sia l'archivio stesso (non una copia incompleta o un "
                       "altro file con lo stesso nome), poi ripetere l'importazione. Se il file "
                       "è proprio l'archivio, va ripristinato da una copia di sicurezza.");
        case ErrorKind::EmptyFile:
            return wxS("Il file dell'") + ArchivioDi(luogo) +
                   wxS(" è vuoto (0 byte): non contiene alcun archivio. Controllare la cartella "
                       "indicata e ripristinare il file da una copia di sicurezza prima di "
                       "ripetere l'importazione.");
        case ErrorKind::DiskWriteError:
            return wxS("Il disco su cui si trova l'") + ArchivioDi(luogo) +
                   wxS(" non è riuscito a scrivere il file (errore di scrittura del disco): il "
                       "disco potrebbe essere guasto. Nulla è stato confermato: far controllare "
                       "il disco, copiare gli archivi su un disco sano e ripetere "
                       "l'importazione.");
        default:
            break;
    }
    return wxString();
}

// The database layer's error inside an error of the run, or the error
// itself, with the place the run added to it.
struct ErroreConLuogo {
    std::optional<CDataErrorException> dati;
    LuogoErrore luogo;
};

ErroreConLuogo Scomponi(const std::exception& errore) {
    ErroreConLuogo scomposto;
    if (const auto* dati = dynamic_cast<const CDataErrorException*>(&errore))
        scomposto.dati = *dati;
    const auto* importazione = dynamic_cast<const QVImport::CImportazioneException*>(&errore);
    if (importazione == nullptr) return scomposto;
    scomposto.luogo = importazione->Luogo();
    if (const std::exception_ptr causa = importazione->nested_ptr()) {
        try {
            std::rethrow_exception(causa);
        } catch (const CDataErrorException& dati) {
            scomposto.dati = dati;
        } catch (...) {
        }
    }
    return scomposto;
}

}  // namespace

wxString SpiegazioneErrore(const std::exception& errore) {
    const ErroreConLuogo scomposto = Scomponi(errore);
    if (!scomposto.dati) return wxString();
    // The user name the run opened the archives with.
    return Paragrafo(*scomposto.dati, scomposto.luogo,
                     QVImport::ImpostazioniImportazione::DaAmbiente().DatabaseUser);
}

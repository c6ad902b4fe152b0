// The paragraph that tells the user what happened and what to do, before the
// technical description, for the errors that stop a run: decided by the
// engine's codes and the program's own error kinds, whatever the message
// says.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fbclient/engine_codes.h"
#include "fbclient/ibpp.h"
#include "import/luogo_errore.h"
#include "qvdb/errors.h"
#include "ui/segnala_errore.h"

namespace {

using QVImport::Archivio;
using QVImport::LuogoErrore;

using namespace IBPP::EngineCode;

#ifdef _WIN32
const int32_t FileNonTrovato = 2;  // ERROR_FILE_NOT_FOUND
const int32_t FileCondiviso = 32;  // ERROR_SHARING_VIOLATION
const int32_t DiscoPieno = 112;    // ERROR_DISK_FULL
const int32_t AccessoNegato = 5;   // ERROR_ACCESS_DENIED
#else
const int32_t FileNonTrovato = 2;  // ENOENT
const int32_t FileCondiviso = 11;  // EAGAIN
const int32_t DiscoPieno = 28;     // ENOSPC
const int32_t AccessoNegato = 13;  // EACCES
#endif

const char* const TestoMotore = "engine message";

struct CasoErrore {
    const char* nome;
    std::vector<int32_t> codici;  // empty: an error the engine did not report
    int32_t codiceSistema;
    LuogoErrore luogo;
    std::string paragrafo;  // UTF-8; empty: the technical description alone
};

LuogoErrore Apertura(Archivio archivio) {
    return QVImport::LuogoTabella(archivio, "");
}

LuogoErrore Colonna(Archivio archivio, const std::string& tabella, const std::string& colonna) {
    LuogoErrore luogo = QVImport::LuogoTabella(archivio, tabella);
    luogo.colonna = colonna;
    return luogo;
}

const std::string Danneggiato =
    " è danneggiato: l'importazione si è fermata e non ha scritto nulla. Prima di ripetere "
    "l'importazione l'archivio va riparato o ripristinato da una copia di sicurezza.";
const std::string VersioneSconosciuta =
    " è di una versione che questo programma non conosce: manca ";
const std::string OccorreAltraVersione =
    ". Non è stato scritto nulla; occorre una versione di questo programma adatta agli archivi "
    "di Olmero e di Varesko in uso.";

std::vector<CasoErrore> CasiErrore() {
    return {
        {"OlmeroInUso",
         {isc_io_error, isc_already_opened},
         0,
         Apertura(Archivio::Olmero),
         "L'archivio di Olmero è aperto in un altro programma: chiudere Olmero (e ogni altro "
         "programma che lo usa) e ripetere l'importazione."},
        {"VareskoInUso",
         {isc_io_error, isc_already_opened},
         0,
         Apertura(Archivio::Varesko),
         "L'archivio di Varesko è aperto in un altro programma: chiudere Varesko (e ogni altro "
         "programma che lo usa) e ripetere l'importazione."},
        {"VareskoInUsoPerIlSistema",
         {isc_io_error, isc_io_open_err},
         FileCondiviso,
         Apertura(Archivio::Varesko),
         "L'archivio di Varesko è aperto in un altro programma: chiudere Varesko (e ogni altro "
         "programma che lo usa) e ripetere l'importazione."},
        {"PaginaDiTipoSbagliato",
         {isc_db_corrupt, isc_badpagtyp},
         0,
         QVImport::LuogoTabella(Archivio::Olmero, "GIORNALE_MAGAZZINO"),
         "L'archivio di Olmero" + Danneggiato},
        {"FilePiuCortoDelPrevisto",
         {isc_io_error, isc_random},
         0,
         Apertura(Archivio::Olmero),
         "L'archivio di Olmero" + Danneggiato},
        {"NonUnArchivio",
         {isc_bad_db_format},
         0,
         Apertura(Archivio::Varesko),
         "L'archivio di Varesko" + Danneggiato},
        {"TabellaMancante",
         {isc_dsql_error, isc_dsql_relation_err, isc_random},
         0,
         QVImport::LuogoTabella(Archivio::Olmero, "STAMPA_PERSONALIZZATA2"),
         "L'archivio di Olmero" + VersioneSconosciuta + "la tabella STAMPA_PERSONALIZZATA2" +
             OccorreAltraVersione},
        {"ColonnaSconosciutaAlMotore",
         {isc_dsql_error, isc_dsql_field_err, isc_random},
         0,
         Colonna(Archivio::Varesko, "MAGAZZINO", "COLLOCAZIONE"),
         "L'archivio di Varesko" + VersioneSconosciuta +
             "la colonna COLLOCAZIONE della tabella MAGAZZINO" + OccorreAltraVersione},
        {"ColonnaSconosciutaInUnaTabella",
         {isc_dsql_error, isc_dsql_field_err, isc_random},
         0,
         QVImport::LuogoTabella(Archivio::Varesko, "MAGAZZINO"),
         "L'archivio di Varesko" + VersioneSconosciuta + "una colonna della tabella MAGAZZINO" +
             OccorreAltraVersione},
        {"GeneratoreMancante",
         {isc_no_meta_update, isc_dsql_alter_sequence_failed, isc_dyn_gen_not_found},
         0,
         QVImport::LuogoTabella(Archivio::Varesko, "CLI_FOR",
                                QVImport::TipoIstruzione::RiavvioGeneratore),
         "L'archivio di Varesko" + VersioneSconosciuta +
             "il generatore che numera la tabella CLI_FOR" + OccorreAltraVersione},
        {"UtenteRifiutato",
         {isc_login},
         0,
         Apertura(Archivio::Olmero),
         "L'archivio di Olmero non accetta l'utente o la password dell'importazione: indicare "
         "quelli giusti nelle variabili d'ambiente ISC_USER e ISC_PASSWORD e ripetere "
         "l'importazione."},
        {"StrutturaDiUnAltroFirebird",
         {isc_wrong_ods},
         0,
         Apertura(Archivio::Olmero),
         "L'archivio di Olmero è stato scritto da una versione di Firebird che questo programma "
         "non sa aprire: occorre una versione del programma adatta a quella di Firebird in uso "
         "con Olmero."},
        {"DiscoPieno",
         {isc_io_error, isc_io_write_err},
         DiscoPieno,
         QVImport::LuogoTabella(Archivio::Varesko, "", QVImport::TipoIstruzione::Conferma),
         "Il disco su cui si trova l'archivio di Varesko è pieno: liberare spazio e ripetere "
         "l'importazione."},
        {"ScritturaNegata",
         {isc_io_error, isc_io_write_err},
         AccessoNegato,
         QVImport::LuogoTabella(Archivio::Varesko, "CLI_FOR"),
         "Il file dell'archivio di Varesko non può essere scritto (è di sola lettura, o "
         "l'utente non ha il permesso di modificarlo): renderlo modificabile e ripetere "
         "l'importazione."},
        {"ArchivioDiSolaLettura",
         {isc_no_priv},
         0,
         Apertura(Archivio::Varesko),
         "Il file dell'archivio di Varesko non può essere scritto (è di sola lettura, o "
         "l'utente non ha il permesso di modificarlo): renderlo modificabile e ripetere "
         "l'importazione."},
        // Anything else keeps the technical description alone.
        {"PermessoSuUnaTabella",
         {isc_no_priv},
         0,
         QVImport::LuogoTabella(Archivio::Varesko, "CLI_FOR"),
         ""},
        {"FileNonTrovato",
         {isc_io_error, isc_io_open_err},
         FileNonTrovato,
         Apertura(Archivio::Olmero),
         ""},
        {"ChiaveDuplicata",
         {isc_unique_key_violation},
         0,
         QVImport::LuogoTabella(Archivio::Varesko, "CLI_FOR"),
         ""},
    };
}

// An error with the place the run adds to it, made as the run makes it: in
// the handler of the error, which becomes the nested one.
template <typename Errore>
QVImport::CImportazioneException NelLuogo(const Errore& errore, const LuogoErrore& luogo) {
    try {
        throw errore;
    } catch (const std::exception& causa) {
        return QVImport::CImportazioneException(causa, luogo);
    }
}

// An engine error as the client interface reports it; the message names
// nothing that the paragraph uses.
IBPP::SQLException ErroreDelMotore(const CasoErrore& caso) {
    return IBPP::SQLException("Database::Connect", TestoMotore, caso.codici.front(), -902,
                              caso.codici, caso.codiceSistema);
}

wxString Attesa(const std::string& paragrafo, const wxString& tecnica) {
    return paragrafo.empty() ? tecnica : wxString::FromUTF8(paragrafo) + "\n\n" + tecnica;
}

// In its place, as the database layer wraps it, and unwrapped, as a fetch
// passes it on.
TEST(SpiegazioneErrore, EachKindOfEngineErrorGetsItsParagraphBeforeTheTechnicalDescription) {
    for (const CasoErrore& caso : CasiErrore()) {
        SCOPED_TRACE(caso.nome);
        const wxString luogo = QVImport::DescriviLuogo(caso.luogo);
        EXPECT_EQ(
            Attesa(caso.paragrafo,
                   wxString(TestoMotore) + "\n\nORIGIN: Database::Connect\n\n" + luogo),
            DescrizioneErrore(NelLuogo(CDataErrorException(ErroreDelMotore(caso)), caso.luogo)));
        EXPECT_EQ(Attesa(caso.paragrafo, wxString(TestoMotore) + "\n\n" + luogo),
                  DescrizioneErrore(NelLuogo(ErroreDelMotore(caso), caso.luogo)));
    }
}

// An archive that no engine opens (on a network share, or with no engine on
// the machine): its paragraph, then the connection failure's own words.
TEST(SpiegazioneErrore, AnUnavailableDatabaseGetsItsParagraph) {
    const IBPP::SQLException motore("Database::Connect", TestoMotore, isc_unavailable, -904);
    const QVImport::CImportazioneException errore =
        NelLuogo(CDataErrorException(motore), Apertura(Archivio::Varesko));
    EXPECT_TRUE(DescrizioneErrore(errore).StartsWith(wxString::FromUTF8(
        "L'archivio di Varesko non è raggiungibile: Firebird risponde che il database non è "
        "disponibile. Se la cartella degli archivi è in rete, anche attraverso una lettera di "
        "unità collegata alla rete, Firebird non la apre: eseguire questo programma sul "
        "computer che contiene gli archivi, oppure copiare gli archivi su un disco di questo "
        "computer. Altrimenti su questo computer non è in funzione il motore di Firebird che "
        "apre gli archivi: verificare che Varesko apra i propri archivi e ripetere "
        "l'importazione.\n\nImpossibile connettersi al server\n\n")))
        << DescrizioneErrore(errore);
}

// The program's own kinds: a column the import asks for by name, and a client
// library that cannot be loaded, outside the run as well.
TEST(SpiegazioneErrore, TheProgramsOwnKindsGetTheirParagraphs) {
    const IBPP::LogicException colonna("Statement::ColumnNum",
                                       "Could not find a column named COLLOCAZIONE");
    const QVImport::CImportazioneException mancante = NelLuogo(
        CDataErrorException(colonna, "column name: COLLOCAZIONE", ClientFailure::MissingColumn),
        Colonna(Archivio::Olmero, "MAGAZZINO", "COLLOCAZIONE"));
    EXPECT_TRUE(DescrizioneErrore(mancante).StartsWith(
        wxString::FromUTF8(("L'archivio di Olmero" + VersioneSconosciuta +
                            "la colonna COLLOCAZIONE della tabella MAGAZZINO" +
                            OccorreAltraVersione + "\n\n" + colonna.what())
                               .c_str())))
        << DescrizioneErrore(mancante);

    const IBPP::ClientLibraryException libreria("Database::Connect",
                                                "The Firebird client library could not be loaded");
    const CDataErrorException dati(libreria, "");
    EXPECT_EQ(wxString::FromUTF8("Non è stato possibile caricare la libreria di Firebird che serve "
                                 "ad aprire gli archivi: il programma va eseguito dalla cartella "
                                 "di Varesko, dove si trova la libreria, oppure Firebird va "
                                 "installato su questo computer.\n\n") +
                  dati.what(),
              DescrizioneErrore(dati));
    // A library found that is of the other word size: told as what it is,
    // with no advice to start the program from Varesko's folder, where it is.
    const CDataErrorException altriBit(
        IBPP::ClientLibraryException("Database::Connect", "error 193", true), "");
    EXPECT_EQ(wxString::FromUTF8("La libreria di Firebird trovata (fbclient.dll) è a 64 bit, "
                                 "mentre questo programma è a 32 bit, come Olmero e Varesko, e "
                                 "può usare soltanto una libreria a 32 bit. Il programma la cerca "
                                 "prima di tutto nella propria cartella, accanto a Varesko.exe: lì "
                                 "deve trovarsi la fbclient.dll a 32 bit dell'installazione di "
                                 "Varesko. La descrizione che segue dice dove è stata trovata "
                                 "quella a 64 bit.\n\n") +
                  altriBit.what(),
              DescrizioneErrore(altriBit));
    // The same words from other misuse: no paragraph.
    const CDataErrorException altro(IBPP::LogicException("Database::Connect", libreria.what()), "");
    EXPECT_EQ(wxString(altro.what()), DescrizioneErrore(altro));
}

// An archive opened by a second name (a folder whose path holds ':') is named
// by the user's path in the description, the second name no longer existing.
TEST(SpiegazioneErrore, AnArchiveIsNamedByTheUsersPathNotByItsSecondName) {
    const std::string secondo = "/srv/.importazione-Ab12Cd/Olmero.fdb";
    const std::string percorso = "/srv/backup 10:30/Olmero.fdb";
    const IBPP::SQLException motore(
        "Database::Connect", "I/O error during \"lock\" operation for file \"" + secondo + "\"",
        isc_io_error, -902, {isc_io_error, isc_already_opened}, 0);
    QVImport::CImportazioneException errore =
        NelLuogo(CDataErrorException(motore), Apertura(Archivio::Olmero));
    errore.NominaFileArchivio(secondo, percorso);
    const wxString descrizione = DescrizioneErrore(errore);
    EXPECT_EQ(wxNOT_FOUND, descrizione.Find(secondo)) << descrizione;
    EXPECT_NE(wxNOT_FOUND, descrizione.Find("for file \"" + percorso + "\"")) << descrizione;
}

}  // namespace

/*
 * Turns an exception into the Italian paragraph that tells the user what happened and what to do,
 * or into an empty string when there is nothing useful to advise. SpiegazioneErrore has the
 * exception split into database codes and the place of the error, unwrapping an import error to
 * reach its cause. GenereDi then reduces the codes to a single kind, and Paragrafo words that kind
 * with the archive, table and column taken from the place. No state is kept between calls.
 */
#include "ui/detail/spiegazione_errore.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

#include "fbclient/engine_codes.h"
#include "fbclient/ibpp.h"
#include "import/luogo_errore.h"
#include "qvdb/errors.h"

namespace {

using QVImport::LuogoErrore;

using namespace IBPP::EngineCode;

// The operating system's answers that the engine passes on.
#ifdef _WIN32
const int32_t FileCondiviso[] = {32, 33};      // ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION
const int32_t DiscoSenzaSpazio[] = {39, 112};  // ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL
#else
// Linux numbering: the lists are chosen at compile time because the same number means different
// things on different systems, and EAGAIN, for one, is 35 on macOS.
const int32_t FileCondiviso[] = {11};          // EAGAIN: the file is locked
const int32_t DiscoSenzaSpazio[] = {28, 122};  // ENOSPC, EDQUOT
#endif

// A template so that it searches both the plain arrays above and the initializer lists given to
// HaCodice.
template <typename Elenco>
bool Tra(const Elenco& elenco, int32_t codice) {
    return std::find(std::begin(elenco), std::end(elenco), codice) != std::end(elenco);
}

// True when at least one of codici appears at any position among the engine's codes, not just the
// first. An error without engine codes matches nothing.
bool HaCodice(const CodiciErrore& errore, std::initializer_list<int32_t> codici) {
    const std::vector<int32_t>& presenti = errore.motore;
    return std::any_of(presenti.begin(), presenti.end(),
                       [&](int32_t codice) { return Tra(codici, codice); });
}

// An input/output error on the archive's file, by what the system answered.
GenereErrore GenereDiFile(const CodiciErrore& errore) {
    const int32_t sistema = errore.sistema;
    // isc_already_opened is enough alone, but a system number counts as sharing only when opening
    // failed. On Linux, 11 with isc_io_open_err gives ArchivioInUso, while 11 with
    // isc_io_write_err falls through to FileNonScrivibile.
    if (HaCodice(errore, {isc_already_opened}) ||
        (HaCodice(errore, {isc_io_open_err}) && Tra(FileCondiviso, sistema)))
        return GenereErrore::ArchivioInUso;
    // Tested before the write error, because a write that fails on a full disk can carry both: 28
    // with isc_io_write_err must advise freeing space, not changing the file's permissions.
    if (Tra(DiscoSenzaSpazio, sistema)) return GenereErrore::DiscoPieno;
    if (HaCodice(errore, {isc_io_write_err})) return GenereErrore::FileNonScrivibile;
    // Without an answer of the system, the engine found less in the file
    // than its structure promises.
    if (sistema == 0) return GenereErrore::ArchivioDanneggiato;
    // A system number that no test above recognises, for instance 2 on opening, gets no paragraph
    // instead of a misleading one.
    return GenereErrore::Altro;
}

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

// Names the missing object from the most to the least specific: a column known from the place wins
// over the codes, then come the generator, a column whose name is unknown, and finally the table
// itself.
wxString CosaManca(const CodiciErrore& errore, const LuogoErrore& luogo) {
    if (!luogo.colonna.empty())
        return wxS("la colonna ") + luogo.colonna + wxS(" della tabella ") + luogo.tabella;
    if (HaCodice(errore, {isc_gennotdef, isc_dyn_gen_not_found}))
        return wxS("il generatore che numera la tabella ") + luogo.tabella;
    if (HaCodice(errore, {isc_dsql_field_err}))
        return wxS("una colonna della tabella ") + luogo.tabella;
    return wxS("la tabella ") + luogo.tabella;
}

wxString Paragrafo(GenereErrore genere, const CodiciErrore& errore, const LuogoErrore& luogo) {
    // Capitalised to open a sentence. The full disk and unwritable file cases call ArchivioDi
    // themselves, because there the archive is named in mid-sentence.
    const wxString archivio = wxS("L'") + ArchivioDi(luogo);
    // There is no default label, so that a compiler can warn when a new kind is added without its
    // text. Altro leaves the switch and reaches the empty string at the end.
    switch (genere) {
        case GenereErrore::Altro:
            break;
        case GenereErrore::ArchivioInUso:
            return archivio + wxS(" è aperto in un altro programma: chiudere ") +
                   ProdottoDi(luogo) +
                   wxS(" (e ogni altro programma che lo usa) e ripetere l'importazione.");
        case GenereErrore::ArchivioNonDisponibile:
            return archivio +
                   wxS(" non è raggiungibile: Firebird risponde che il database non è disponibile. "
                       "Se la cartella degli archivi è in rete, anche attraverso una lettera di "
                       "unità collegata alla rete, Firebird non la apre: eseguire questo "
                       "programma sul computer che contiene gli archivi, oppure copiare gli "
                       "archivi su un disco di questo computer. Altrimenti su questo computer "
                       "non è in funzione il motore di Firebird che apre gli archivi: verificare "
                       "che Varesko apra i propri archivi e ripetere l'importazione.");
        case GenereErrore::ArchivioDanneggiato:
            return archivio +
                   wxS(" è danneggiato: l'importazione si è fermata e non ha scritto nulla. "
                       "Prima di ripetere l'importazione l'archivio va riparato o ripristinato "
                       "da una copia di sicurezza.");
        case GenereErrore::OggettoMancante:
            return archivio + wxS(" è di una versione che questo programma non conosce: manca ") +
                   CosaManca(errore, luogo) +
                   wxS(". Non è stato scritto nulla; occorre una versione di questo programma "
                       "adatta agli archivi di Olmero e di Varesko in uso.");
        // The two library cases name no archive: what failed is loading the client library,
        // whichever archive was to be opened.
        case GenereErrore::LibreriaNonCaricata:
            return wxS(
                "Non è stato possibile caricare la libreria di Firebird che serve ad aprire "
                "gli archivi: il programma va eseguito dalla cartella di Varesko, dove si "
                "trova la libreria, oppure Firebird va installato su questo computer.");
        case GenereErrore::LibreriaAltriBit:
            return wxS(
                "La libreria di Firebird trovata (fbclient.dll) è a 64 bit, mentre questo "
                "programma è a 32 bit, come Olmero e Varesko, e può usare soltanto una libreria "
                "a 32 bit. Il programma la cerca prima di tutto nella propria cartella, accanto "
                "a Varesko.exe: lì deve trovarsi la fbclient.dll a 32 bit dell'installazione di "
                "Varesko. La descrizione che segue dice dove è stata trovata quella a 64 bit.");
        case GenereErrore::AccessoRifiutato:
            return archivio +
                   wxS(" non accetta l'utente o la password dell'importazione: indicare quelli "
                       "giusti nelle variabili d'ambiente ISC_USER e ISC_PASSWORD e ripetere "
                       "l'importazione.");
        case GenereErrore::StrutturaNonSupportata:
            return archivio +
                   wxS(" è stato scritto da una versione di Firebird che questo programma non sa "
                       "aprire: occorre una versione del programma adatta a quella di Firebird "
                       "in uso con ") +
                   ProdottoDi(luogo) + wxS(".");
        case GenereErrore::DiscoPieno:
            return wxS("Il disco su cui si trova l'") + ArchivioDi(luogo) +
                   wxS(" è pieno: liberare spazio e ripetere l'importazione.");
        case GenereErrore::FileNonScrivibile:
            return wxS("Il file dell'") + ArchivioDi(luogo) +
                   wxS(" non può essere scritto (è di sola lettura, o l'utente non ha il permesso "
                       "di modificarlo): renderlo modificabile e ripetere l'importazione.");
    }
    return wxString();
}

// The codes of the database error itself, and the place of an error of the
// run. A fetch passes the client interface's own exception unwrapped.
struct ErroreConLuogo {
    // Empty when the exception is not one of the database types known to CodiciDi. That differs
    // from codes that are present but unrecognised, which GenereDi classifies as Altro.
    std::optional<CodiciErrore> codici;
    LuogoErrore luogo;
};

// Brings the three exception types to one form, so that the classification need not know which
// layer threw.
std::optional<CodiciErrore> CodiciDi(const std::exception& errore) {
    if (const auto* dati = dynamic_cast<const CDataErrorException*>(&errore))
        return CodiciErrore{dati->EngineCodes(), dati->SystemErrorCode(), dati->GetClientFailure()};
    if (const auto* motore = dynamic_cast<const IBPP::SQLException*>(&errore))
        return CodiciErrore{motore->EngineCodes(), motore->SystemErrorCode(), ClientFailure::None};
    // No engine was reached, so there are no engine codes and the system number is 0. GenereDi
    // decides on the client failure alone and never takes that 0 for a damaged file.
    if (const auto* libreria = dynamic_cast<const IBPP::ClientLibraryException*>(&errore))
        return CodiciErrore{{},
                            0,
                            libreria->OtherWordSize() ? ClientFailure::LibraryOfOtherWordSize
                                                      : ClientFailure::LibraryUnavailable};
    return std::nullopt;
}

ErroreConLuogo Scomponi(const std::exception& errore) {
    ErroreConLuogo scomposto;
    scomposto.codici = CodiciDi(errore);
    const auto* importazione = dynamic_cast<const QVImport::CImportazioneException*>(&errore);
    if (importazione == nullptr) return scomposto;
    // Only the import's exception carries a place. For any other, luogo stays as constructed and
    // the archive is worded generically.
    scomposto.luogo = importazione->Luogo();
    try {
        importazione->rethrow_nested();
    } catch (const std::exception& causa) {
        // The cause's codes replace those of the wrapper, even with an empty value when the cause
        // is not a database error, while the place stays the wrapper's. Just one level is
        // unwrapped. A cause that is not a std::exception leaves the codes as they were.
        scomposto.codici = CodiciDi(causa);
    } catch (...) {
    }
    return scomposto;
}

}  // namespace

// An error can carry several codes at once, so the order of the tests is a ranking and the first
// match decides. A client failure comes before all engine codes.
GenereErrore GenereDi(const CodiciErrore& errore, const LuogoErrore& luogo) {
    switch (errore.cliente) {
        case ClientFailure::LibraryUnavailable:
            return GenereErrore::LibreriaNonCaricata;
        case ClientFailure::LibraryOfOtherWordSize:
            return GenereErrore::LibreriaAltriBit;
        case ClientFailure::MissingColumn:
            return GenereErrore::OggettoMancante;
        case ClientFailure::None:
            break;
    }
    if (HaCodice(errore, {isc_login})) return GenereErrore::AccessoRifiutato;
    // The engine refuses a file on a network share, mapped drive letters
    // included, as it answers when no engine is there at all.
    if (HaCodice(errore, {isc_unavailable})) return GenereErrore::ArchivioNonDisponibile;
    if (HaCodice(errore, {isc_wrong_ods, isc_badodsver}))
        return GenereErrore::StrutturaNonSupportata;
    // Damage outranks the input/output test below: isc_db_corrupt together with isc_io_error and
    // system number 28 gives ArchivioDanneggiato, not DiscoPieno.
    if (HaCodice(errore, {isc_db_corrupt, isc_corrupt, isc_badpagtyp, isc_page_type_err,
                          isc_bad_checksum, isc_bug_check, isc_bad_db_format}))
        return GenereErrore::ArchivioDanneggiato;
    if (HaCodice(errore,
                 {isc_dsql_relation_err, isc_dsql_field_err, isc_gennotdef, isc_dyn_gen_not_found}))
        return GenereErrore::OggettoMancante;
    // While an archive is opened no table is named: a refused permission is
    // the file's.
    if (HaCodice(errore, {isc_no_priv}) && luogo.tabella.empty())
        return GenereErrore::FileNonScrivibile;
    // The general input/output code comes last, since the system's answer is needed to tell its
    // cases apart. A permission refused on a named table also gets this far and, without
    // isc_io_error, ends as Altro.
    if (HaCodice(errore, {isc_io_error})) return GenereDiFile(errore);
    return GenereErrore::Altro;
}

wxString SpiegazioneErrore(const std::exception& errore) {
    const ErroreConLuogo scomposto = Scomponi(errore);
    // Not a database error: the empty string makes DescrizioneErrore show the technical text
    // alone, without the heading that separates it from the advice.
    if (!scomposto.codici) return wxString();
    return Paragrafo(GenereDi(*scomposto.codici, scomposto.luogo), *scomposto.codici,
                     scomposto.luogo);
}

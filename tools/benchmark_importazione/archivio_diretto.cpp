/*
 * Gives direct access to a Firebird database through its C API, with failed calls turned into
 * exceptions by Controlla. ArchivioDiretto attaches and opens a transaction, in which both
 * immediate and prepared statements run; Conferma commits and opens the next one. A prepared
 * statement is run with Esegui and then read row by row with Leggi until that returns false.
 * Prepared statements work through the handles inside the ArchivioDiretto that made them, so they
 * must be destroyed before it is detached or destroyed.
 */
#include "tools/benchmark_importazione/archivio_diretto.h"

#include <cstdlib>
#include <stdexcept>

namespace benchmark {

namespace {

constexpr unsigned short Dialetto = SQL_DIALECT_V6;

// Appends one item of the parameter block: tag, length in one byte, then the text. "UTF8" becomes
// its tag, 4 and four letters. Beyond 255 the length would wrap and the engine would misread the
// rest of the block.
void AggiungiTesto(std::string& blocco, char etichetta, const std::string& testo) {
    if (testo.size() > 255) throw std::runtime_error("testo troppo lungo per il DPB");
    blocco += etichetta;
    blocco += static_cast<char>(testo.size());
    blocco += testo;
}

// The lowest bit of sqltype only says that the column can be null, so it is masked out before
// comparing. A varying text starts with a two-byte length that sqllen leaves out: a sqllen of 10
// needs 12 bytes.
std::size_t Spazio(const XSQLVAR& var) {
    const auto lunghezza = static_cast<std::size_t>(var.sqllen);
    return (var.sqltype & ~1) == SQL_VARYING ? lunghezza + sizeof(short) : lunghezza;
}

}  // namespace

void Controlla(const ISC_STATUS* stato, const char* operazione) {
    // An error is present only if the vector starts with 1 and a nonzero code follows; a vector
    // with warnings alone passes.
    if (stato[0] != 1 || stato[1] == 0) return;
    std::string messaggio = operazione;
    char riga[512];
    // fb_interpret moves this pointer forward by one message per call and returns 0 at the end.
    const ISC_STATUS* vettore = stato;
    while (fb_interpret(riga, sizeof riga, &vettore) > 0) messaggio += std::string("\n") + riga;
    throw std::runtime_error(messaggio);
}

// Allocates a descriptor with room for the given number of columns. Its size is known only at run
// time, so it comes zeroed from calloc and has to be released with free, not delete.
std::unique_ptr<XSQLDA, void (*)(XSQLDA*)> IstruzionePreparata::Descrittore(int quante) {
    auto* area = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(quante)));
    if (area == nullptr) throw std::bad_alloc();
    area->version = SQLDA_VERSION1;
    area->sqln = static_cast<ISC_SHORT>(quante);
    return {area, [](XSQLDA* a) { std::free(a); }};
}

IstruzionePreparata::IstruzionePreparata(isc_db_handle* database, isc_tr_handle* transazione,
                                         const std::string& sql)
    : transazione(transazione), colonne(Descrittore(1)) {
    ISC_STATUS_ARRAY stato;
    isc_dsql_allocate_statement(stato, database, &istruzione);
    Controlla(stato, "isc_dsql_allocate_statement");
    isc_dsql_prepare(stato, transazione, &istruzione, 0, sql.c_str(), Dialetto, colonne.get());
    Controlla(stato, "isc_dsql_prepare");
    // sqln is the room available, sqld the number of columns the statement has. With three columns
    // the first descriptor, made for one, is too small, so a larger one is made and described
    // again. The buffers are attached only afterwards, since replacing the descriptor would lose
    // their addresses.
    if (colonne->sqld > colonne->sqln) {
        colonne = Descrittore(colonne->sqld);
        isc_dsql_describe(stato, &istruzione, Dialetto, colonne.get());
        Controlla(stato, "isc_dsql_describe");
    }
    PreparaBuffer();
}

IstruzionePreparata::~IstruzionePreparata() {
    ISC_STATUS_ARRAY stato;
    // The status is not checked, because an exception must not leave a destructor.
    isc_dsql_free_statement(stato, &istruzione, DSQL_drop);
}

void IstruzionePreparata::PreparaBuffer() {
    // Both vectors get their final size before addresses are taken: the descriptor points into
    // them, and resizing them later would leave it with dangling pointers.
    dati.assign(static_cast<std::size_t>(colonne->sqld), {});
    nulli.assign(static_cast<std::size_t>(colonne->sqld), 0);
    for (int i = 0; i < colonne->sqld; ++i) {
        XSQLVAR& var = colonne->sqlvar[i];
        // The extra byte also gives a column of length 0 a real address.
        dati[i].assign(Spazio(var) + 1, 0);
        var.sqldata = dati[i].data();
        // Marks the column as nullable, so the engine reports null through sqlind, as a negative
        // value in nulli[i].
        var.sqltype |= 1;
        var.sqlind = &nulli[i];
    }
}

std::vector<std::string> IstruzionePreparata::NomiColonne() const {
    std::vector<std::string> nomi;
    // The name is taken with its length, as the field need not end with a zero.
    for (int i = 0; i < colonne->sqld; ++i)
        nomi.emplace_back(colonne->sqlvar[i].sqlname, colonne->sqlvar[i].sqlname_length);
    return nomi;
}

// valori holds the input parameters and may be null for a statement without any. For a query this
// opens the cursor that Leggi reads.
void IstruzionePreparata::Esegui(XSQLDA* valori) {
    ISC_STATUS_ARRAY stato;
    isc_dsql_execute(stato, transazione, &istruzione, Dialetto, valori);
    Controlla(stato, "isc_dsql_execute");
}

bool IstruzionePreparata::Leggi() {
    ISC_STATUS_ARRAY stato;
    const ISC_STATUS esito = isc_dsql_fetch(stato, &istruzione, Dialetto, colonne.get());
    // 100 means that no rows are left, which is a normal end and not an error. Otherwise the new
    // row has overwritten the previous one in dati and nulli.
    if (esito == 100) return false;
    Controlla(stato, "isc_dsql_fetch");
    return true;
}

ArchivioDiretto::ArchivioDiretto(const std::string& percorso, const std::string& utente,
                                 const std::string& password) {
    std::string dpb(1, isc_dpb_version1);
    AggiungiTesto(dpb, isc_dpb_user_name, utente);
    AggiungiTesto(dpb, isc_dpb_password, password);
    // The character set of the import's connections: the engine reads the
    // statements' texts in it.
    AggiungiTesto(dpb, isc_dpb_lc_ctype, "UTF8");
    ISC_STATUS_ARRAY stato;
    isc_attach_database(stato, 0, percorso.c_str(), &database, static_cast<short>(dpb.size()),
                        dpb.data());
    Controlla(stato, "isc_attach_database");
    Inizia();
}

// Work not yet committed is rolled back, and this comes first because a database with an open
// transaction cannot be detached. The API sets a handle to 0 once it is closed, so after
// ConfermaEStacca nothing is left to do here.
ArchivioDiretto::~ArchivioDiretto() {
    ISC_STATUS_ARRAY stato;
    if (transazione != 0) isc_rollback_transaction(stato, &transazione);
    if (database != 0) isc_detach_database(stato, &database);
}

void ArchivioDiretto::Inizia() {
    // Read and write, on a snapshot taken at the start, waiting for conflicting transactions
    // instead of failing at once.
    const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    ISC_STATUS_ARRAY stato;
    isc_start_transaction(stato, &transazione, 1, &database,
                          static_cast<unsigned short>(sizeof tpb), tpb);
    Controlla(stato, "isc_start_transaction");
}

// For statements without parameters and result rows. The effect stays in the open transaction
// until it is committed.
void ArchivioDiretto::Esegui(const std::string& sql) {
    ISC_STATUS_ARRAY stato;
    isc_dsql_execute_immediate(stato, &database, &transazione, 0, sql.c_str(), Dialetto, nullptr);
    Controlla(stato, "isc_dsql_execute_immediate");
}

std::unique_ptr<IstruzionePreparata> ArchivioDiretto::Prepara(const std::string& sql) {
    // The addresses of the handles are passed, not their values, so a prepared statement follows
    // the archive into the transaction that Conferma opens.
    return std::make_unique<IstruzionePreparata>(&database, &transazione, sql);
}

void ArchivioDiretto::Conferma() {
    ISC_STATUS_ARRAY stato;
    isc_commit_transaction(stato, &transazione);
    Controlla(stato, "isc_commit_transaction");
    Inizia();
}

// Starts no new transaction, so the object cannot run statements afterwards. Unlike the
// destructor, it reports a failed commit or detach.
void ArchivioDiretto::ConfermaEStacca() {
    ISC_STATUS_ARRAY stato;
    isc_commit_transaction(stato, &transazione);
    Controlla(stato, "isc_commit_transaction");
    isc_detach_database(stato, &database);
    Controlla(stato, "isc_detach_database");
}

}  // namespace benchmark

// A destination commit that fails on the way, as on a disk that fills up
// while the engine writes the run's pages: the process may write no byte of
// any file from the run's last statement on (its file size limit drops to 0).
// The engine applies the generator restarts within the commit, so a commit
// cut short would leave them applied while the rows are rolled back.
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include <gtest/gtest.h>

#include "qvdb/statement_observer.h"
#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/expected_destination.h"

namespace importtest {
namespace {

using QVImport::Connessione;
using QVImport::EsitoImportazione;

rlimit limiteOriginale;

// The disk frees up after the first write it refused.
void LiberaDisco(int) {
    setrlimit(RLIMIT_FSIZE, &limiteOriginale);
}

enum class Disco {
    PienoPerUnaScrittura,      // the commit fails; what follows it can write
    PienoFinoAllaFineDellaRun  // nothing can be written until the run has ended
};

// From the run's last statement (the company settings, written last) to the
// end of the run, or to the first write refused.
class DiscoPieno : private QVDB::StatementObserver {
public:
    explicit DiscoPieno(Disco disco) : precedente(QVDB::SetStatementObserver(this)) {
        getrlimit(RLIMIT_FSIZE, &limiteOriginale);
        struct sigaction azione {};
        azione.sa_handler = disco == Disco::PienoPerUnaScrittura ? LiberaDisco : SIG_IGN;
        sigemptyset(&azione.sa_mask);
        sigaction(SIGXFSZ, &azione, &azionePrecedente);
    }
    ~DiscoPieno() override {
        QVDB::SetStatementObserver(precedente);
        setrlimit(RLIMIT_FSIZE, &limiteOriginale);
        sigaction(SIGXFSZ, &azionePrecedente, nullptr);
    }
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;

private:
    void Executed(QVDB::ExecutedBy, const std::string& sql, const QVDB::BoundValues&) override {
        if (sql.rfind("UPDATE QVER00 ", 0) != 0) return;
        rlimit pieno = limiteOriginale;
        pieno.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &pieno);
    }

    QVDB::StatementObserver* precedente;
    struct sigaction azionePrecedente {};
};

// The run's error; "" when it did not fail. The connections it leaves are
// released, which rolls back what they still hold and frees the files.
std::string ErroreDellImportazione(const ArchivePair& archivi, Disco disco) {
    Connessione dbOlmero, dbVaresko;
    std::string errore;
    {
        const DiscoPieno pieno(disco);
        try {
            archivi.Import(dbOlmero, dbVaresko);
        } catch (const std::exception& eccezione) {
            errore = eccezione.what();
        }
    }
    dbOlmero.reset();
    dbVaresko.reset();
    return errore;
}

ArchiveContent SoloRighe(ArchiveContent archivio) {
    archivio.sequences.clear();
    return archivio;
}

const char* const ScritturaRifiutata = "File too large";
const char* const GeneratoriNonRiportati =
    "Impossibile riportare i generatori di Varesko al valore che avevano prima "
    "dell'importazione: ";

TEST(FailedCommit, PutsBackEveryGeneratorThatTheRunRestartedAndReportsTheCommitsError) {
    const ArchivePair archivi(SourceFile("tests/import/olmero_casi.sql"));
    const ArchiveContent olmero = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());

    const std::string errore = ErroreDellImportazione(archivi, Disco::PienoPerUnaScrittura);

    EXPECT_NE(std::string::npos, errore.find(ScritturaRifiutata)) << errore;
    EXPECT_EQ(std::string::npos, errore.find(GeneratoriNonRiportati)) << errore;
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(olmero, ReadArchive(archivi.OlmeroPath())));
}

// When the generators cannot be put back either, the error names every one
// that the archive is left holding with another value, with the value it
// had; the next import that completes sets every generator right.
TEST(FailedCommit, ThatCannotPutTheGeneratorsBackNamesThemAndTheNextImportSetsThemRight) {
    const ArchivePair archivi(SourceFile("tests/import/olmero_casi.sql"));
    const ArchiveContent olmero = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());

    const std::string errore = ErroreDellImportazione(archivi, Disco::PienoFinoAllaFineDellaRun);

    EXPECT_NE(std::string::npos, errore.find(ScritturaRifiutata)) << errore;
    ASSERT_NE(std::string::npos, errore.find(GeneratoriNonRiportati)) << errore;
    const ArchiveContent dopo = ReadArchive(archivi.VareskoPath());
    EXPECT_EQ("", Differences(SoloRighe(prima), SoloRighe(dopo)));
    int cambiati = 0;
    for (const auto& [nome, valore] : prima.sequences) {
        if (dopo.sequences.at(nome) == valore) continue;
        ++cambiati;
        EXPECT_NE(std::string::npos, errore.find(nome + " = " + std::to_string(valore))) << errore;
    }
    EXPECT_GT(cambiati, 0) << "the commit cut short changed no generator";

    Connessione dbOlmero, dbVaresko;
    ASSERT_EQ(EsitoImportazione::Completata, archivi.Import(dbOlmero, dbVaresko));
    EXPECT_EQ("",
              Differences(ExpectedDestination(olmero, prima), ReadArchive(archivi.VareskoPath())));
}

}  // namespace
}  // namespace importtest

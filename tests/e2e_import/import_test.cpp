// The import as a user runs it: "Procedi" in the dialog of the real program,
// then what the user sees and what the archives hold afterwards. Every
// connection of this process to an archive is closed before the program
// starts (one process at a time holds a database file) and opened again
// once it no longer holds the files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/e2e_support/finestra_errore.h"
#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/programma_installato.h"
#include "tests/e2e_support/utente.h"
#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/archive_variants.h"
#include "tests/import/expected_destination.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace {

using importtest::ArchiveContent;
using importtest::ArchivePair;
using importtest::Differences;
using importtest::ExpectedDestination;
using importtest::ReadArchive;
using importtest::SourceFile;

// The program on a pair of archives, with the user in front of it.
struct Sessione {
    explicit Sessione(const ArchivePair& archivi)
        : programma(Installazione().Avvia(archivi.OlmeroFolder(), archivi.VareskoFolder())),
          utente(finestre, *programma) {}

    FinestreX finestre;
    std::unique_ptr<Programma> programma;
    Utente utente;
};

struct Sorgente {
    const char* nome;
    std::function<void(const std::string& percorsoOlmero)> riempi;  // on the Olmero schema
};

class ImportazioneCompleta : public testing::TestWithParam<Sorgente> {};

TEST_P(ImportazioneCompleta, EndsWithTheSuccessMessageAndTheDestinationAsTheRulesMakeIt) {
    const ArchivePair archivi("");
    GetParam().riempi(archivi.OlmeroPath());
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
    ASSERT_TRUE(sessione.utente.Conferma(esito.id));

    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    EXPECT_EQ(
        "", Differences(ExpectedDestination(sorgente, prima), ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

INSTANTIATE_TEST_SUITE_P(
    Sorgenti, ImportazioneCompleta,
    testing::Values(Sorgente{"Casi",
                             [](const std::string& percorso) {
                                 testsupport::RunIsql(percorso,
                                                      SourceFile("tests/import/olmero_casi.sql"));
                             }},
                    Sorgente{"ArchivioCampione",
                             [](const std::string& percorso) {
                                 campione::RiempiOlmero(percorso, campione::Quantita::Piccola(),
                                                        testsupport::TestUser,
                                                        testsupport::TestPassword);
                             }}),
    [](const testing::TestParamInfo<Sorgente>& info) { return std::string(info.param.nome); });

struct DestinazioneNonVuota {
    const char* nome;
    const char* riga;
};

class Rifiuto : public testing::TestWithParam<DestinazioneNonVuota> {};

// On a refusal the program disconnects both archives before its message, so
// the test may open them while the message and then the dialog wait.
TEST_P(Rifiuto, LeavesTheDestinationAloneAndASecondProcediAfterEmptyingItImports) {
    const ArchivePair archivi(SourceFile("tests/import/olmero_casi.sql"),
                              SourceFile("tools/schema/varesko_seed.sql") + GetParam().riga);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra rifiuto = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, rifiuto.tipo) << sessione.utente.Racconta(rifiuto);
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    ASSERT_TRUE(sessione.utente.Conferma(rifiuto.id));
    ASSERT_TRUE(sessione.utente.Dialogo()) << "the dialog closed after the refusal";
    EXPECT_FALSE(sessione.programma->Uscita());

    testsupport::RunIsql(archivi.VareskoPath(), "DELETE FROM CLI_FOR; DELETE FROM MAGAZZINO;");
    const ArchiveContent svuotata = ReadArchive(archivi.VareskoPath());
    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
    ASSERT_TRUE(sessione.utente.Conferma(esito.id));

    EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
    EXPECT_EQ("", Differences(ExpectedDestination(sorgente, svuotata),
                              ReadArchive(archivi.VareskoPath())));
}

INSTANTIATE_TEST_SUITE_P(
    Destinazioni, Rifiuto,
    testing::Values(
        DestinazioneNonVuota{"UnCliente", "INSERT INTO CLI_FOR (ID_CLI_FOR) VALUES (1);"},
        DestinazioneNonVuota{"UnArticolo", "INSERT INTO MAGAZZINO (CODICE) VALUES ('A1');"}),
    [](const testing::TestParamInfo<DestinazioneNonVuota>& info) {
        return std::string(info.param.nome);
    });

TEST(Errore, ABooleanNullInALateTableShowsTheErrorWindowAndLeavesTheDestinationAsItWas) {
    const ArchivePair archivi(SourceFile("tests/import/olmero_casi.sql") +
                              "UPDATE STAMPA_PERSONALIZZATA SET IN_USO2 = NULL WHERE ID = 12;");
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    // The clean-up empties these tables first: after the failure they are full.
    for (const char* tabella : {"TAB_IVA", "TAB_COND_PAG", "TAB_PRODUTTORI", "TAB_VETTORI",
                                "STAMPA_PERSONALIZZATA", "STAMPA_PERSONALIZZATA2"})
        ASSERT_FALSE(prima.tables.at(tabella).rows.empty()) << tabella;
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    ASSERT_EQ(TipoFinestra::Errore, esito.tipo) << sessione.utente.Racconta(esito);
    FinestraErrore errore(sessione.finestre, *sessione.programma, esito.id);
    const auto copiato = errore.Copia();
    ASSERT_TRUE(copiato) << "nothing on the clipboard after Copia";
    EXPECT_EQ(0u, IntestazioneCopiata(*copiato).rfind(
                      std::string(TitoloApplicazione) + " - MESSAGGIO DI ERRORE - ", 0))
        << *copiato;
    EXPECT_NE(std::string::npos,
              DescrizioneCopiata(*copiato).find(
                  "Variant::GetAsBool() called with a wrong internal string value"))
        << *copiato;
    ASSERT_TRUE(errore.Chiudi());

    EXPECT_EQ(UscitaDopoErrore, sessione.programma->AttendiUscita());
    EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

// Archives shaped as real installations shape them (archive_variants.h): the
// import ends with its message and every chosen value arrived as the same
// value; or the error window says why, the program ends with status 3 and
// both archives are as they were.
class VariantiDiArchivio : public testing::TestWithParam<importtest::ArchiveVariant> {};

TEST_P(VariantiDiArchivio, CarryEveryValueOrShowTheErrorLeavingBothArchivesAsTheyWere) {
    const importtest::ArchiveVariant& variante = GetParam();
    const ArchivePair archivi(variante.olmeroRows, SourceFile("tools/schema/varesko_seed.sql"),
                              "archivi", variante.schemas);
    const ArchiveContent sorgente = ReadArchive(archivi.OlmeroPath());
    const ArchiveContent prima = ReadArchive(archivi.VareskoPath());
    Sessione sessione(archivi);

    ASSERT_TRUE(sessione.utente.PremiProcedi());
    const Finestra esito = sessione.utente.AttendiFinestra(AttesaImportazione);
    if (variante.error.empty()) {
        ASSERT_EQ(TipoFinestra::Messaggio, esito.tipo) << sessione.utente.Racconta(esito);
        ASSERT_TRUE(sessione.utente.Conferma(esito.id));
        EXPECT_EQ(UscitaNormale, sessione.programma->AttendiUscita());
        EXPECT_EQ("", importtest::MissedValues(archivi.VareskoPath(), variante.expected));
    } else {
        ASSERT_EQ(TipoFinestra::Errore, esito.tipo) << sessione.utente.Racconta(esito);
        FinestraErrore errore(sessione.finestre, *sessione.programma, esito.id);
        const auto copiato = errore.Copia();
        ASSERT_TRUE(copiato) << "nothing on the clipboard after Copia";
        EXPECT_NE(std::string::npos, DescrizioneCopiata(*copiato).find(variante.error)) << *copiato;
        ASSERT_TRUE(errore.Chiudi());
        EXPECT_EQ(UscitaDopoErrore, sessione.programma->AttendiUscita());
        EXPECT_EQ("", Differences(prima, ReadArchive(archivi.VareskoPath())));
    }
    EXPECT_EQ("", Differences(sorgente, ReadArchive(archivi.OlmeroPath())));
}

INSTANTIATE_TEST_SUITE_P(Archivi, VariantiDiArchivio,
                         testing::ValuesIn(importtest::ArchiveVariants()),
                         [](const testing::TestParamInfo<importtest::ArchiveVariant>& info) {
                             return info.param.name;
                         });

}  // namespace

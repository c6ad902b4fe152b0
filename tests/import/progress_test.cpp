// What the import run tells its watcher while it works, and what a stop at
// the watcher's request leaves behind.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/avanzamento_importazione.h"
#include "import/esecuzione_importazione.h"

#include "tests/import/archive_content.h"
#include "tests/import/archive_pair.h"
#include "tests/import/expected_destination.h"
#include "tests/support/test_database.h"
#include "tools/genera_archivi_campione/riempimento_olmero.h"

namespace importtest {
namespace {

using QVImport::Connessione;
using QVImport::EsitoImportazione;
using QVImport::FaseImportazione;
using QVImport::StatoImportazione;

// Keeps every state it is told; answers false, once, to the first state that
// matches stopAt.
class ProgressWatcher : public QVImport::AvanzamentoImportazione {
public:
    explicit ProgressWatcher(std::function<bool(const StatoImportazione&)> stopAt = nullptr)
        : stopAt(std::move(stopAt)) {}

    bool Avanza(const StatoImportazione& state) override {
        states.push_back(state);
        if (stopAt && !stopped && stopAt(state)) {
            stopped = true;
            return false;
        }
        return true;
    }

    std::vector<StatoImportazione> states;
    bool stopped = false;

private:
    std::function<bool(const StatoImportazione&)> stopAt;
};

std::string ProgressStepName(const StatoImportazione& state) {
    switch (state.fase) {
        case FaseImportazione::Apertura:
            return "opening";
        case FaseImportazione::Pulizia:
            return "clean-up";
        case FaseImportazione::Conteggio:
            return "counting";
        case FaseImportazione::Copia:
            return "copy " + state.titolo;
        case FaseImportazione::Conferma:
            return "commit";
    }
    return "?";
}

// A small sample source and a new Varesko, their content before any run,
// and the connection slots that the runs share.
class SmallSampleRun : public testing::Test {
protected:
    SmallSampleRun() : archives("") {
        campione::RiempiOlmero(archives.OlmeroPath(), campione::Quantita::Piccola(),
                               testsupport::TestUser, testsupport::TestPassword);
        source = ReadArchive(archives.OlmeroPath());
        before = ReadArchive(archives.VareskoPath());
    }

    EsitoImportazione ImportWatched(QVImport::AvanzamentoImportazione& watcher) {
        QVImport::EsecuzioneImportazione run(dbOlmero, dbVaresko,
                                             QVImport::ImpostazioniImportazione::DaAmbiente());
        return run.Esegui(wxString::FromUTF8(archives.OlmeroPath()),
                          wxString::FromUTF8(archives.VareskoPath()), watcher);
    }

    // Empty when Varesko holds what a complete import makes of it.
    std::string ImportedDifferences() const {
        return Differences(ExpectedDestination(source, before),
                           ReadArchive(archives.VareskoPath()));
    }

    const ArchivePair archives;
    ArchiveContent source;
    ArchiveContent before;
    Connessione dbOlmero, dbVaresko;
};

TEST_F(SmallSampleRun, TellsTheStepsInRunOrderWithCountsThatGrowToEachTablesTotal) {
    const std::vector<CopiedTable> tables = ExpectedCopiedRows(source);
    ProgressWatcher watcher;

    ASSERT_EQ(EsitoImportazione::Completata, ImportWatched(watcher));

    // The steps, each state told once its step has begun.
    std::vector<std::string> expectedSteps = {"opening", "clean-up", "counting"};
    int64_t total = 0;
    for (const CopiedTable& table : tables) {
        expectedSteps.push_back("copy " + table.title);
        total += table.rows;
    }
    expectedSteps.push_back("commit");
    std::vector<std::string> steps;
    for (const StatoImportazione& state : watcher.states)
        if (steps.empty() || steps.back() != ProgressStepName(state))
            steps.push_back(ProgressStepName(state));
    EXPECT_EQ(expectedSteps, steps);

    // Within a table its count starts at 0 and grows to the table's rows; the
    // run's count grows across the tables to the sum of them.
    std::size_t table = 0;
    int64_t runRows = 0;
    for (std::size_t index = 0; index < watcher.states.size(); ++index) {
        const StatoImportazione& state = watcher.states[index];
        SCOPED_TRACE("state " + std::to_string(index) + ": " + ProgressStepName(state) + " " +
                     std::to_string(state.righeTabella) + "/" +
                     std::to_string(state.totaleTabella));
        if (state.fase != FaseImportazione::Copia) continue;
        const bool tableBegins =
            ProgressStepName(watcher.states[index - 1]) != ProgressStepName(state);
        if (tableBegins) {
            EXPECT_EQ(0, state.righeTabella);
        } else {
            EXPECT_GE(state.righeTabella, watcher.states[index - 1].righeTabella);
        }
        ASSERT_LT(table, tables.size());
        EXPECT_EQ(tables[table].rows, state.totaleTabella);
        EXPECT_LE(state.righeTabella, state.totaleTabella);
        EXPECT_EQ(total, state.totale);
        EXPECT_GE(state.righe, runRows);
        runRows = state.righe;
        const bool tableEnds =
            ProgressStepName(watcher.states[index + 1]) != ProgressStepName(state);
        if (tableEnds) {
            EXPECT_EQ(tables[table].rows, state.righeTabella);
            ++table;
        }
    }
    EXPECT_EQ(tables.size(), table);
    EXPECT_EQ(total, runRows);
}

struct StopRequest {
    const char* name;
    std::function<bool(const StatoImportazione&)> at;
};

void PrintTo(const StopRequest& request, std::ostream* out) {
    *out << request.name;
}

class StopAsked : public SmallSampleRun, public testing::WithParamInterface<StopRequest> {};

// A stop asked at any step before the commit ends the run before it reads
// another row: both transactions rolled back, the connections closed, and
// neither archive changed, generators included. The same connection slots
// then serve a run that completes.
TEST_P(StopAsked, EndsTheRunWithNeitherArchiveChangedAndANewRunCompletes) {
    ProgressWatcher watcher(GetParam().at);

    EXPECT_EQ(EsitoImportazione::Interrotta, ImportWatched(watcher));

    ASSERT_TRUE(watcher.stopped);
    EXPECT_TRUE(GetParam().at(watcher.states.back())) << "told more after the stop";
    for (const Connessione& connection : {dbOlmero, dbVaresko})
        EXPECT_FALSE(connection && connection->IsConnected());
    EXPECT_EQ("", Differences(before, ReadArchive(archives.VareskoPath())));
    EXPECT_EQ("", Differences(source, ReadArchive(archives.OlmeroPath())));

    ProgressWatcher again;
    EXPECT_EQ(EsitoImportazione::Completata, ImportWatched(again));
    EXPECT_EQ("", ImportedDifferences());
}

bool AtStep(const StatoImportazione& state, FaseImportazione step) {
    return state.fase == step;
}

bool CopyingTable(const StatoImportazione& state, const char* title) {
    return state.fase == FaseImportazione::Copia && state.titolo == title;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StopAsked,
    testing::Values(StopRequest{"Apertura",
                                [](const StatoImportazione& s) {
                                    return AtStep(s, FaseImportazione::Apertura);
                                }},
                    StopRequest{"Pulizia",
                                [](const StatoImportazione& s) {
                                    return AtStep(s, FaseImportazione::Pulizia);
                                }},
                    StopRequest{"Conteggio",
                                [](const StatoImportazione& s) {
                                    return AtStep(s, FaseImportazione::Conteggio);
                                }},
                    // The generator of the customers has been restarted in the run by then.
                    StopRequest{"InizioMovimenti",
                                [](const StatoImportazione& s) {
                                    return CopyingTable(s, "Movimenti di magazzino");
                                }},
                    StopRequest{"FineArticoli",
                                [](const StatoImportazione& s) {
                                    return CopyingTable(s, "Articoli di magazzino") &&
                                           s.righeTabella > 0 && s.righeTabella == s.totaleTabella;
                                }},
                    StopRequest{"DatiDitta",
                                [](const StatoImportazione& s) {
                                    return CopyingTable(s, "Dati della ditta (stampe e banca)");
                                }}),
    [](const testing::TestParamInfo<StopRequest>& info) { return std::string(info.param.name); });

// Once the commit has begun the run completes whatever the answer.
TEST_F(SmallSampleRun, AStopAskedAtTheCommitIsNotHeeded) {
    ProgressWatcher watcher(
        [](const StatoImportazione& s) { return AtStep(s, FaseImportazione::Conferma); });

    EXPECT_EQ(EsitoImportazione::Completata, ImportWatched(watcher));
    EXPECT_TRUE(watcher.stopped);
    EXPECT_EQ("", ImportedDifferences());
}

}  // namespace
}  // namespace importtest

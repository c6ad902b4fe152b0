/*
 * Checks how the benchmark's command line is read, above all when --help counts as a request and
 * when it is the value of another option. Each case goes through Leggi, which builds an argv as
 * main would receive it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/benchmark_importazione/opzioni.h"

namespace {

benchmark::Opzioni Leggi(std::vector<std::string> argomenti) {
    argomenti.insert(argomenti.begin(), "benchmark_importazione");
    std::vector<char*> argv;
    // The pointers refer to the strings in argomenti, so the program name has to be inserted
    // before they are taken.
    for (std::string& argomento : argomenti) argv.push_back(argomento.data());
    return benchmark::LeggiOpzioni(static_cast<int>(argv.size()), argv.data());
}

TEST(OpzioniBenchmark, HelpWhereAnOptionIsExpectedAsksForTheUsageAlone) {
    const std::vector<std::vector<std::string>> casi = {
        {"--help"},
        {"-h"},
        {"--ripetizioni", "2", "--help"},
        {"-h", "--clienti"},  // nothing after it is read
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.front());
        EXPECT_TRUE(Leggi(caso).aiuto);
    }
}

TEST(OpzioniBenchmark, HelpAsTheValueOfAnOptionIsThatValue) {
    const benchmark::Opzioni opzioni = Leggi({"--cartella", "--help"});
    EXPECT_FALSE(opzioni.aiuto);
    EXPECT_EQ(opzioni.cartella, "--help");
    EXPECT_FALSE(Leggi({}).aiuto);
    // An option left without its value is an error.
    EXPECT_THROW(Leggi({"--ripetizioni"}), std::invalid_argument);
}

}  // namespace

// A fresh database file for each test, created in a scratch folder with the
// test schema, and a connection to it through the embedded engine.
#pragma once

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fbclient/ibpp.h"
#include "tests/support/scratch_folder.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A new, not yet connected database object for the test database.
    IBPP::Database NewDatabase() const;
    // Runs one statement in a transaction of its own and commits it.
    void Run(const std::string& sql);
    // Column 1 of the first row of a query, read as a 64-bit integer.
    int64_t QueryInteger(const std::string& sql);

    testsupport::ScratchFolder folder;
    std::string path = folder.File("test.fdb");
    IBPP::Database db;  // connected in SetUp
};

// Asserts that statement throws an IBPP::SQLException with engine code.
#define EXPECT_ENGINE_ERROR(statement, code)                     \
    do {                                                         \
        try {                                                    \
            statement;                                           \
            ADD_FAILURE() << "no SQLException from " #statement; \
        } catch (const IBPP::SQLException& error) {              \
            EXPECT_EQ(error.EngineCode(), code) << error.what(); \
        }                                                        \
    } while (false)

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/benchmark_importazione/tabelle_copiate.h"

namespace {

using benchmark::Istruzione;
using benchmark::TabellaCopiata;
using QVDB::ExecutedBy;

std::map<std::string, TabellaCopiata> Copiate(const std::vector<Istruzione>& istruzioni) {
    const std::map<std::string, std::vector<std::string>> olmero = {
        {"CLI_FOR", {"ID", "NOME", "NOTE", "CAP"}}, {"VUOTA", {"ID"}}};
    return benchmark::TabelleCopiate(
        istruzioni, [&](const std::string& tabella) { return olmero.at(tabella); });
}

TEST(TabelleCopiate, EachColumnIsReadSoThatTheCopyStoresWhatTheImportStored) {
    const std::map<std::string, TabellaCopiata> tabelle = Copiate({
        {ExecutedBy::Connection, "DELETE FROM CLI_FOR"},
        {ExecutedBy::WriteBack,
         "INSERT INTO CLI_FOR (ID, NOME, NOTE, RITENUTA, FISSO) VALUES (1, 'a, ''b'', c', '', 'F', "
         "7)"},
        {ExecutedBy::WriteBack,
         "INSERT INTO CLI_FOR (ID, NOME, NOTE, RITENUTA, CAP, FISSO) VALUES (2, '', 'x', 'F', "
         "'20100', 8)"},
        {ExecutedBy::WriteBack, "UPDATE CLI_FOR SET NOME = 'z' WHERE ID = 2"},
        {ExecutedBy::Connection, "INSERT INTO VUOTA (ID, NOME) VALUES (1, '')"},
    });
    ASSERT_EQ(tabelle.size(), 1u);
    const TabellaCopiata& cliFor = tabelle.at("CLI_FOR");
    EXPECT_EQ(cliFor.righe, 2);
    // NOME: an empty text in one row and a text with ", " and apostrophes in
    // the other; NOTE: empty in one; CAP: left out of a row, so NULL there;
    // RITENUTA: not in Olmero, the same in every row; FISSO: not in Olmero,
    // a value of its own per row.
    EXPECT_EQ(cliFor.colonne, (std::vector<std::string>{"ID", "NOME", "NOTE", "RITENUTA", "CAP"}));
    EXPECT_EQ(cliFor.espressioni,
              (std::vector<std::string>{"ID", "COALESCE(NOME, _NONE '')",
                                        "COALESCE(NOTE, _NONE '')", "'F'", "CAP"}));
    EXPECT_EQ(cliFor.colonneOlmero, (std::vector<std::string>{"ID", "NOME", "NOTE", "CAP"}));
    EXPECT_EQ(benchmark::Elenco(cliFor.colonne), "ID, NOME, NOTE, RITENUTA, CAP");
    EXPECT_EQ(benchmark::ElementiElenco("A, 'x, ''y'', z', "),
              (std::vector<std::string>{"A", "'x, ''y'', z'", ""}));
}

}  // namespace

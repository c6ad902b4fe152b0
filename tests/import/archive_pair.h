// An Olmero and a Varesko archive in a temporary folder, made from the
// schemas of tools/schema, as the import dialog finds them:
// <folder>/Olmero/Olmero.fdb and <folder>/Varesko/Varesko.fdb.
#pragma once

#include <string>
#include <vector>

#include "import/esecuzione_importazione.h"
#include "tests/support/scratch_folder.h"

namespace importtest {

// The text of a file of the source tree.
std::string SourceFile(const std::string& relativePath);

// text with the one occurrence of from replaced by to; throws
// std::logic_error when from is not in text exactly once.
std::string ReplacedOnce(std::string text, const std::string& from, const std::string& to);

// The schemas the two archives are made from: those of tools/schema, or
// variants of them.
struct Schemas {
    std::string olmero = SourceFile("tools/schema/olmero.sql");
    std::string varesko = SourceFile("tools/schema/varesko.sql");
};

// A text of a schema replaced by another, to make a variant of it.
struct Replacement {
    std::string from;
    std::string to;
};

// The schema with the replacements made; std::logic_error when a text to
// replace is not in it exactly once.
std::string Replaced(std::string schema, const std::vector<Replacement>& replacements);

class ArchivePair {
public:
    // olmeroRows runs after the Olmero schema, vareskoRows after the Varesko
    // schema; by default Varesko holds the rows of a new installation.
    explicit ArchivePair(
        const std::string& olmeroRows,
        const std::string& vareskoRows = SourceFile("tools/schema/varesko_seed.sql"),
        const std::string& folderName = "archivi", const Schemas& schemas = Schemas());

    const std::string& OlmeroPath() const { return olmeroPath; }
    const std::string& VareskoPath() const { return vareskoPath; }
    // The folders of the two files, as a user names them to the program.
    std::string OlmeroFolder() const;
    std::string VareskoFolder() const;

    // Runs an import on the pair with the given connection slots, which keep
    // the run's connections afterwards; copied, when given, receives the rows
    // copied into each table.
    QVImport::EsitoImportazione Import(
        QVImport::Connessione& dbOlmero, QVImport::Connessione& dbVaresko,
        std::vector<QVImport::TabellaCopiata>* copied = nullptr) const;

private:
    testsupport::ScratchFolder scratch;
    std::string olmeroPath;
    std::string vareskoPath;
};

}  // namespace importtest

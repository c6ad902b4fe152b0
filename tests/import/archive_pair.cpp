#include "tests/import/archive_pair.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "import/conversione_stringhe.h"
#include "tests/support/database_template.h"
#include "tests/support/test_database.h"

namespace importtest {

namespace {

// The empty archive of a schema, made once per test program. The template
// keeps a pointer to the schema text: the map's key, which never moves.
testsupport::DatabaseTemplate& EmptyArchive(const std::string& schema) {
    static std::map<std::string, std::unique_ptr<testsupport::DatabaseTemplate>> archives;
    const auto entry = archives.try_emplace(schema).first;
    if (!entry->second)
        entry->second = std::make_unique<testsupport::DatabaseTemplate>(entry->first.c_str());
    return *entry->second;
}

void MakeArchive(const std::string& schema, const std::string& rows,
                 const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    EmptyArchive(schema).CopyTo(path.u8string());
    if (!rows.empty()) testsupport::RunIsql(path.u8string(), rows);
}

std::string Folder(const std::string& path) {
    return std::filesystem::u8path(path).parent_path().u8string();
}

}  // namespace

std::string ReplacedOnce(std::string text, const std::string& from, const std::string& to) {
    const auto where = text.find(from);
    if (where == std::string::npos || text.find(from, where + 1) != std::string::npos)
        throw std::logic_error("not once in the text: " + from);
    return text.replace(where, from.size(), to);
}

std::string SourceFile(const std::string& relativePath) {
    return testsupport::ReadSourceFile(relativePath);
}

std::string Replaced(std::string schema, const std::vector<Replacement>& replacements) {
    for (const Replacement& replacement : replacements) {
        const auto at = schema.find(replacement.from);
        if (at == std::string::npos || schema.find(replacement.from, at + 1) != std::string::npos)
            throw std::logic_error("not once in the schema: " + replacement.from);
        schema.replace(at, replacement.from.size(), replacement.to);
    }
    return schema;
}

ArchivePair::ArchivePair(const std::string& olmeroRows, const std::string& vareskoRows,
                         const std::string& folderName, const Schemas& schemas) {
    // Every test makes its pair before it attaches any database. Whatever the
    // locale of the machine, the tests start from none, as a program started
    // without one, and then use UTF-8 file names as the import run does; so
    // do the engine's tools they start (isql-fb reads names by its locale).
    std::setlocale(LC_CTYPE, "C");
    QVImport::UsaNomiFileUtf8();
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::filesystem::path base = std::filesystem::u8path(scratch.File(folderName));
    MakeArchive(schemas.olmero, olmeroRows, base / "Olmero" / "Olmero.fdb");
    MakeArchive(schemas.varesko, vareskoRows, base / "Varesko" / "Varesko.fdb");
    olmeroPath = (base / "Olmero" / "Olmero.fdb").u8string();
    vareskoPath = (base / "Varesko" / "Varesko.fdb").u8string();
}

std::string ArchivePair::OlmeroFolder() const {
    return Folder(olmeroPath);
}

std::string ArchivePair::VareskoFolder() const {
    return Folder(vareskoPath);
}

QVImport::EsitoImportazione ArchivePair::Import(
    QVImport::Connessione& dbOlmero, QVImport::Connessione& dbVaresko,
    std::vector<QVImport::TabellaCopiata>* copied) const {
    QVImport::EsecuzioneImportazione run(dbOlmero, dbVaresko,
                                         QVImport::ImpostazioniImportazione::DaAmbiente());
    QVImport::AvanzamentoImportazione unwatched;
    const QVImport::EsitoImportazione outcome =
        run.Esegui(wxString::FromUTF8(olmeroPath), wxString::FromUTF8(vareskoPath), unwatched);
    if (copied) *copied = run.RigheCopiate();
    return outcome;
}

}  // namespace importtest

#include "tests/import/archive_pair.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "import/narrow_string.h"
#include "tests/support/database_template.h"
#include "tests/support/test_database.h"

namespace importtest {

namespace {

// The empty archive of a schema file, made once per test program.
testsupport::DatabaseTemplate& EmptyArchive(const std::string& schemaFile) {
    static std::map<std::string, std::string> schemas;
    static std::map<std::string, testsupport::DatabaseTemplate> archives;
    const std::string& schema = schemas.emplace(schemaFile, SourceFile(schemaFile)).first->second;
    return archives.try_emplace(schemaFile, schema.c_str()).first->second;
}

void MakeArchive(const std::string& schemaFile, const std::string& rows,
                 const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    EmptyArchive(schemaFile).CopyTo(path.u8string());
    if (!rows.empty()) testsupport::RunIsql(path.u8string(), rows);
}

}  // namespace

std::string SourceFile(const std::string& relativePath) {
    return testsupport::ReadSourceFile(relativePath);
}

ArchivePair::ArchivePair(const std::string& olmeroRows, const std::string& vareskoRows,
                         const std::string& folderName) {
    // Every test makes its pair before it attaches any database. Whatever the
    // locale of the machine, the tests start from none, as a program started
    // without one, and then use UTF-8 file names as the import run does; so
    // do the engine's tools they start (isql-fb reads names by its locale).
    std::setlocale(LC_CTYPE, "C");
    QVImport::UseUtf8FileNames();
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::filesystem::path base = std::filesystem::u8path(scratch.File(folderName));
    MakeArchive("tools/schema/olmero.sql", olmeroRows, base / "Olmero" / "Olmero.fdb");
    MakeArchive("tools/schema/varesko.sql", vareskoRows, base / "Varesko" / "Varesko.fdb");
    olmeroPath = (base / "Olmero" / "Olmero.fdb").u8string();
    vareskoPath = (base / "Varesko" / "Varesko.fdb").u8string();
}

QVImport::EsitoImportazione ArchivePair::Import(QVImport::Connessione& dbOlmero,
                                                QVImport::Connessione& dbVaresko) const {
    QVImport::EsecuzioneImportazione run(dbOlmero, dbVaresko,
                                         QVImport::ImpostazioniImportazione::DaAmbiente());
    return run.Esegui(wxString::FromUTF8(olmeroPath), wxString::FromUTF8(vareskoPath));
}

}  // namespace importtest

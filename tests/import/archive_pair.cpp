#include "tests/import/archive_pair.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "tests/support/test_database.h"

namespace importtest {

namespace {

// An empty archive made from a schema file once per test program and copied
// for every pair. Forced writes are switched off on it (and so on its
// copies): the engine would otherwise write every page synchronously, which
// makes up most of a test's time, and test archives need not survive a
// power cut.
const std::string& EmptyArchive(const std::string& schemaFile) {
    static testsupport::ScratchFolder folder;
    static std::map<std::string, std::string> archives;
    std::string& path = archives[schemaFile];
    if (path.empty()) {
        const std::string file = folder.File(std::to_string(archives.size()) + ".fdb");
        testsupport::CreateDatabase(file, SourceFile(schemaFile));
        const std::string command = "gfix -write async -user " +
                                    std::string(testsupport::TestUser) + " -password " +
                                    testsupport::TestPassword + " " + file;
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
        path = file;
    }
    return path;
}

void MakeArchive(const std::string& schemaFile, const std::string& rows,
                 const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(EmptyArchive(schemaFile), path);
    if (!rows.empty()) testsupport::RunIsql(path.u8string(), rows);
}

}  // namespace

std::string SourceFile(const std::string& relativePath) {
    return testsupport::ReadSourceFile(relativePath);
}

ArchivePair::ArchivePair(const std::string& olmeroRows, const std::string& vareskoRows,
                         const std::string& folderName) {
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

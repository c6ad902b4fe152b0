// A database made once per test program from a schema and copied for each
// test: isql takes seconds to create one, since every DDL commit is written
// through to disk, while a copy takes nothing. The template has forced writes
// off, so its copies commit quickly too.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_database.h"

namespace testsupport {

class DatabaseTemplate {
public:
    explicit DatabaseTemplate(const char* schema) : schema(schema) {}

    // A fresh database at path holding the schema.
    void CopyTo(const std::string& path) {
        if (!made) Make();
        std::filesystem::copy_file(File(), path);
    }

private:
    std::string File() const { return folder.File("template.fdb"); }

    void Make() {
        CreateDatabase(File(), schema);
        WriteAsynchronously(File());
        made = true;
    }

    const char* schema;
    ScratchFolder folder;
    bool made = false;
};

}  // namespace testsupport

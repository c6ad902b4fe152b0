// A temporary folder that is removed with everything in it when the object
// goes out of scope.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path; }
    // Path of a file or folder inside this one, with the platform's separator.
    std::string File(const std::string& name) const {
        return (std::filesystem::path(path) / name).string();
    }

private:
    std::string path;
};

}  // namespace testsupport

#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

// A new folder with a random name: create_directory tells whether it made
// the folder or found one of that name.
ScratchFolder::ScratchFolder() {
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = base / ("qvtest-" + std::to_string(numbers()));
        if (std::filesystem::create_directory(candidate)) {
            path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("no scratch folder could be created in " + base.string());
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace testsupport

// A new folder for the archives of one benchmark, removed with everything
// in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace benchmark {

class CartellaDiLavoro {
public:
    // Made inside dentro; when it is empty, inside TMPDIR or /tmp.
    explicit CartellaDiLavoro(const std::string& dentro);
    ~CartellaDiLavoro();
    CartellaDiLavoro(const CartellaDiLavoro&) = delete;
    CartellaDiLavoro& operator=(const CartellaDiLavoro&) = delete;

    // path of a file in the folder.
    std::string File(const std::string& nome) const;

private:
    std::filesystem::path percorso;
};

}  // namespace benchmark

/*
 * Takes the folder it was given or the system's temporary one, makes a uniquely named folder
 * inside it, hands out paths below that, and deletes the whole tree at destruction.
 */
#include "tools/benchmark_importazione/cartella_di_lavoro.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace benchmark {

namespace {

std::filesystem::path Genitore(const std::string& dentro) {
    if (!dentro.empty()) return dentro;
    const char* temporanea = std::getenv("TMPDIR");
    // A TMPDIR set to nothing counts as unset.
    return temporanea != nullptr && *temporanea != '\0' ? temporanea : "/tmp";
}

}  // namespace

CartellaDiLavoro::CartellaDiLavoro(const std::string& dentro) {
    const std::filesystem::path genitore = std::filesystem::absolute(Genitore(dentro));
    std::filesystem::create_directories(genitore);
    std::string modello = (genitore / "benchmark_importazione.XXXXXX").string();
    // mkdtemp writes the final name over the six X in place, so it needs a writable buffer ending
    // in a null.
    std::vector<char> nome(modello.begin(), modello.end());
    nome.push_back('\0');
    if (mkdtemp(nome.data()) == nullptr)
        throw std::runtime_error("impossibile creare una cartella in " + genitore.string());
    percorso = nome.data();
}

CartellaDiLavoro::~CartellaDiLavoro() {
    // With an error code, a removal that fails is passed over instead of throwing out of the
    // destructor.
    std::error_code ignorato;
    std::filesystem::remove_all(percorso, ignorato);
}

std::string CartellaDiLavoro::File(const std::string& nome) const {
    return (percorso / nome).string();
}

}  // namespace benchmark

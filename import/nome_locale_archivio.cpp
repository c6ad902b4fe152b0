#include "import/detail/nome_locale_archivio.h"

#include "import/secondo_nome_in_sospeso.h"

#ifndef _WIN32
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#endif

namespace QVImport {

#ifdef _WIN32

// A Windows path has no colon but the drive letter's, which the engine reads
// as a drive.
NomeLocaleArchivio::NomeLocaleArchivio(const std::string& percorso) : m_nome(percorso) {}

NomeLocaleArchivio::~NomeLocaleArchivio() = default;

void RimuoviSecondoNomeInSospeso() noexcept {}

#else

namespace {

// The second name of the moment, where a signal handler can read it: fixed
// buffers, and how much of them holds a name. The folder is noted as the
// template that mkdtemp fills in place, before it exists, so that a signal
// at any moment after its creation finds it. The run opens one archive at a
// time, so one of each is enough.
enum FaseSecondoNome : int { Nessuno, Cartella, CartellaECollegamento };
std::atomic<int> faseAnnotata{Nessuno};
char cartellaInSospeso[PATH_MAX];
char secondoNomeInSospeso[PATH_MAX];
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

bool Annota(char (&destinazione)[PATH_MAX], const std::string& testo) {
    if (testo.size() >= PATH_MAX) return false;
    std::memcpy(destinazione, testo.c_str(), testo.size() + 1);
    return true;
}

// The full path with links resolved, as the engine itself resolves it; a
// relative path is taken from the working directory, as the file test took
// it. The path as given when it cannot be resolved: the engine reports why.
std::string PercorsoReale(const std::string& percorso) {
    const std::unique_ptr<char, decltype(&std::free)> reale(realpath(percorso.c_str(), nullptr),
                                                            &std::free);
    return reale ? std::string(reale.get()) : percorso;
}

std::string SenzaDuePunti(std::string testo) {
    for (char& carattere : testo)
        if (carattere == ':') carattere = '_';
    return testo;
}

}  // namespace

NomeLocaleArchivio::NomeLocaleArchivio(const std::string& percorso)
    : m_nome(PercorsoReale(percorso)) {
    const std::string::size_type duePunti = m_nome.find(':');
    // A path that could not be resolved is left to the engine, which says why.
    if (duePunti == std::string::npos || m_nome[0] != '/') return;
    // The folders above the first name that holds ':', nearest first; ""
    // stands for the root.
    for (std::string cartella = m_nome.substr(0, m_nome.rfind('/', duePunti));;
         cartella.erase(cartella.rfind('/'))) {
        if (CollegaIn(cartella)) return;
        if (cartella.empty()) break;
    }
    throw std::runtime_error(
        "Impossibile aprire l'archivio " + percorso +
        ": il motore di Firebird legge un percorso che contiene ':' come l'indirizzo di un "
        "server, e in nessuna cartella dello stesso disco senza ':' nel percorso e' stato "
        "possibile dare all'archivio un secondo nome.");
}

NomeLocaleArchivio::~NomeLocaleArchivio() {
    if (!m_cartellaCollegamento.empty()) RimuoviSecondoNomeInSospeso();
}

// False when the folder takes no new folder or the second name (not
// writable, another file system, a path too long to note).
bool NomeLocaleArchivio::CollegaIn(const std::string& cartella) {
    if (!Annota(cartellaInSospeso, cartella + "/.importazione-XXXXXX")) return false;
    faseAnnotata = Cartella;
    if (mkdtemp(cartellaInSospeso) == nullptr) {
        faseAnnotata = Nessuno;
        return false;
    }
    const std::string nuova = cartellaInSospeso;
    const std::string secondoNome =
        nuova + "/" + SenzaDuePunti(m_nome.substr(m_nome.rfind('/') + 1));
    if (!Annota(secondoNomeInSospeso, secondoNome)) {
        RimuoviSecondoNomeInSospeso();
        return false;
    }
    faseAnnotata = CartellaECollegamento;
    if (link(m_nome.c_str(), secondoNome.c_str()) != 0) {
        RimuoviSecondoNomeInSospeso();
        return false;
    }
    m_cartellaCollegamento = nuova;
    m_nome = secondoNome;
    return true;
}

// The mark goes down only once both are gone: a signal in between removes
// what is left, and a removal that finds nothing does no harm (the folder or
// the link may not be made yet).
void RimuoviSecondoNomeInSospeso() noexcept {
    const int fase = faseAnnotata;
    if (fase == Nessuno) return;
    if (fase == CartellaECollegamento) unlink(secondoNomeInSospeso);
    rmdir(cartellaInSospeso);
    faseAnnotata = Nessuno;
}

#endif

}  // namespace QVImport

/*
 * Holds back the closing signals while an object of this class lives: the constructor installs
 * Nota in place of their handlers, Nota only records, and the destructor restores the handlers and
 * raises what was recorded. On Windows both do nothing.
 */
#include "import/detail/segnali_rinviati.h"

#ifndef _WIN32
#include <atomic>
#endif

namespace QVImport {

#ifdef _WIN32

SegnaliRinviati::SegnaliRinviati() = default;
SegnaliRinviati::~SegnaliRinviati() = default;

#else

namespace {

const int SegnaliDiChiusura[] = {SIGTERM, SIGINT, SIGHUP};

// The first signal that came meanwhile; 0 for none. Written by the handler,
// in whatever thread it runs.
std::atomic<int> segnaleNotato{0};
static_assert(std::atomic<int>::is_always_lock_free, "written by a signal handler");

void Nota(int segnale) {
    int nessuno = 0;
    // Succeeds only from 0: a SIGINT after a SIGTERM leaves SIGTERM.
    segnaleNotato.compare_exchange_strong(nessuno, segnale);
}

}  // namespace

SegnaliRinviati::SegnaliRinviati() {
    static_assert(sizeof SegnaliDiChiusura / sizeof SegnaliDiChiusura[0] == QuantiSegnali,
                  "one saved handler per signal");
    sigset_t bloccati;
    pthread_sigmask(SIG_BLOCK, nullptr, &bloccati);
    struct sigaction nota {};
    nota.sa_handler = Nota;
    sigemptyset(&nota.sa_mask);
    for (int indice = 0; indice < QuantiSegnali; ++indice) {
        const int segnale = SegnaliDiChiusura[indice];
        // A signal the calling thread already blocks keeps its handler.
        if (sigismember(&bloccati, segnale)) continue;
        m_rinviato[indice] = sigaction(segnale, &nota, &m_precedenti[indice]) == 0;
    }
}

SegnaliRinviati::~SegnaliRinviati() {
    for (int indice = 0; indice < QuantiSegnali; ++indice)
        if (m_rinviato[indice])
            sigaction(SegnaliDiChiusura[indice], &m_precedenti[indice], nullptr);
    // Raised after the loop, so the restored handler receives it, not Nota.
    if (const int segnale = segnaleNotato.exchange(0)) raise(segnale);
}

#endif

}  // namespace QVImport

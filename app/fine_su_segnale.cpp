#include "app/detail/fine_su_segnale.h"

#ifndef _WIN32
#include <signal.h>

#include <initializer_list>

#include "import/secondo_nome_in_sospeso.h"
#endif

#ifndef _WIN32

namespace {

// Removes what the run keeps on disk for a moment; then the signal's default
// action ends the process as the signal would have without any handler, once
// the handlers return.
void TerminaConIlSegnale(int segnale) {
    QVImport::RimuoviSecondoNomeInSospeso();
    signal(segnale, SIG_DFL);
    raise(segnale);
}

bool Ignorato(int segnale) {
    struct sigaction attuale {};
    sigaction(segnale, nullptr, &attuale);
    return (attuale.sa_flags & SA_SIGINFO) == 0 && attuale.sa_handler == SIG_IGN;
}

}  // namespace

// An ignored signal stays ignored: the client library installs its handler
// over it too, so it is also blocked, here in the one thread there is and
// through it in every thread started later, which inherit the mask.
void TerminaSuSegnaleDiChiusura() {
    struct sigaction azione {};
    azione.sa_handler = TerminaConIlSegnale;
    sigemptyset(&azione.sa_mask);
    sigset_t ignorati;
    sigemptyset(&ignorati);
    for (const int segnale : {SIGTERM, SIGINT, SIGHUP}) {
        if (Ignorato(segnale))
            sigaddset(&ignorati, segnale);
        else
            sigaction(segnale, &azione, nullptr);
    }
    pthread_sigmask(SIG_BLOCK, &ignorati, nullptr);
}

#else

void TerminaSuSegnaleDiChiusura() {}

#endif

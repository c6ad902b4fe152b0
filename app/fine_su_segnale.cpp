#include "app/detail/fine_su_segnale.h"

#ifndef _WIN32
#include <signal.h>

#include <initializer_list>
#endif

#ifndef _WIN32

namespace {

// The signal's default action ends the process as the signal would have
// without any handler; it takes effect once the handlers return.
void TerminaConIlSegnale(int segnale) {
    signal(segnale, SIG_DFL);
    raise(segnale);
}

}  // namespace

void TerminaSuSegnaleDiChiusura() {
    struct sigaction azione {};
    azione.sa_handler = TerminaConIlSegnale;
    sigemptyset(&azione.sa_mask);
    for (const int segnale : {SIGTERM, SIGINT}) sigaction(segnale, &azione, nullptr);
}

#else

void TerminaSuSegnaleDiChiusura() {}

#endif

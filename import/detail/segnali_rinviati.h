// While the destination commits, the closing signals (SIGTERM, SIGINT,
// SIGHUP) wait. Once the commit has begun the run cannot be stopped, and a
// process ended in the middle of it would leave Varesko's generators with
// the run's values although its rows stay as they were. So for as long as
// an object of this class lives, such a signal is only noted; when it goes
// (the commit done, or failed and the generators put back), the handlers of
// before come back and the signal noted is raised again, so that it ends
// the program as it would have (app/detail/fine_su_segnale.h).
//
// The handlers of before are set aside for the while, the Firebird client
// library's too, which would otherwise close the archive under the commit.
// A signal blocked here (ignored since the program started) is left alone.
// Nothing to do on Windows, where these signals do not come.
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

namespace QVImport {

class SegnaliRinviati {
public:
    SegnaliRinviati();
    ~SegnaliRinviati();
    SegnaliRinviati(const SegnaliRinviati&) = delete;
    SegnaliRinviati& operator=(const SegnaliRinviati&) = delete;

#ifndef _WIN32
private:
    static constexpr int QuantiSegnali = 3;
    struct sigaction m_precedenti[QuantiSegnali] {};
    bool m_rinviato[QuantiSegnali] = {};
#endif
};

}  // namespace QVImport

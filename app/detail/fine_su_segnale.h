// SIGTERM (a session that logs out) and SIGINT (Ctrl+C in a terminal) end
// the program at once, whatever it is doing: nothing is committed, and the
// archives keep nothing of a run that had not committed yet.
//
// From its first use on, the Firebird client library answers both signals on
// its own: it closes every attachment ("connection shutdown") and lets the
// process run on. It keeps the handlers that it finds installed then and
// calls them as well, so ours are installed before anything else runs.
#pragma once

// Call once, at the start of the program. Nothing to do on Windows, where the
// library installs no such handlers.
void TerminaSuSegnaleDiChiusura();

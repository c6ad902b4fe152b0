// SIGTERM (a session that logs out), SIGINT (Ctrl+C in a terminal) and
// SIGHUP (its terminal closed) end the program at once, whatever it is
// doing: nothing is committed, and the archives keep nothing of a run that
// had not committed yet; nor does the disk keep the second name of an
// archive being opened (import/secondo_nome_in_sospeso.h). Only while
// Varesko's archive commits does such a signal wait for the commit to end,
// and then ends the program the same way (import/detail/segnali_rinviati.h).
//
// From its first use on, the Firebird client library answers SIGTERM and
// SIGINT on its own: it closes every attachment ("connection shutdown") and
// lets the process run on. It keeps the handlers that it finds installed then
// and calls them as well, so ours are installed before anything else runs.
//
// A signal ignored when the program starts (nohup, `trap '' TERM`, a session
// manager) is left ignored, as is the convention.
#pragma once

// Call once, at the start of the program, before any thread exists. Nothing
// to do on Windows, where the library installs no such handlers.
void TerminaSuSegnaleDiChiusura();

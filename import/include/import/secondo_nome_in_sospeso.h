// While an archive in a folder whose path holds ':' is being opened, a second
// name of its file exists beside the user's folders (nome_locale_archivio.h).
// A closing signal that ends the program in that moment removes it from its
// handler, so that nothing of the run outlives the process.
#pragma once

namespace QVImport {

// Removes the second name that exists at this moment, and its folder; does
// nothing when there is none. Only async-signal-safe calls: for a handler of
// a signal, in whatever thread it runs.
void RimuoviSecondoNomeInSospeso() noexcept;

}  // namespace QVImport

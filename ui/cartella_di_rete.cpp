/*
 * Tells whether a folder is on a network share and builds the message that refuses it. On Windows
 * the text is tested as given, then its full path is tested for the same leading separators and
 * for a mapped drive; elsewhere the answer is always no.
 */
#include "ui/detail/cartella_di_rete.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>

#include <string>
#endif

#include "ui/testo_tradotto.h"

#ifdef __WXMSW__

namespace {

bool IniziaConDueSeparatori(const std::wstring& testo) {
    const auto separatore = [&](size_t posizione) {
        // The length is tested first, so a text of fewer than two characters is never read past
        // its end.
        return testo.size() > posizione && (testo[posizione] == L'\\' || testo[posizione] == L'/');
    };
    return separatore(0) && separatore(1);
}

// The folder's full path as the system resolves it; empty when it cannot.
std::wstring PercorsoCompleto(const std::wstring& cartella) {
    // With no buffer the call returns the length including the final zero, or 0 on failure. The
    // second call returns it without the zero, which the resize then drops: 8 and then 7 for
    // C:\dati.
    std::wstring completo(GetFullPathNameW(cartella.c_str(), 0, nullptr, nullptr), L'\0');
    if (completo.empty()) return completo;
    completo.resize(GetFullPathNameW(cartella.c_str(), static_cast<DWORD>(completo.size()),
                                     &completo[0], nullptr));
    return completo;
}

// A drive letter that the system reports as mapped to a network share.
bool SuUnitaDiRete(const std::wstring& percorso) {
    if (percorso.size() < 2 || percorso[1] != L':') return false;
    // The system wants the root with its final backslash, not the bare letter.
    const wchar_t radice[] = {percorso[0], L':', L'\\', L'\0'};
    return GetDriveTypeW(radice) == DRIVE_REMOTE;
}

}  // namespace

bool CartellaDiRete(const wxString& cartella) {
    const std::wstring testo = cartella.ToStdWstring();
    if (IniziaConDueSeparatori(testo)) return true;
    const std::wstring completo = PercorsoCompleto(testo);
    // The separators are tested again because a relative folder shows its share only once
    // resolved. An empty path fails both tests.
    return IniziaConDueSeparatori(completo) || SuUnitaDiRete(completo);
}

#else

bool CartellaDiRete(const wxString&) {
    return false;
}

#endif

wxString MessaggioCartellaDiRete(const wxString& prodotto) {
    return TestoTradotto("La cartella degli archivi di ") + prodotto +
           TestoTradotto(
               " è una cartella di rete: Firebird non apre archivi che si trovano su un altro "
               "computer, né con l'indirizzo di rete (\\\\server\\...) né attraverso una "
               "lettera di unità collegata alla rete. Eseguire questo programma sul computer "
               "che contiene gli archivi, oppure copiare gli archivi su un disco di questo "
               "computer, e ripetere.");
}

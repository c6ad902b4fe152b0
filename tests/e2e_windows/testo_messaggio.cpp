// testo_messaggio TITOLO FILE: writes into FILE, in UTF-8, the text that the
// visible message box titled TITOLO shows, as a user reads it; ends with 1
// when no such message box is open. A Windows program, run in the same
// Windows installation as the program whose message it reads: what a message
// box shows is not seen from outside Windows.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::wstring Classe(HWND finestra) {
    wchar_t nome[64] = L"";
    GetClassNameW(finestra, nome, 64);
    return nome;
}

std::wstring Testo(HWND finestra) {
    std::wstring testo(static_cast<size_t>(GetWindowTextLengthW(finestra)) + 1, L'\0');
    testo.resize(
        static_cast<size_t>(GetWindowTextW(finestra, &testo[0], static_cast<int>(testo.size()))));
    return testo;
}

std::string Utf8(const std::wstring& testo) {
    if (testo.empty()) return std::string();
    const int dimensione = WideCharToMultiByte(
        CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), nullptr, 0, nullptr, nullptr);
    std::string convertito(static_cast<size_t>(dimensione), '\0');
    WideCharToMultiByte(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), &convertito[0],
                        dimensione, nullptr, nullptr);
    return convertito;
}

struct Ricerca {
    std::wstring titolo;
    HWND trovata = nullptr;
};

// A message box is a dialog of the system's class, as a task dialog is.
BOOL CALLBACK CercaMessaggio(HWND finestra, LPARAM dati) {
    auto& ricerca = *reinterpret_cast<Ricerca*>(dati);
    if (!IsWindowVisible(finestra) || Classe(finestra) != L"#32770" ||
        Testo(finestra) != ricerca.titolo)
        return TRUE;
    ricerca.trovata = finestra;
    return FALSE;
}

// The texts it shows are its static controls that hold one (the icon is a
// static control with none).
BOOL CALLBACK RaccogliTesto(HWND controllo, LPARAM dati) {
    auto& testi = *reinterpret_cast<std::vector<std::wstring>*>(dati);
    const std::wstring testo = Testo(controllo);
    if (Classe(controllo) == L"Static" && IsWindowVisible(controllo) && !testo.empty())
        testi.push_back(testo);
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    Ricerca ricerca{argv[1]};
    EnumWindows(CercaMessaggio, reinterpret_cast<LPARAM>(&ricerca));
    if (ricerca.trovata == nullptr) return 1;
    std::vector<std::wstring> testi;
    EnumChildWindows(ricerca.trovata, RaccogliTesto, reinterpret_cast<LPARAM>(&testi));
    std::wstring testo;
    for (const std::wstring& parte : testi) testo += (testo.empty() ? L"" : L"\n\n") + parte;
    // Windows writes the lines of a control's text with \r\n.
    std::wstring righe;
    for (wchar_t carattere : testo)
        if (carattere != L'\r') righe += carattere;
    std::ofstream(std::filesystem::path(argv[2]), std::ios::binary) << Utf8(righe);
    return 0;
}

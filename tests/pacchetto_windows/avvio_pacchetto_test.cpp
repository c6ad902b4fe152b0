// The program of the package, unpacked beside a Varesko.exe, starts under
// wine and shows its import dialog; closing the dialog ends it as every
// normal end does, with exit status -1.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace {

const wchar_t* const TitoloDialogo = L"Importa dati Olmero";

// The folder in the form Windows takes it: wine shows the file system as Z:.
std::wstring CartellaPacchetto() {
    const std::string cartella = QV_CARTELLA_PACCHETTO;
    std::wstring percorso = L"Z:" + std::wstring(cartella.begin(), cartella.end());
    std::replace(percorso.begin(), percorso.end(), L'/', L'\\');
    return percorso;
}

struct Ricerca {
    DWORD processo;
    HWND trovata;
};

BOOL CALLBACK CercaDialogo(HWND finestra, LPARAM dati) {
    auto& ricerca = *reinterpret_cast<Ricerca*>(dati);
    DWORD processo = 0;
    GetWindowThreadProcessId(finestra, &processo);
    wchar_t titolo[100] = L"";
    GetWindowTextW(finestra, titolo, 100);
    if (processo != ricerca.processo || !IsWindowVisible(finestra) ||
        std::wstring(titolo) != TitoloDialogo)
        return TRUE;
    ricerca.trovata = finestra;
    return FALSE;
}

// The visible dialog of the process, waited for up to a minute: wine's first
// start of a program in a new installation is slow.
HWND AttendiDialogo(DWORD processo) {
    Ricerca ricerca{processo, nullptr};
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (ricerca.trovata == nullptr && std::chrono::steady_clock::now() < limite) {
        EnumWindows(CercaDialogo, reinterpret_cast<LPARAM>(&ricerca));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return ricerca.trovata;
}

// The program started from the package's folder, as a double click does; a
// program still running at the end of the test is ended by force.
class ProgrammaAvviato {
public:
    explicit ProgrammaAvviato(const std::wstring& cartella) {
        const std::wstring programma = cartella + L"\\importa_da_olmero_a_varesko.exe";
        STARTUPINFOW avvio{};
        avvio.cb = sizeof(avvio);
        PROCESS_INFORMATION processo{};
        if (!CreateProcessW(programma.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                            cartella.c_str(), &avvio, &processo))
            return;
        CloseHandle(processo.hThread);
        m_processo = processo.hProcess;
        m_id = processo.dwProcessId;
    }
    ~ProgrammaAvviato() {
        if (m_processo == nullptr) return;
        if (WaitForSingleObject(m_processo, 0) == WAIT_TIMEOUT) TerminateProcess(m_processo, 1);
        CloseHandle(m_processo);
    }
    ProgrammaAvviato(const ProgrammaAvviato&) = delete;
    ProgrammaAvviato& operator=(const ProgrammaAvviato&) = delete;

    bool Avviato() const { return m_processo != nullptr; }
    DWORD Id() const { return m_id; }

    // The exit status, once it has ended within a minute.
    bool Attendi(DWORD& stato) const {
        return WaitForSingleObject(m_processo, 60000) == WAIT_OBJECT_0 &&
               GetExitCodeProcess(m_processo, &stato);
    }

private:
    HANDLE m_processo = nullptr;
    DWORD m_id = 0;
};

TEST(PacchettoWindows, IlProgrammaEstrattoAccantoAVareskoMostraIlDialogo) {
    const ProgrammaAvviato programma(CartellaPacchetto());
    ASSERT_TRUE(programma.Avviato()) << "error " << GetLastError();

    const HWND dialogo = AttendiDialogo(programma.Id());
    ASSERT_NE(dialogo, nullptr) << "no window titled \"Importa dati Olmero\"";

    // Closed as the user closes it: every normal end gives -1.
    PostMessageW(dialogo, WM_CLOSE, 0, 0);
    DWORD stato = 0;
    ASSERT_TRUE(programma.Attendi(stato));
    EXPECT_EQ(stato, static_cast<DWORD>(-1));
}

}  // namespace

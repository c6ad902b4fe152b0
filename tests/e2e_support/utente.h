// What a user does with the running program and sees of it: "Procedi" in the
// import dialog, then the window that answers it.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/programma.h"

extern const char* const TitoloApplicazione;  // every message box and the error window
extern const char* const TitoloDialogo;       // the import dialog
// What -1 becomes as an exit status: the end of a run without error.
extern const int UscitaNormale;
// The exit status after the error window.
extern const int UscitaDopoErrore;

// Bounds of the waits. The program under AddressSanitizer is several times
// slower, and the machine may be busy with other tests: they are generous.
extern const std::chrono::seconds AttesaFinestra;      // a window after a key
extern const std::chrono::seconds AttesaImportazione;  // the end of an import run

enum class TipoFinestra {
    Nessuna,    // the process ended, or nothing came within the bound
    Messaggio,  // a message box: information or error, always with one OK button
    Errore,     // the error window, which ends the program when closed
};

struct Finestra {
    TipoFinestra tipo = TipoFinestra::Nessuna;
    Window id = 0;
};

class Utente {
public:
    Utente(FinestreX& finestre, Programma& programma);

    // Waits for the import dialog, then presses "Procedi", which has the
    // keyboard focus, with Space. False when the dialog did not come.
    bool PremiProcedi();
    // The import dialog while it is open.
    std::optional<Window> Dialogo();
    // Waits for the import dialog; nullopt when the process ended or nothing
    // came within the bound.
    std::optional<Window> AttendiDialogo();

    // Waits for the window titled as the application: a message box (of a
    // fixed size) or the error window (resizable).
    Finestra AttendiFinestra(std::chrono::seconds attesa);

    // OK on a message box (Return); true once it has gone.
    bool Conferma(Window messaggio);

    // The text of a message box, as a user copies it: from OK, Shift+Tab
    // moves the focus to the text, which selects it whole, and Ctrl+C copies
    // it; Tab then gives the focus back to OK. nullopt when a step failed.
    std::optional<std::string> LeggiMessaggio(Window messaggio);

    // What the test reports when another window came than the one expected:
    // the error window's description, read through its "Copia".
    std::string Racconta(const Finestra& finestra);

private:
    FinestreX& finestre;
    Programma& programma;
};

// OK (Return) on a message box of the process; true once it has gone.
bool ConfermaMessaggio(FinestreX& finestre, pid_t processo, Window messaggio);

// Waits until the condition holds or the bound passes; the condition's last
// answer.
template <typename Condizione>
bool AttendiFinche(Condizione condizione, std::chrono::seconds attesa) {
    const auto limite = std::chrono::steady_clock::now() + attesa;
    while (!condizione()) {
        if (std::chrono::steady_clock::now() > limite) return condizione();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

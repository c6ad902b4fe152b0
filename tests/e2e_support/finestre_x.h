// The top-level windows that another process shows on the X display, seen
// from outside as a user sees them, and the keyboard and clipboard as a user
// uses them.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class FinestreX {
public:
    FinestreX();
    ~FinestreX();
    FinestreX(const FinestreX&) = delete;
    FinestreX& operator=(const FinestreX&) = delete;

    // A visible top-level window of the process, or of one it started, with
    // exactly this title.
    std::optional<Window> Cerca(pid_t processo, const std::string& titolo);
    // Every one of them, bottom of the stack first.
    std::vector<Window> Elenco(pid_t processo, const std::string& titolo);
    // The titles of all the visible top-level windows of the process.
    std::vector<std::string> Titoli(pid_t processo);

    // What the title bar's close box does: asks the window to close.
    void Chiudi(Window finestra);

    // Gives the window the keyboard focus and types the keys (xdotool names:
    // "space", "Return", "Tab"). There is no window manager on the test's
    // display, so the focus is set here each time. False when it failed.
    bool Premi(Window finestra, const std::vector<std::string>& tasti);

    // Gives the window the focus and holds the key down for a while, as a
    // user who keeps it pressed: the display repeats it meanwhile, as a
    // keyboard does. False when it failed.
    bool TieniPremuto(Window finestra, const std::string& tasto, std::chrono::milliseconds durata);
    // Gives the window the focus and presses the key again and again, once
    // every intervallo. False when it failed.
    bool PremiPiuVolte(Window finestra, const std::string& tasto, int volte,
                       std::chrono::milliseconds intervallo);

    // What the window shows, pixel by pixel; empty when it cannot be read.
    std::string Immagine(Window finestra);

    // A window whose size the user cannot change, as a message box.
    bool DimensioneFissa(Window finestra);

    // The text that the CLIPBOARD selection holds, asked of its owner as
    // UTF-8; nullopt when nobody owns it or the owner gives no answer in time.
    std::optional<std::string> Appunti(std::chrono::milliseconds attesa);

private:
    std::vector<Window> Visibili(pid_t processo);
    std::string Titolo(Window finestra);
    std::optional<pid_t> Processo(Window finestra);

    Display* schermo;
};

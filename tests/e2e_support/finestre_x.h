// The top-level windows that another process shows on the X display, seen
// from outside as a user sees them.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <string>

class FinestreX {
public:
    FinestreX();
    ~FinestreX();
    FinestreX(const FinestreX&) = delete;
    FinestreX& operator=(const FinestreX&) = delete;

    // A visible top-level window of the process with exactly this title.
    std::optional<Window> Cerca(pid_t processo, const std::string& titolo);

    // What the title bar's close box does: asks the window to close.
    void Chiudi(Window finestra);

private:
    std::string Titolo(Window finestra);
    std::optional<pid_t> Processo(Window finestra);

    Display* schermo;
};

#include "tests/e2e_support/finestre_x.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>

namespace {

// Frees what Xlib hands out.
struct LiberaX {
    void operator()(void* dati) const {
        if (dati) XFree(dati);
    }
};

}  // namespace

FinestreX::FinestreX() : schermo(XOpenDisplay(nullptr)) {
    if (!schermo) throw std::runtime_error("no X display: run the tests under Xvfb");
}

FinestreX::~FinestreX() {
    XCloseDisplay(schermo);
}

std::optional<Window> FinestreX::Cerca(pid_t processo, const std::string& titolo) {
    Window radice = 0, genitore = 0;
    Window* figli = nullptr;
    unsigned int quanti = 0;
    if (!XQueryTree(schermo, DefaultRootWindow(schermo), &radice, &genitore, &figli, &quanti)) {
        return std::nullopt;
    }
    std::unique_ptr<Window, LiberaX> elenco(figli);
    for (unsigned int i = 0; i < quanti; ++i) {
        XWindowAttributes attributi;
        if (!XGetWindowAttributes(schermo, figli[i], &attributi) ||
            attributi.map_state != IsViewable) {
            continue;
        }
        if (Processo(figli[i]) == processo && Titolo(figli[i]) == titolo) return figli[i];
    }
    return std::nullopt;
}

void FinestreX::Chiudi(Window finestra) {
    XEvent evento{};
    evento.xclient.type = ClientMessage;
    evento.xclient.window = finestra;
    evento.xclient.message_type = XInternAtom(schermo, "WM_PROTOCOLS", False);
    evento.xclient.format = 32;
    evento.xclient.data.l[0] = static_cast<long>(XInternAtom(schermo, "WM_DELETE_WINDOW", False));
    evento.xclient.data.l[1] = CurrentTime;
    XSendEvent(schermo, finestra, False, NoEventMask, &evento);
    XFlush(schermo);
}

std::string FinestreX::Titolo(Window finestra) {
    Atom tipo = 0;
    int formato = 0;
    unsigned long elementi = 0, restanti = 0;
    unsigned char* dati = nullptr;
    const Atom nome = XInternAtom(schermo, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(schermo, "UTF8_STRING", False);
    if (XGetWindowProperty(schermo, finestra, nome, 0, 1024, False, utf8, &tipo, &formato,
                           &elementi, &restanti, &dati) != Success) {
        return std::string();
    }
    std::unique_ptr<unsigned char, LiberaX> titolo(dati);
    return dati ? std::string(reinterpret_cast<char*>(dati), elementi) : std::string();
}

std::optional<pid_t> FinestreX::Processo(Window finestra) {
    Atom tipo = 0;
    int formato = 0;
    unsigned long elementi = 0, restanti = 0;
    unsigned char* dati = nullptr;
    const Atom pid = XInternAtom(schermo, "_NET_WM_PID", False);
    if (XGetWindowProperty(schermo, finestra, pid, 0, 1, False, XA_CARDINAL, &tipo, &formato,
                           &elementi, &restanti, &dati) != Success) {
        return std::nullopt;
    }
    std::unique_ptr<unsigned char, LiberaX> valore(dati);
    if (!dati || elementi != 1) return std::nullopt;
    return static_cast<pid_t>(*reinterpret_cast<unsigned long*>(dati));
}

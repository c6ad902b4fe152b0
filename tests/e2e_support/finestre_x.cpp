/*
 * Observes and drives another process's windows over one X connection, held for the object's
 * lifetime. Searches and title lists start from the children of the root window, keep the viewable
 * ones whose declared pid leads back to the given process, and then read their titles. Keys go
 * through a separate xdotool process, while close requests, pixels, size hints and the clipboard
 * use Xlib directly. Since a window can vanish between two calls, X errors are ignored and
 * failures come back as empty or false results.
 */
#include "tests/e2e_support/finestre_x.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/e2e_support/programma.h"

namespace {

// Frees what Xlib hands out.
struct LiberaX {
    void operator()(void* dati) const {
        if (dati) XFree(dati);
    }
};

// Windows of other processes may go while they are examined; Xlib's default
// handler would end the test on the error that follows. The calls that fail
// report it by their results.
int IgnoraErrore(Display*, XErrorEvent*) {
    return 0;
}

// An X server with no client left resets itself, and refuses connections
// while it does: the display is tried again for a while.
Display* ApriSchermo() {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (Display* schermo = XOpenDisplay(nullptr)) return schermo;
        // The limit is checked after a failed attempt, so at least one is made; with 50 ms pauses,
        // about 200 fit into the ten seconds.
        if (std::chrono::steady_clock::now() > limite)
            throw std::runtime_error("no X display: run the tests under Xvfb");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A window of this process's own, never shown, to receive the selection.
class FinestraNascosta {
public:
    explicit FinestraNascosta(Display* schermo)
        : schermo(schermo),
          finestra(XCreateSimpleWindow(schermo, DefaultRootWindow(schermo), 0, 0, 1, 1, 0, 0, 0)) {}
    ~FinestraNascosta() { XDestroyWindow(schermo, finestra); }
    // A copy would destroy the same window a second time.
    FinestraNascosta(const FinestraNascosta&) = delete;
    FinestraNascosta& operator=(const FinestraNascosta&) = delete;
    Window Id() const { return finestra; }

private:
    Display* schermo;
    Window finestra;
};

}  // namespace

FinestreX::FinestreX() : schermo(ApriSchermo()) {
    // Xlib keeps one handler for the whole process, not one per connection: it stays in force
    // after this object is gone.
    XSetErrorHandler(IgnoraErrore);
}

FinestreX::~FinestreX() {
    XCloseDisplay(schermo);
}

std::optional<Window> FinestreX::Cerca(pid_t processo, const std::string& titolo) {
    const std::vector<Window> trovate = Elenco(processo, titolo);
    if (trovate.empty()) return std::nullopt;
    // The lowest in the stack when several windows share the title, since Elenco keeps the
    // stacking order.
    return trovate.front();
}

std::vector<Window> FinestreX::Elenco(pid_t processo, const std::string& titolo) {
    std::vector<Window> trovate;
    for (Window finestra : Visibili(processo))
        if (Titolo(finestra) == titolo) trovate.push_back(finestra);
    return trovate;
}

std::vector<std::string> FinestreX::Titoli(pid_t processo) {
    std::vector<std::string> titoli;
    for (Window finestra : Visibili(processo)) titoli.push_back(Titolo(finestra));
    return titoli;
}

std::vector<Window> FinestreX::Visibili(pid_t processo) {
    Window radice = 0, genitore = 0;
    Window* figli = nullptr;
    unsigned int quanti = 0;
    if (!XQueryTree(schermo, DefaultRootWindow(schermo), &radice, &genitore, &figli, &quanti)) {
        return {};
    }
    // XQueryTree hands out the children as a single block, in stacking order from the bottom; this
    // frees it on every way out of the loop.
    std::unique_ptr<Window, LiberaX> elenco(figli);
    std::vector<Window> trovate;
    for (unsigned int i = 0; i < quanti; ++i) {
        XWindowAttributes attributi;
        // Fails when the window has gone since the list was made; one that exists but is not
        // mapped is skipped as well.
        if (!XGetWindowAttributes(schermo, figli[i], &attributi) ||
            attributi.map_state != IsViewable) {
            continue;
        }
        // The pid is the one the window declares about itself: a window without it is left out,
        // whatever its title.
        const std::optional<pid_t> proprietario = Processo(figli[i]);
        if (proprietario && DiscendeDa(*proprietario, processo)) trovate.push_back(figli[i]);
    }
    return trovate;
}

// Sends a request and does not wait: the program handles it in its own event loop and may still
// show the window when this returns.
void FinestreX::Chiudi(Window finestra) {
    XEvent evento{};
    evento.xclient.type = ClientMessage;
    evento.xclient.window = finestra;
    evento.xclient.message_type = XInternAtom(schermo, "WM_PROTOCOLS", False);
    evento.xclient.format = 32;
    evento.xclient.data.l[0] = static_cast<long>(XInternAtom(schermo, "WM_DELETE_WINDOW", False));
    evento.xclient.data.l[1] = CurrentTime;
    XSendEvent(schermo, finestra, False, NoEventMask, &evento);
    // Without the flush the event could stay in Xlib's buffer while the test waits for its effect.
    XFlush(schermo);
}

bool FinestreX::Premi(Window finestra, const std::vector<std::string>& tasti) {
    // xdotool waits for the focus to arrive: never longer than the bound.
    std::vector<std::string> comando{
        "timeout", "30", "xdotool", "windowfocus", "--sync", std::to_string(finestra), "key"};
    comando.insert(comando.end(), tasti.begin(), tasti.end());
    return Esegui(comando) == 0;
}

bool FinestreX::TieniPremuto(Window finestra, const std::string& tasto,
                             std::chrono::milliseconds durata) {
    // xdotool's sleep takes seconds, so 1500 ms becomes 1.500000. The hold must stay well under
    // the 30 seconds of timeout, which would otherwise end xdotool before the keyup and leave the
    // key down.
    return Esegui({"timeout", "30", "xdotool", "windowfocus", "--sync", std::to_string(finestra),
                   "keydown", tasto, "sleep", std::to_string(durata.count() / 1000.0), "keyup",
                   tasto}) == 0;
}

bool FinestreX::PremiPiuVolte(Window finestra, const std::string& tasto, int volte,
                              std::chrono::milliseconds intervallo) {
    // All the presses have to fit into the 30 seconds: 100 of them every 50 ms take about 5.
    return Esegui({"timeout", "30", "xdotool", "windowfocus", "--sync", std::to_string(finestra),
                   "key", "--repeat", std::to_string(volte), "--delay",
                   std::to_string(intervallo.count()), tasto}) == 0;
}

std::string FinestreX::Immagine(Window finestra) {
    XWindowAttributes attributi;
    if (!XGetWindowAttributes(schermo, finestra, &attributi)) return {};
    XImage* const immagine =
        XGetImage(schermo, finestra, 0, 0, attributi.width, attributi.height, AllPlanes, ZPixmap);
    if (!immagine) return {};
    // Copied by length, since pixels may contain zero bytes, and before XDestroyImage frees the
    // data. With 400 bytes per line and 50 lines the string holds 20000 bytes.
    std::string pixel(immagine->data, immagine->bytes_per_line * immagine->height);
    XDestroyImage(immagine);
    return pixel;
}

bool FinestreX::DimensioneFissa(Window finestra) {
    XSizeHints suggerimenti{};
    long forniti = 0;
    if (!XGetWMNormalHints(schermo, finestra, &suggerimenti, &forniti)) return false;
    const long entrambe = PMinSize | PMaxSize;
    // Both flags are needed: in a window that sets no bounds the zeroed minimum and maximum would
    // compare equal and pass for a fixed size.
    return (suggerimenti.flags & entrambe) == entrambe &&
           suggerimenti.min_width == suggerimenti.max_width &&
           suggerimenti.min_height == suggerimenti.max_height;
}

std::optional<std::string> FinestreX::Appunti(std::chrono::milliseconds attesa) {
    const Atom appunti = XInternAtom(schermo, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(schermo, "UTF8_STRING", False);
    const Atom proprieta = XInternAtom(schermo, "QV_APPUNTI", False);
    const FinestraNascosta ricevente(schermo);
    // Asks the clipboard's owner to write its text, as UTF-8, into a property of the hidden
    // window. The owner has to be running its event loop to answer, so the text is lost once that
    // program has ended.
    XConvertSelection(schermo, appunti, utf8, proprieta, ricevente.Id(), CurrentTime);
    XFlush(schermo);

    // The owner answers with SelectionNotify, which X delivers whatever the
    // event mask.
    XEvent risposta{};
    const auto limite = std::chrono::steady_clock::now() + attesa;
    while (!XCheckTypedWindowEvent(schermo, ricevente.Id(), SelectionNotify, &risposta)) {
        if (std::chrono::steady_clock::now() > limite) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A refusal, or a clipboard without an owner, is answered too, but with no property.
    if (risposta.xselection.property == None) return std::nullopt;

    Atom tipo = 0;
    int formato = 0;
    unsigned long elementi = 0, restanti = 0;
    unsigned char* dati = nullptr;
    // The length counts 32-bit units, hence the division by 4, which asks for the whole text
    // without overflowing the byte count. True deletes the property once it has been read to the
    // end.
    if (XGetWindowProperty(schermo, ricevente.Id(), proprieta, 0, LONG_MAX / 4, True,
                           AnyPropertyType, &tipo, &formato, &elementi, &restanti,
                           &dati) != Success) {
        return std::nullopt;
    }
    std::unique_ptr<unsigned char, LiberaX> testo(dati);
    // A text too long for one property comes in pieces (INCR): not expected here.
    if (!dati || tipo != utf8 || formato != 8) return std::nullopt;
    return std::string(reinterpret_cast<char*>(dati), elementi);
}

std::string FinestreX::Titolo(Window finestra) {
    Atom tipo = 0;
    int formato = 0;
    unsigned long elementi = 0, restanti = 0;
    unsigned char* dati = nullptr;
    const Atom nome = XInternAtom(schermo, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(schermo, "UTF8_STRING", False);
    // Reads at most 1024 units of 4 bytes, so a title is cut after 4096 bytes. A window without
    // this property still gives Success, but no data, and its title is then the empty string.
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
    // Xlib returns 32-bit properties as an array of long, 8 bytes each on 64-bit Linux, so the
    // value is read as unsigned long and then narrowed.
    return static_cast<pid_t>(*reinterpret_cast<unsigned long*>(dati));
}

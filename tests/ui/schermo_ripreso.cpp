/*
 * Copies rectangles of the X root window into strings of pixel bytes, either once for the caller
 * or repeatedly on a thread. The thread and its owner share the stop flag, which is atomic, and
 * the list of pictures, which the mutex guards. Every capture opens its own display connection.
 */
#include "tests/ui/schermo_ripreso.h"

#include <memory>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

std::string Immagine(Display* schermo, const wxRect& rettangolo) {
    XImage* const immagine =
        XGetImage(schermo, DefaultRootWindow(schermo), rettangolo.x, rettangolo.y, rettangolo.width,
                  rettangolo.height, AllPlanes, ZPixmap);
    // A failed capture gives an empty string, so the result still has one entry per rectangle.
    if (immagine == nullptr) return std::string();
    std::string pixel;
    for (int y = 0; y < rettangolo.height; ++y)
        for (int x = 0; x < rettangolo.width; ++x) {
            const unsigned long valore = XGetPixel(immagine, x, y);
            // Takes the first three bytes in memory; on a little-endian machine these are the low
            // 24 bits, so 0x112233 is stored as 33 22 11.
            pixel.append(reinterpret_cast<const char*>(&valore), 3);
        }
    XDestroyImage(immagine);
    return pixel;
}

std::vector<std::string> Immagini(Display* schermo, const std::vector<wxRect>& rettangoli) {
    std::vector<std::string> immagini;
    for (const wxRect& rettangolo : rettangoli) immagini.push_back(Immagine(schermo, rettangolo));
    return immagini;
}

using Connessione = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

}  // namespace

SchermoRipreso::~SchermoRipreso() {
    Ferma();
}

void SchermoRipreso::Riprendi(const std::vector<wxRect>& rettangoli) {
    // A running thread must be joined before m_filo is assigned, or the program terminates.
    // Earlier pictures stay in the list and new ones follow them.
    Ferma();
    m_ferma = false;
    m_filo = std::thread(&SchermoRipreso::Riprendendo, this, rettangoli);
}

void SchermoRipreso::Ferma() {
    m_ferma = true;
    if (m_filo.joinable()) m_filo.join();
}

std::vector<SchermoRipreso::Ripresa> SchermoRipreso::Riprese() {
    const std::lock_guard<std::mutex> protezione(m_protezione);
    return m_riprese;
}

std::vector<std::string> SchermoRipreso::Immagini(const std::vector<wxRect>& rettangoli) {
    const Connessione schermo(XOpenDisplay(nullptr), &XCloseDisplay);
    if (!schermo) return {};
    return ::Immagini(schermo.get(), rettangoli);
}

void SchermoRipreso::Riprendendo(std::vector<wxRect> rettangoli) {
    const Connessione schermo(XOpenDisplay(nullptr), &XCloseDisplay);
    if (!schermo) return;
    while (!m_ferma) {
        // The time is read before the pixels, so it is never later than the capture.
        Ripresa ripresa{Orologio::now(), ::Immagini(schermo.get(), rettangoli)};
        {
            // Locked only to append, so Riprese does not wait for a capture.
            const std::lock_guard<std::mutex> protezione(m_protezione);
            m_riprese.push_back(std::move(ripresa));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

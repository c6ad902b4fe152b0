// What the X server shows in a few rectangles of the screen, taken again and
// again by a thread of its own with its own connection, so that it goes on
// while the program's thread is busy in a long call and cannot draw: the
// pictures show what the program had drawn before that call.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/gdicmn.h>

class SchermoRipreso {
public:
    using Orologio = std::chrono::steady_clock;
    struct Ripresa {
        Orologio::time_point quando;
        std::vector<std::string> immagini;  // one per rectangle, pixel by pixel
    };

    SchermoRipreso() = default;
    ~SchermoRipreso();
    SchermoRipreso(const SchermoRipreso&) = delete;
    SchermoRipreso& operator=(const SchermoRipreso&) = delete;

    // Starts taking the rectangles (screen coordinates) every few
    // milliseconds, until Ferma.
    void Riprendi(const std::vector<wxRect>& rettangoli);
    void Ferma();
    // What was taken, oldest first.
    std::vector<Ripresa> Riprese();

    // The rectangles as the X server shows them now, through a connection
    // of its own.
    static std::vector<std::string> Immagini(const std::vector<wxRect>& rettangoli);

private:
    void Riprendendo(std::vector<wxRect> rettangoli);

    std::thread m_filo;
    std::atomic<bool> m_ferma{false};
    std::mutex m_protezione;
    std::vector<Ripresa> m_riprese;
};

// The error window as the keyboard reaches it: the focus starts in the text
// of the description, Tab moves it to "Copia", then to "Chiudi".
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "tests/e2e_support/finestre_x.h"
#include "tests/e2e_support/programma.h"

class FinestraErrore {
public:
    FinestraErrore(FinestreX& finestre, Programma& programma, Window finestra);

    // Presses "Copia" and returns what the program put on the clipboard,
    // "<title> - MESSAGGIO DI ERRORE - <date> <time>\n<description>", read
    // while the program still owns it; then dismisses the information box
    // that the copy shows. nullopt when any step failed.
    std::optional<std::string> Copia();
    // Presses "Chiudi".
    bool Chiudi();

private:
    enum Controllo { Testo, PulsanteCopia, PulsanteChiudi };
    bool Premi(Controllo pulsante);
    std::optional<Window> MessaggioDopoCopia();

    FinestreX& finestre;
    Programma& programma;
    Window finestra;
    Controllo focus = Testo;
};

// The header line of the copied text ("" when it has none).
std::string IntestazioneCopiata(const std::string& testo);
// The description: the copied text after its header line.
std::string DescrizioneCopiata(const std::string& testo);

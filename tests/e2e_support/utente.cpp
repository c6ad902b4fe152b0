/*
 * Plays the user at the program's windows: finds them by process and title, sends keys and waits
 * for what follows. Waits for a window to appear also end when the process does, so a crash is
 * reported at once and not after the full bound. A window's kind is told by whether its size is
 * fixed, since message boxes and the error window share one title.
 */
#include "tests/e2e_support/utente.h"

#include "tests/e2e_support/finestra_errore.h"

const char* const TitoloApplicazione = "Importazione dati da Olmero a Varesko";
const char* const TitoloDialogo = "Importa dati Olmero";
const int UscitaNormale = 255;
const int UscitaDopoErrore = 3;
const std::chrono::seconds AttesaFinestra(60);
const std::chrono::seconds AttesaImportazione(240);

Utente::Utente(FinestreX& finestre, Programma& programma)
    : finestre(finestre), programma(programma) {}

bool Utente::PremiProcedi() {
    const std::optional<Window> dialogo = AttendiDialogo();
    return dialogo && finestre.Premi(*dialogo, {"space"});
}

std::optional<Window> Utente::Dialogo() {
    return finestre.Cerca(programma.Pid(), TitoloDialogo);
}

std::optional<Window> Utente::AttendiDialogo() {
    std::optional<Window> dialogo;
    // The assignment inside the condition keeps the window found by the last try; if the process
    // ended first, dialogo stays empty.
    AttendiFinche([&] { return (dialogo = Dialogo()) || programma.Uscita(); }, AttesaFinestra);
    return dialogo;
}

Finestra Utente::AttendiFinestra(std::chrono::seconds attesa) {
    std::optional<Window> trovata;
    AttendiFinche(
        [&] {
            return (trovata = finestre.Cerca(programma.Pid(), TitoloApplicazione)) ||
                   programma.Uscita();
        },
        attesa);
    // The default Finestra has the type Nessuna and the id 0, and Racconta then tells an ended
    // process from a missing window.
    if (!trovata) return {};
    return {finestre.DimensioneFissa(*trovata) ? TipoFinestra::Messaggio : TipoFinestra::Errore,
            *trovata};
}

bool Utente::Conferma(Window messaggio) {
    return ConfermaMessaggio(finestre, programma.Pid(), messaggio);
}

// The program takes the clipboard once it has handled the keys.
std::optional<std::string> Utente::LeggiMessaggio(Window messaggio) {
    if (!finestre.Premi(messaggio, {"shift+Tab", "ctrl+c"})) return std::nullopt;
    std::optional<std::string> testo;
    // The clipboard is asked again until it yields a text. The bound is checked between tries, so
    // a try under way can run past it.
    AttendiFinche([&] { return (testo = finestre.Appunti(std::chrono::seconds(5))).has_value(); },
                  AttesaFinestra);
    // Sent even when no text was read, because the Return of Conferma needs the focus back on OK.
    if (!finestre.Premi(messaggio, {"Tab"})) return std::nullopt;
    return testo;
}

bool ConfermaMessaggio(FinestreX& finestre, pid_t processo, Window messaggio) {
    const auto aperto = [&] {
        // Compared by id, because another window with the same title may already have followed the
        // closed box.
        for (Window finestra : finestre.Elenco(processo, TitoloApplicazione))
            if (finestra == messaggio) return true;
        return false;
    };
    return finestre.Premi(messaggio, {"Return"}) &&
           AttendiFinche([&] { return !aperto(); }, AttesaFinestra);
}

std::string Utente::Racconta(const Finestra& finestra) {
    switch (finestra.tipo) {
        case TipoFinestra::Nessuna:
            return programma.Uscita()
                       ? "the program ended with status " + std::to_string(*programma.Uscita())
                       : std::string("no window came");
        case TipoFinestra::Messaggio:
            return "a message box";
        case TipoFinestra::Errore:
            return "the error window: " +
                   FinestraErrore(finestre, programma, finestra.id).Copia().value_or("(unread)");
    }
    return "?";
}

/*
 * Works an error window by keyboard alone, remembering in focus the control that the last
 * successful press reached, so that the next press sends just the missing Tabs. Copying waits for
 * the information box, reads the clipboard and then dismisses the box. The free functions split
 * the copied text at its first line break.
 */
#include "tests/e2e_support/finestra_errore.h"

#include <vector>

#include "tests/e2e_support/utente.h"

FinestraErrore::FinestraErrore(FinestreX& finestre, Programma& programma, Window finestra)
    : finestre(finestre), programma(programma), finestra(finestra) {}

std::optional<std::string> FinestraErrore::Copia() {
    if (!Premi(PulsanteCopia)) return std::nullopt;
    std::optional<Window> messaggio;
    // The program's end also stops the wait, so that a crash does not cost the whole timeout;
    // messaggio is then still empty, which the second check catches.
    if (!AttendiFinche([&] { return (messaggio = MessaggioDopoCopia()) || programma.Uscita(); },
                       AttesaFinestra) ||
        !messaggio) {
        return std::nullopt;
    }
    const std::optional<std::string> testo = finestre.Appunti(std::chrono::seconds(10));
    if (!ConfermaMessaggio(finestre, programma.Pid(), *messaggio)) return std::nullopt;
    return testo;
}

bool FinestraErrore::Chiudi() {
    return Premi(PulsanteChiudi);
}

bool FinestraErrore::Premi(Controllo pulsante) {
    std::vector<std::string> tasti;
    // From Testo (0) to PulsanteChiudi (2) the keys are Tab, Tab, space; from PulsanteCopia (1),
    // Tab, space. The walk only goes forward, so Copia() has to come before Chiudi().
    for (int passo = focus; passo < pulsante; ++passo) tasti.push_back("Tab");
    tasti.push_back("space");
    if (!finestre.Premi(finestra, tasti)) return false;
    focus = pulsante;
    return true;
}

// The information box has the error window's title, but a fixed size.
std::optional<Window> FinestraErrore::MessaggioDopoCopia() {
    for (Window trovata : finestre.Elenco(programma.Pid(), TitoloApplicazione))
        if (trovata != finestra && finestre.DimensioneFissa(trovata)) return trovata;
    return std::nullopt;
}

std::string IntestazioneCopiata(const std::string& testo) {
    const auto fineRiga = testo.find('\n');
    return fineRiga == std::string::npos ? std::string() : testo.substr(0, fineRiga);
}

std::string DescrizioneCopiata(const std::string& testo) {
    const auto fineRiga = testo.find('\n');
    return fineRiga == std::string::npos ? std::string() : testo.substr(fineRiga + 1);
}

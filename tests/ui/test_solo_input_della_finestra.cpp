#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include "ui/detail/solo_input_della_finestra.h"

namespace {

// Whether the event, sent to the button as the toolkit sends it, reached
// the button's handler.
template <typename Evento>
bool Arriva(wxButton& pulsante, const wxEventTypeTag<Evento>& tipo, Evento evento) {
    bool arrivato = false;
    const auto gestore = [&](Evento&) { arrivato = true; };
    pulsante.Bind(tipo, gestore);
    evento.SetEventObject(&pulsante);
    pulsante.GetEventHandler()->ProcessEvent(evento);
    pulsante.Unbind(tipo, gestore);
    return arrivato;
}

bool ArrivaIlClic(wxButton& pulsante) {
    return Arriva(pulsante, wxEVT_BUTTON, wxCommandEvent(wxEVT_BUTTON, pulsante.GetId()));
}

// A click meant for another window (a button of the dialog under the
// progress window) is dropped; one for the window's own controls arrives,
// and so does what is not input.
TEST(SoloInputDellaFinestra, LetsThroughOnlyTheInputOfItsWindow) {
    wxDialog finestra(nullptr, wxID_ANY, "finestra");
    wxDialog altra(nullptr, wxID_ANY, "altra");
    wxButton& propria = *new wxButton(&finestra, wxID_ANY, "propria");
    wxButton& altrui = *new wxButton(&altra, wxID_ANY, "altrui");
    {
        const SoloInputDellaFinestra solo(finestra);
        EXPECT_TRUE(ArrivaIlClic(propria));
        EXPECT_FALSE(ArrivaIlClic(altrui));
        EXPECT_TRUE(Arriva(altrui, wxEVT_SIZE, wxSizeEvent(wxSize(10, 10), altrui.GetId())));
    }
    EXPECT_TRUE(ArrivaIlClic(altrui));
}

}  // namespace

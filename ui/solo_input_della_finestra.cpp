/*
 * While an object of this class exists, user input addressed to a window outside the given
 * top-level window is dropped before its handlers run; other events pass.
 */
#include "ui/detail/solo_input_della_finestra.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

SoloInputDellaFinestra::SoloInputDellaFinestra(wxWindow& finestra) : m_finestra(finestra) {
    wxEvtHandler::AddFilter(this);
}

SoloInputDellaFinestra::~SoloInputDellaFinestra() {
    // wxWidgets keeps the bare pointer, so the filter must leave with the object.
    wxEvtHandler::RemoveFilter(this);
}

// Input that names no window is left to its handler.
int SoloInputDellaFinestra::FilterEvent(wxEvent& event) {
    if (event.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT) return Event_Skip;
    auto* const destinatario = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (destinatario == nullptr || wxGetTopLevelParent(destinatario) == &m_finestra)
        return Event_Skip;
    return Event_Ignore;
}

#include "ui/detail/qv_button.h"

wxIMPLEMENT_DYNAMIC_CLASS(qvButton, wxButton);

// clang-format off
wxBEGIN_EVENT_TABLE(qvButton, wxButton)
wxEND_EVENT_TABLE();
// clang-format on

qvButton::qvButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                   const wxSize& size, long style, const wxValidator& validator) {
    Create(parent, id, label, pos, size, style, validator);
}

bool qvButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                      const wxSize& size, long style, const wxValidator& validator) {
    wxButton::Create(parent, id, label, pos, size, style, validator, "button");
    return true;
}

bool qvButton::AcceptsFocusFromKeyboard() const {
    return m_focusDaTastiera;
}

void qvButton::ImpostaFocusDaTastiera(bool focusDaTastiera) {
    m_focusDaTastiera = focusDaTastiera;
}

// With wxBU_EXACTFIT a short label such as "..." would give a button
// narrower than it is tall; widen it to a square.
wxSize qvButton::DoGetBestSize() const {
    wxSize dimensione = wxButton::DoGetBestSize();
    if (dimensione.x < dimensione.y) {
        dimensione.x = dimensione.y;
        CacheBestSize(dimensione);
    }
    return dimensione;
}

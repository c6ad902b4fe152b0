// A push button never narrower than it is tall, whose reachability by the
// Tab key can be switched off.
#pragma once

#include <wx/button.h>

class qvButton : public wxButton {
public:
    qvButton() = default;
    qvButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0, const wxValidator& validator = wxDefaultValidator);

    // Always true: the result of the underlying creation is not passed on.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxValidator& validator = wxDefaultValidator);

    bool AcceptsFocusFromKeyboard() const override;
    // Whether the Tab key may move the focus onto the button.
    void ImpostaFocusDaTastiera(bool focusDaTastiera);

protected:
    wxSize DoGetBestSize() const override;

private:
    bool m_focusDaTastiera = true;

    wxDECLARE_DYNAMIC_CLASS(qvButton);
    wxDECLARE_EVENT_TABLE();
};

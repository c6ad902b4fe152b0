// The creation every dialog of the program follows: command events stay in
// the dialog, the window is made with the name "dialog", its content is
// built, its size becomes what the content needs, and it is centred on the
// screen.
#pragma once

#include <functional>

#include <wx/dialog.h>
#include <wx/sizer.h>

inline void CreaDialogo(wxDialog& dialogo, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos, const wxSize& size, long style,
                        const std::function<void()>& creaControlli) {
    dialogo.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    dialogo.wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    creaControlli();
    dialogo.GetSizer()->SetSizeHints(&dialogo);
    dialogo.Centre(wxBOTH);
}

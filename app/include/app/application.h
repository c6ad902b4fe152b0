// The application object: checks the start folder, shows the import dialog
// and guards every event handler of the program against exceptions.
#pragma once

#include <wx/app.h>

class Importa_da_olmero_a_vareskoApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    void HandleEvent(wxEvtHandler* handler, wxEventFunction method, wxEvent& event) const override;
    bool OnExceptionInMainLoop() override;

private:
    wxDECLARE_CLASS(Importa_da_olmero_a_vareskoApp);
    wxDECLARE_EVENT_TABLE();
};

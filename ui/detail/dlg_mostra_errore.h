// The error window: shows the description of an unexpected failure and can
// copy it to the clipboard.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxStaticBitmap;
class wxTextCtrl;

class CDlgMostraErrore : public wxDialog {
public:
    CDlgMostraErrore() = default;
    CDlgMostraErrore(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCopia(wxCommandEvent& event);
    void OnChiudi(wxCommandEvent& event);

    wxStaticBitmap* m_bmpErrore = nullptr;
    wxTextCtrl* m_txtErrore = nullptr;
    wxButton* m_btnCopia = nullptr;
    wxButton* m_btnChiudi = nullptr;
    // The description to show; set before the window is shown.
    wxString m_messaggio;
    // What "Copia" copies when the window shows only a part of it; empty
    // when the window shows the whole description.
    wxString m_messaggioCompleto;

private:
    void CreaControlli();
    wxString DescrizioneDaCopiare() const;

    wxDECLARE_DYNAMIC_CLASS(CDlgMostraErrore);
    wxDECLARE_EVENT_TABLE();
};

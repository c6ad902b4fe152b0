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

    // The description to show, set before the window is shown, and what
    // "Copia" copies when the window shows only a part of it (empty: the
    // description shown).
    void ImpostaMessaggio(const wxString& messaggio,
                          const wxString& messaggioCompleto = wxString());
    // What "Copia" puts under its header line.
    wxString DescrizioneDaCopiare() const;

private:
    void CreaControlli();
    wxWindow* CreaRiquadroTesto();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCopia(wxCommandEvent& event);
    void OnChiudi(wxCommandEvent& event);

    wxStaticBitmap* m_bmpErrore = nullptr;
    wxTextCtrl* m_txtErrore = nullptr;
    wxButton* m_btnCopia = nullptr;
    wxButton* m_btnChiudi = nullptr;
    wxString m_messaggio;
    wxString m_messaggioCompleto;

    wxDECLARE_DYNAMIC_CLASS(CDlgMostraErrore);
    wxDECLARE_EVENT_TABLE();
};

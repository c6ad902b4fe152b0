// The program's only main window: proposes the two archive folders, lets the
// user change them and, on "Procedi", checks them before the import run.
#pragma once

#include <wx/dialog.h>

#include <memory>

class wxButton;
class wxTextCtrl;

namespace QVDB {
class DatabaseFirebird;
}

class CDlgImportadatiOlmero : public wxDialog {
public:
    CDlgImportadatiOlmero() = default;
    CDlgImportadatiOlmero(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos, const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);

private:
    void CreaControlli();
    void AggiungiRigaCartella(wxSizer* contenuto, wxTextCtrl*& campo, wxWindowID idSfoglia);

    void OnSfogliaOlmero(wxCommandEvent& event);
    void OnSfogliaVaresko(wxCommandEvent& event);
    void OnProcedi(wxCommandEvent& event);
    void OnChiudi(wxCloseEvent& event);
    void SfogliaCartella(wxTextCtrl* campo, const wxString& messaggio);
    void EseguiImportazione(const wxString& percorsoOlmero, const wxString& percorsoVaresko);

    wxTextCtrl* m_txtCartellaOlmero = nullptr;
    wxTextCtrl* m_txtCartellaVaresko = nullptr;
    wxButton* m_btnProcedi = nullptr;
    std::shared_ptr<QVDB::DatabaseFirebird> m_dbOlmero;
    std::shared_ptr<QVDB::DatabaseFirebird> m_dbVaresko;
    // From "Procedi" to the message that tells how the run ended: the
    // buttons and the close do nothing meanwhile, whatever sends their events.
    bool m_importazioneInCorso = false;

    wxDECLARE_DYNAMIC_CLASS(CDlgImportadatiOlmero);
    wxDECLARE_EVENT_TABLE();
};

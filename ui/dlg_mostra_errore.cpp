#include "ui/detail/dlg_mostra_errore.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/detail/crea_dialogo.h"
#include "ui/messaggi.h"
#include "ui/testo_tradotto.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDlgMostraErrore, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CDlgMostraErrore, wxDialog)
    EVT_INIT_DIALOG(CDlgMostraErrore::OnInitDialog)
    EVT_BUTTON(wxID_COPY, CDlgMostraErrore::OnCopia)
    EVT_BUTTON(wxID_CLOSE, CDlgMostraErrore::OnChiudi)
wxEND_EVENT_TABLE();
// clang-format on

CDlgMostraErrore::CDlgMostraErrore(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style);
}

bool CDlgMostraErrore::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                              const wxPoint& pos, const wxSize& size, long style) {
    CreaDialogo(*this, parent, id, title, pos, size, style, [this] { CreaControlli(); });
    return true;
}

void CDlgMostraErrore::CreaControlli() {
    auto* principale = new wxBoxSizer(wxVERTICAL);
    SetSizer(principale);
    auto* contenuto = new wxBoxSizer(wxVERTICAL);
    principale->Add(contenuto, 1, wxEXPAND | wxALL, 5);

    auto* intestazione = new wxBoxSizer(wxHORIZONTAL);
    contenuto->Add(intestazione, 0, wxTOP | wxBOTTOM, 5);
    m_bmpErrore = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition,
                                     wxDefaultSize, 0, "staticBitmap");
    intestazione->Add(m_bmpErrore, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    intestazione->Add(
        new wxStaticText(this, wxID_STATIC,
                         TestoTradotto("Si è verificato un errore inaspettato. Per questo motivo "
                                       "questo l'esecuzione del programma verrà interrotta.\n"
                                       "Ecco una descrizione dell'errore:"),
                         wxDefaultPosition, wxDefaultSize, 0, "staticText"),
        0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    contenuto->Add(CreaRiquadroTesto(), 1, wxEXPAND | wxALL, 5);

    auto* pulsanti = new wxBoxSizer(wxHORIZONTAL);
    contenuto->Add(pulsanti, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    m_btnCopia = new wxButton(this, wxID_COPY, TestoTradotto("&Copy"), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button");
    pulsanti->Add(m_btnCopia, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pulsanti->Add(7, 8, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_btnChiudi = new wxButton(this, wxID_CLOSE, TestoTradotto("&Close"), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "button");
    pulsanti->Add(m_btnChiudi, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_bmpErrore->SetBitmap(wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX));
    m_btnCopia->SetLabel("Copia");
    m_btnChiudi->SetLabel("Chiudi");
}

// Neither port gives a multi-line text control a margin on every side: the
// text sits without a border of its own inside a framed box of its colour,
// which keeps it off the edges.
wxWindow* CDlgMostraErrore::CreaRiquadroTesto() {
    auto* riquadro = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_THEME | wxTAB_TRAVERSAL);
    m_txtErrore = new wxTextCtrl(
        riquadro, wxID_ANY, wxString(), wxDefaultPosition, ConvertDialogToPixels(wxSize(-1, 150)),
        wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE, wxDefaultValidator, "text");
    const wxColour sfondo = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    riquadro->SetBackgroundColour(sfondo);
    m_txtErrore->SetBackgroundColour(sfondo);
    auto* margine = new wxBoxSizer(wxVERTICAL);
    margine->Add(m_txtErrore, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(6)));
    riquadro->SetSizer(margine);
    return riquadro;
}

void CDlgMostraErrore::OnInitDialog(wxInitDialogEvent& event) {
    m_txtErrore->SetValue(m_messaggio);
    SetTitle(TitoloApplicazione);
    event.Skip();
}

namespace {

// Puts the text on the clipboard, to stay there after the program has ended;
// false when the clipboard is busy. GTK tells so when the clipboard is
// opened, Windows only when it is handed the data (its Open always succeeds).
bool MettiNegliAppunti(const wxString& testo) {
    if (!wxTheClipboard->Open()) return false;
    auto* dati = new wxTextDataObject(testo);
    bool accettati;
    {
        wxLogNull senzaAvvisiDelToolkit;  // the caller tells the user
        accettati = wxTheClipboard->SetData(dati);
    }
    wxTheClipboard->Close();
#ifdef __WXMSW__
    if (!accettati) delete dati;  // refused data stay the caller's there; GTK keeps them
#endif
    if (accettati) wxTheClipboard->Flush();
    return accettati;
}

}  // namespace

// The header line carries the title and the moment of the copy, so that a
// pasted report says where and when it came from.
void CDlgMostraErrore::OnCopia(wxCommandEvent&) {
    // One reading of the clock, so that date and time cannot straddle midnight;
    // both in the user's form (the program takes the C library's time
    // category from the environment).
    const wxString testo = TitoloApplicazione + " - " + TestoTradotto("MESSAGGIO DI ERRORE") +
                           " - " + wxDateTime::Now().Format("%x %X") + "\n" +
                           DescrizioneDaCopiare();
    if (!MettiNegliAppunti(testo)) {
        MostraMessaggioErrore(
            TestoTradotto("Impossibile copiare il messaggio di errore negli Appunti"));
        return;
    }
    MostraMessaggioInfo(TestoTradotto("Il messaggio di errore e' stato copiato negli Appunti"));
}

void CDlgMostraErrore::ImpostaMessaggio(const wxString& messaggio,
                                        const wxString& messaggioCompleto) {
    m_messaggio = messaggio;
    m_messaggioCompleto = messaggioCompleto;
}

wxString CDlgMostraErrore::DescrizioneDaCopiare() const {
    return m_messaggioCompleto.empty() ? m_txtErrore->GetValue() : m_messaggioCompleto;
}

void CDlgMostraErrore::OnChiudi(wxCommandEvent&) {
    EndDialog(wxID_OK);
}

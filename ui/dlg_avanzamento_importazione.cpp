#include "ui/detail/dlg_avanzamento_importazione.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "import/numero_italiano.h"
#include "ui/detail/crea_dialogo.h"
#include "ui/detail/solo_input_della_finestra.h"
#include "ui/testo_tradotto.h"

namespace {

using QVImport::FaseImportazione;
using QVImport::NumeroItaliano;
using QVImport::StatoImportazione;

const int PassiBarra = 1000;

// See LasciaDisegnare.
const std::chrono::milliseconds TempoPerDisegnare(300);

// The estimate waits until the copy has gone on for a while and has done a
// part of the rows: before, the pace of the first tables says little.
const std::chrono::seconds CopiaPrimaDellaStima(3);
const int64_t PercentualePrimaDellaStima = 2;

// "0:07", "12:30", "1:05:00".
wxString Durata(std::chrono::seconds durata) {
    const long long secondi = durata.count();
    if (secondi >= 3600)
        return wxString::Format("%lld:%02lld:%02lld", secondi / 3600, secondi / 60 % 60,
                                secondi % 60);
    return wxString::Format("%lld:%02lld", secondi / 60, secondi % 60);
}

wxString TestoFase(const StatoImportazione& stato) {
    switch (stato.fase) {
        case FaseImportazione::Apertura:
            return TestoTradotto("Apertura degli archivi");
        case FaseImportazione::Pulizia:
            return TestoTradotto("Svuotamento delle tabelle di Varesko");
        case FaseImportazione::Conteggio:
            return TestoTradotto("Conteggio delle righe da copiare");
        case FaseImportazione::Copia:
            return TestoTradotto("Copia:") + " " + wxString::FromUTF8(stato.titolo);
        case FaseImportazione::Conferma:
            return TestoTradotto(
                "Conferma delle modifiche: l'importazione non può più essere annullata");
    }
    return wxString();
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CDlgAvanzamentoImportazione, wxDialog)
    EVT_BUTTON(wxID_CANCEL, CDlgAvanzamentoImportazione::OnAnnulla)
    EVT_CHAR_HOOK(CDlgAvanzamentoImportazione::OnTasto)
    EVT_CLOSE(CDlgAvanzamentoImportazione::OnChiudi)
wxEND_EVENT_TABLE();
// clang-format on

CDlgAvanzamentoImportazione::CDlgAvanzamentoImportazione(wxWindow* parent) {
    CreaDialogo(*this, parent, wxID_ANY, TestoTradotto("Importazione in corso"), wxDefaultPosition,
                wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                [this] { CreaControlli(); });
    Show();
}

void CDlgAvanzamentoImportazione::CreaControlli() {
    auto* principale = new wxBoxSizer(wxVERTICAL);
    SetSizer(principale);
    auto* contenuto = new wxBoxSizer(wxVERTICAL);
    principale->Add(contenuto, 1, wxEXPAND | wxALL, 10);

    m_txtFase = AggiungiTesto(contenuto, "fase");
    m_txtRighe = AggiungiTesto(contenuto, "righe");
    m_barAvanzamento = new wxGauge(
        this, wxID_ANY, PassiBarra, wxDefaultPosition, ConvertDialogToPixels(wxSize(260, -1)),
        wxGA_HORIZONTAL | wxGA_SMOOTH, wxDefaultValidator, "avanzamento");
    contenuto->Add(m_barAvanzamento, 0, wxEXPAND | wxALL, 5);
    m_txtTempoTrascorso = AggiungiTesto(contenuto, "trascorso");
    m_txtTempoRimanente = AggiungiTesto(contenuto, "rimanente");
    // No mnemonic and not the default button: only a click or Esc stops.
    m_btnAnnulla = new wxButton(this, wxID_CANCEL, TestoTradotto("Annulla"), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    contenuto->Add(m_btnAnnulla, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Texts change while the window is shown: it keeps the width of the bar.
wxStaticText* CDlgAvanzamentoImportazione::AggiungiTesto(wxSizer* contenuto, const char* nome) {
    auto* testo = new wxStaticText(this, wxID_STATIC, " ", wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, nome);
    contenuto->Add(testo, 0, wxEXPAND | wxALL, 5);
    return testo;
}

// Between two states the toolkit handles what this window needs. Then the
// window is drawn, before the run goes on: its next call may keep the
// window from drawing for a while (the commit, the rollback after a stop,
// counting the rows of a large table: single calls to the engine), and the
// window must show meanwhile what is going on. "Annulla" disabled (the
// commit, a stop) is given the time the toolkit takes to show it.
bool CDlgAvanzamentoImportazione::Avanza(const StatoImportazione& stato) {
    const bool annullaAttivo = m_btnAnnulla->IsEnabled();
    if (!m_interruzioneRichiesta) Mostra(stato);
    GestisciEventi();
    if (m_btnAnnulla->IsEnabled() != annullaAttivo) LasciaDisegnare();
    Update();
    return !m_interruzioneRichiesta;
}

// Drawing, the keys and clicks that come to this window, and its idle time,
// in which the toolkit completes what it defers (sizes, cursors).
void CDlgAvanzamentoImportazione::GestisciEventi() {
    DisegnoEInput();
    wxIdleEvent inattivo;
    SendIdleEvents(inattivo);
}

// Nothing else runs meanwhile (no timers, no events queued for later, no
// other window's idle time), and input for the other windows, which are
// disabled while the run works, is dropped.
void CDlgAvanzamentoImportazione::DisegnoEInput() {
    if (wxEventLoopBase* const ciclo = wxEventLoopBase::GetActive()) {
        const SoloInputDellaFinestra soloQuesta(*this);
        ciclo->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    }
}

// The toolkit shows a control's new state on the clock of the screen's
// frames, and GTK's themes move to it in a short transition (a fifth of a
// second): it is given that long, and a little more.
void CDlgAvanzamentoImportazione::LasciaDisegnare() {
    const Orologio::time_point fine = Orologio::now() + TempoPerDisegnare;
    do {
        wxMilliSleep(5);
        DisegnoEInput();
    } while (Orologio::now() < fine);
}

void CDlgAvanzamentoImportazione::Mostra(const StatoImportazione& stato) {
    const auto aggiorna = [](wxStaticText* testo, const wxString& nuovo) {
        if (testo->GetLabel() != nuovo) testo->SetLabel(nuovo);
    };
    if (stato.fase == FaseImportazione::Copia && !m_inizioCopia) m_inizioCopia = Orologio::now();
    if (stato.fase == FaseImportazione::Conferma) m_btnAnnulla->Disable();
    aggiorna(m_txtFase, TestoFase(stato));
    aggiorna(m_txtRighe, stato.fase == FaseImportazione::Copia
                             ? TestoTradotto("Righe copiate:") + " " +
                                   NumeroItaliano(stato.righeTabella) + " " + TestoTradotto("di") +
                                   " " + NumeroItaliano(stato.totaleTabella)
                             : wxString());
    const int passo =
        stato.totale > 0 ? static_cast<int>(stato.righe * PassiBarra / stato.totale) : 0;
    if (m_barAvanzamento->GetValue() != passo) m_barAvanzamento->SetValue(passo);
    aggiorna(
        m_txtTempoTrascorso,
        TestoTradotto("Tempo trascorso:") + " " +
            Durata(std::chrono::duration_cast<std::chrono::seconds>(Orologio::now() - m_inizio)));
    aggiorna(m_txtTempoRimanente, TempoRimanente(stato));
}

// By the pace of the rows copied so far; a run that has copied none has no
// pace yet. Rounded up, and never less than a second: once every row is
// copied the commit is still to come.
wxString CDlgAvanzamentoImportazione::TempoRimanente(const StatoImportazione& stato) const {
    if (stato.fase == FaseImportazione::Conferma) return wxString();
    const Orologio::duration copia =
        m_inizioCopia ? Orologio::now() - *m_inizioCopia : Orologio::duration::zero();
    if (copia < CopiaPrimaDellaStima || stato.righe <= 0 ||
        stato.righe * 100 < stato.totale * PercentualePrimaDellaStima)
        return TestoTradotto("Tempo rimanente: in calcolo");
    const std::chrono::duration<double> stima =
        copia * (static_cast<double>(stato.totale - stato.righe) / stato.righe);
    const std::chrono::seconds rimanente =
        std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(stima));
    return TestoTradotto("Tempo rimanente: circa") + " " + Durata(rimanente);
}

// Once the commit has begun there is nothing left to stop.
void CDlgAvanzamentoImportazione::RichiediInterruzione() {
    if (m_interruzioneRichiesta || !m_btnAnnulla->IsEnabled()) return;
    m_interruzioneRichiesta = true;
    m_btnAnnulla->Disable();
    m_txtFase->SetLabel(TestoTradotto("Interruzione dell'importazione in corso"));
    m_txtTempoRimanente->SetLabel(wxString());
}

void CDlgAvanzamentoImportazione::OnAnnulla(wxCommandEvent&) {
    RichiediInterruzione();
}

// Comes before the control with the focus sees the key.
void CDlgAvanzamentoImportazione::OnTasto(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            RichiediInterruzione();
            break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_SPACE:
        case WXK_NUMPAD_SPACE:
            break;
        default:
            event.Skip();
    }
}

// The window goes when the run ends, not before.
void CDlgAvanzamentoImportazione::OnChiudi(wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    RichiediInterruzione();
}

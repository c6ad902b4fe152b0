// The progress window of the import run: the step, the rows of the table
// being copied out of its total, a bar for the whole run, the time gone and,
// once the pace is steady, the time left. While the run works it lets the
// toolkit draw the windows and hand this one its keys and clicks; input for
// any other window is dropped meanwhile. Each new state is drawn before the
// run goes on, so that a long call of the run (the commit) finds it on the
// screen. "Annulla", Esc and the close box ask the run to stop. Return and
// space do nothing: a stray key must not stop a run that has gone on for
// minutes.
#pragma once

#include <chrono>
#include <optional>

#include <wx/dialog.h>

#include "import/avanzamento_importazione.h"

class wxButton;
class wxGauge;
class wxStaticText;

class CDlgAvanzamentoImportazione : public wxDialog, public QVImport::AvanzamentoImportazione {
public:
    // Shown at once over the parent.
    explicit CDlgAvanzamentoImportazione(wxWindow* parent);

    bool Avanza(const QVImport::StatoImportazione& stato) override;

private:
    using Orologio = std::chrono::steady_clock;

    void CreaControlli();
    wxStaticText* AggiungiTesto(wxSizer* contenuto, const char* nome);
    void GestisciEventi();
    void DisegnoEInput();
    void LasciaDisegnare();
    void Mostra(const QVImport::StatoImportazione& stato);
    wxString TempoRimanente(const QVImport::StatoImportazione& stato) const;
    void RichiediInterruzione();

    void OnAnnulla(wxCommandEvent& event);
    void OnTasto(wxKeyEvent& event);
    void OnChiudi(wxCloseEvent& event);

    wxStaticText* m_txtFase = nullptr;
    wxStaticText* m_txtRighe = nullptr;
    wxGauge* m_barAvanzamento = nullptr;
    wxStaticText* m_txtTempoTrascorso = nullptr;
    wxStaticText* m_txtTempoRimanente = nullptr;
    wxButton* m_btnAnnulla = nullptr;
    bool m_interruzioneRichiesta = false;
    Orologio::time_point m_inizio = Orologio::now();
    std::optional<Orologio::time_point> m_inizioCopia;

    wxDECLARE_EVENT_TABLE();
};

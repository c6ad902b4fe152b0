#include "ui/dlg_importa_dati_olmero.h"

#include <chrono>
#include <initializer_list>
#include <optional>

#include <wx/cursor.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "import/esecuzione_importazione.h"
#include "ui/detail/cartella_di_rete.h"
#include "ui/detail/crea_dialogo.h"
#include "ui/detail/dlg_avanzamento_importazione.h"
#include "ui/detail/leggi_cartella_archivi.h"
#include "ui/detail/qv_button.h"
#include "ui/messaggi.h"
#include "ui/testo_tradotto.h"

namespace {

enum {
    IdSfogliaOlmero = 10002,
    IdSfogliaVaresko = 10003,
    IdProcedi = 10004,
};

// The folder text exactly as typed, one separator (added only when missing)
// and the file name.
wxString PercorsoArchivio(wxString cartella, const wxString& nomeFile) {
    if (!cartella.EndsWith(wxFILE_SEP_PATH)) cartella += wxFILE_SEP_PATH;
    return cartella + nomeFile;
}

// The path of the product's archive in the folder typed, or nothing after
// the message that says what is wrong with the folder.
std::optional<wxString> ArchivioNellaCartella(const wxString& cartella, const wxString& prodotto) {
    if (cartella.empty()) {
        MostraMessaggioErrore("E' necessario specificare la cartella contenente gli archivi di " +
                              prodotto);
        return std::nullopt;
    }
    if (CartellaDiRete(cartella)) {
        MostraMessaggioErrore(MessaggioCartellaDiRete(prodotto));
        return std::nullopt;
    }
    const wxString percorso = PercorsoArchivio(cartella, prodotto + ".fdb");
    if (!wxFileExists(percorso)) {
        MostraMessaggioErrore("Archivi di " + prodotto + " non trovati nella cartella specificata");
        return std::nullopt;
    }
    return percorso;
}

void AggiungiSpaziatore(wxSizer* sizer) {
    sizer->Add(7, 8, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// The keys that answer a message box.
bool TastoDiRispostaPremuto() {
    for (const wxKeyCode tasto : {WXK_ESCAPE, WXK_RETURN, WXK_NUMPAD_ENTER, WXK_SPACE})
        if (wxGetKeyState(tasto)) return true;
    return false;
}

// How long the keys that answer a message stay up before the message that
// tells how the run ended is shown, and the most that is waited for it.
const std::chrono::milliseconds TastieraFerma(300);
const std::chrono::seconds AttesaMassimaTastiera(30);

// Keys pressed and clicks made while the run worked wait in the queue, and
// would answer the first window that takes input: the message that tells
// how the run ended. A key held down (Esc, which stopped the run, repeated
// by the keyboard) or pressed again and again would answer it as soon as it
// appears. So that message waits until those keys have been left alone for
// a moment; meanwhile, and once more after, what comes is handed out while
// every window is disabled, and so comes to nothing. Disabling takes the
// focus away from the control that had it, which gets it back.
void ScartaInputInAttesa() {
    using Orologio = std::chrono::steady_clock;
    wxWindow* const focus = wxWindow::FindFocus();
    {
        const wxWindowDisabler tutteDisabilitate;
        const Orologio::time_point limite = Orologio::now() + AttesaMassimaTastiera;
        Orologio::time_point ultimoTasto = Orologio::now();
        while (Orologio::now() - ultimoTasto < TastieraFerma && Orologio::now() < limite) {
            if (TastoDiRispostaPremuto()) ultimoTasto = Orologio::now();
            if (wxEventLoopBase* const ciclo = wxEventLoopBase::GetActive())
                ciclo->YieldFor(wxEVT_CATEGORY_ALL);
            wxMilliSleep(5);
        }
        if (wxEventLoopBase* const ciclo = wxEventLoopBase::GetActive())
            ciclo->YieldFor(wxEVT_CATEGORY_ALL);
    }
    if (focus != nullptr) focus->SetFocus();
}

// The hourglass over the dialog while the run works; the progress window,
// which answers, keeps the arrow.
class ClessidraSulDialogo {
public:
    explicit ClessidraSulDialogo(wxWindow& dialogo) : m_dialogo(dialogo) {
        m_dialogo.SetCursor(wxCursor(wxCURSOR_WAIT));
    }
    ~ClessidraSulDialogo() { m_dialogo.SetCursor(wxNullCursor); }
    ClessidraSulDialogo(const ClessidraSulDialogo&) = delete;
    ClessidraSulDialogo& operator=(const ClessidraSulDialogo&) = delete;

private:
    wxWindow& m_dialogo;
};

// Gives the focus back, on scope exit, to the control that had it.
class RitornoFocus {
public:
    RitornoFocus() : m_focus(wxWindow::FindFocus()) {}
    ~RitornoFocus() {
        if (m_focus != nullptr) m_focus->SetFocus();
    }
    RitornoFocus(const RitornoFocus&) = delete;
    RitornoFocus& operator=(const RitornoFocus&) = delete;

private:
    wxWindow* m_focus;
};

// Marks a run in progress for as long as it lives.
class ImportazioneInCorso {
public:
    explicit ImportazioneInCorso(bool& inCorso) : m_inCorso(inCorso) { m_inCorso = true; }
    ~ImportazioneInCorso() { m_inCorso = false; }
    ImportazioneInCorso(const ImportazioneInCorso&) = delete;
    ImportazioneInCorso& operator=(const ImportazioneInCorso&) = delete;

private:
    bool& m_inCorso;
};

// The run with its progress window over the dialog. Only the progress
// window takes input meanwhile; it goes when the run ends, by any way, and
// the control that had the focus ("Procedi") has it again.
QVImport::EsitoImportazione EseguiConAvanzamento(wxWindow& dialogo,
                                                 QVImport::EsecuzioneImportazione& importazione,
                                                 const wxString& percorsoOlmero,
                                                 const wxString& percorsoVaresko) {
    const RitornoFocus focus;
    const ClessidraSulDialogo clessidra(dialogo);
    CDlgAvanzamentoImportazione avanzamento(&dialogo);
    const wxWindowDisabler soloAvanzamento(&avanzamento);
    return importazione.Esegui(percorsoOlmero, percorsoVaresko, avanzamento);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CDlgImportadatiOlmero, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CDlgImportadatiOlmero, wxDialog)
    EVT_BUTTON(IdSfogliaOlmero, CDlgImportadatiOlmero::OnSfogliaOlmero)
    EVT_BUTTON(IdSfogliaVaresko, CDlgImportadatiOlmero::OnSfogliaVaresko)
    EVT_BUTTON(IdProcedi, CDlgImportadatiOlmero::OnProcedi)
    EVT_CLOSE(CDlgImportadatiOlmero::OnChiudi)
wxEND_EVENT_TABLE();
// clang-format on

CDlgImportadatiOlmero::CDlgImportadatiOlmero(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style);
}

bool CDlgImportadatiOlmero::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style) {
    CreaDialogo(*this, parent, id, title, pos, size, style, [this] { CreaControlli(); });
    return true;
}

void CDlgImportadatiOlmero::CreaControlli() {
    auto* principale = new wxBoxSizer(wxVERTICAL);
    SetSizer(principale);
    auto* contenuto = new wxBoxSizer(wxVERTICAL);
    principale->Add(contenuto, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    const auto testoStatico = [this](const char* testoUtf8) {
        return new wxStaticText(this, wxID_STATIC, TestoTradotto(testoUtf8), wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    };
    contenuto->Add(
        testoStatico("Questo programma trasferirà il contenuto degli archivi da Olmero a Varesko."),
        0, wxALL, 5);
    contenuto->Add(testoStatico("Verranno trasferiti: Clienti, Fornitori e Magazzino."), 0, wxALL,
                   5);
    AggiungiSpaziatore(contenuto);
    contenuto->Add(testoStatico("Questa è la cartella in cui risultano installati gli archivi "
                                "di Olmero:\nè possibile modificarla ma solitamente questo non "
                                "è necessario."),
                   0, wxLEFT | wxRIGHT | wxTOP, 5);
    AggiungiRigaCartella(contenuto, m_txtCartellaOlmero, IdSfogliaOlmero);
    AggiungiSpaziatore(contenuto);
    contenuto->Add(testoStatico("Questa è la cartella in cui risultano installati gli archivi "
                                "di Varesko:\nè possibile modificarla ma solitamente questo non "
                                "è necessario."),
                   0, wxLEFT | wxRIGHT | wxTOP, 5);
    AggiungiRigaCartella(contenuto, m_txtCartellaVaresko, IdSfogliaVaresko);
    AggiungiSpaziatore(contenuto);
    m_btnProcedi = new wxButton(this, IdProcedi, TestoTradotto("Procedi"), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    contenuto->Add(m_btnProcedi, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    AggiungiSpaziatore(contenuto);

    LeggiCartellaArchivi("Olmero", m_txtCartellaOlmero);
    LeggiCartellaArchivi("Varesko", m_txtCartellaVaresko);
    m_btnProcedi->SetFocus();
}

void CDlgImportadatiOlmero::AggiungiRigaCartella(wxSizer* contenuto, wxTextCtrl*& campo,
                                                 wxWindowID idSfoglia) {
    auto* riga = new wxBoxSizer(wxHORIZONTAL);
    contenuto->Add(riga, 0, wxEXPAND, 5);
    campo = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(400, -1)), 0, wxDefaultValidator, "text");
    riga->Add(campo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* sfoglia = new qvButton(this, idSfoglia, TestoTradotto("..."), wxDefaultPosition,
                                 wxDefaultSize, wxBU_EXACTFIT);
    sfoglia->ImpostaFocusDaTastiera(true);
    riga->Add(sfoglia, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CDlgImportadatiOlmero::OnSfogliaOlmero(wxCommandEvent&) {
    SfogliaCartella(m_txtCartellaOlmero,
                    TestoTradotto("Cartella di installazione degli archivi di Olmero"));
}

void CDlgImportadatiOlmero::OnSfogliaVaresko(wxCommandEvent&) {
    SfogliaCartella(m_txtCartellaVaresko,
                    TestoTradotto("Cartella di installazione degli archivi di Varesko"));
}

void CDlgImportadatiOlmero::SfogliaCartella(wxTextCtrl* campo, const wxString& messaggio) {
    if (m_importazioneInCorso) return;
    wxDirDialog scelta(this, messaggio, campo->GetValue(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST,
                       wxDefaultPosition, wxDefaultSize, "wxDirCtrl");
    if (scelta.ShowModal() == wxID_OK) campo->SetValue(scelta.GetPath());
}

// The destination is examined only once the source is known to be good.
void CDlgImportadatiOlmero::OnProcedi(wxCommandEvent&) {
    if (m_importazioneInCorso) return;
    const std::optional<wxString> percorsoOlmero =
        ArchivioNellaCartella(m_txtCartellaOlmero->GetValue(), "Olmero");
    if (!percorsoOlmero) return;
    const std::optional<wxString> percorsoVaresko =
        ArchivioNellaCartella(m_txtCartellaVaresko->GetValue(), "Varesko");
    if (!percorsoVaresko) return;
    EseguiImportazione(*percorsoOlmero, *percorsoVaresko);
}

// After a refusal or a stop the dialog stays open for another attempt.
void CDlgImportadatiOlmero::EseguiImportazione(const wxString& percorsoOlmero,
                                               const wxString& percorsoVaresko) {
    QVImport::EsecuzioneImportazione importazione(m_dbOlmero, m_dbVaresko,
                                                  QVImport::ImpostazioniImportazione::DaAmbiente());
    QVImport::EsitoImportazione esito;
    {
        // What was queued meanwhile is handed out still in the run, and so
        // comes to nothing.
        const ImportazioneInCorso inCorso(m_importazioneInCorso);
        try {
            esito = EseguiConAvanzamento(*this, importazione, percorsoOlmero, percorsoVaresko);
        } catch (...) {
            ScartaInputInAttesa();  // before the error window
            throw;
        }
        ScartaInputInAttesa();
    }
    switch (esito) {
        case QVImport::EsitoImportazione::Rifiutata:
            MostraMessaggioErrore(QVImport::MessaggioArchiviNonVuoti);
            return;
        case QVImport::EsitoImportazione::Interrotta:
            MostraMessaggioInfo(QVImport::MessaggioImportazioneInterrotta);
            return;
        case QVImport::EsitoImportazione::Completata:
            MostraMessaggioInfo(
                QVImport::MessaggioImportazioneCompletata(importazione.RigheCopiate()));
            Close(true);
            return;
    }
}

// No close while a run is in progress; otherwise the toolkit's own.
void CDlgImportadatiOlmero::OnChiudi(wxCloseEvent& event) {
    if (!m_importazioneInCorso) {
        event.Skip();
        return;
    }
    if (event.CanVeto()) event.Veto();
}

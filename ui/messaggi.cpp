/*
 * Both public functions show the same modal box, with an OK button and no parent window, and
 * differ only in the icon they pass.
 */
#include "ui/messaggi.h"

#include <wx/msgdlg.h>

const wxString TitoloApplicazione = wxString::FromUTF8("Importazione dati da Olmero a Varesko");

namespace {

void MostraMessaggio(const wxString& testo, long icona) {
    wxMessageDialog dialogo(nullptr, testo, TitoloApplicazione, wxOK | icona);
    dialogo.ShowModal();
}

}  // namespace

void MostraMessaggioErrore(const wxString& testo) {
    MostraMessaggio(testo, wxICON_ERROR);
}

void MostraMessaggioInfo(const wxString& testo) {
    MostraMessaggio(testo, wxICON_INFORMATION);
}

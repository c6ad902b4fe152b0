// The archive folder that each product keeps in its settings ("Path archivi"
// in the group Personalizzazione/Generale), read and never written.
#pragma once

#include <wx/string.h>

class wxTextCtrl;

// Puts the archive folder of the product ("Olmero" or "Varesko") into the
// field; an empty text when the settings do not hold it.
void LeggiCartellaArchivi(const wxString& prodotto, wxTextCtrl* campo);

#ifdef __WXMSW__
// "Path archivi" from the registry, per-user key first, environment
// references expanded; nothing is written or created there.
wxString LeggiPathArchivi(const wxString& prodotto);
#else
// Where the settings live outside Windows: the per-user file first
// (~/.Olmero), then the machine-wide one (/etc/Olmero.conf).
struct FileImpostazioni {
    wxString utente;
    wxString macchina;
};

FileImpostazioni FileImpostazioniProdotto(const wxString& prodotto);

// "Path archivi" from the two files, environment references expanded; a
// value in the per-user file hides the machine-wide one.
wxString LeggiPathArchivi(const wxString& prodotto, const FileImpostazioni& file);
#endif

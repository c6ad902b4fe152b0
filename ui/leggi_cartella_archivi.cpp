#include "ui/leggi_cartella_archivi.h"

#include <wx/textctrl.h>

#ifdef __WXMSW__
#include <wx/msw/regconf.h>
#else
#include <wx/fileconf.h>
#include <wx/log.h>
#endif

#include <memory>

namespace {

const char* const Produttore = "Quorvel";
const char* const GruppoImpostazioni = "/Personalizzazione/Generale";
const char* const ChiaveCartella = "Path archivi";

// Reads the one value; the configuration object is never asked to write.
wxString LeggiValore(wxConfigBase& impostazioni) {
    impostazioni.SetPath(GruppoImpostazioni);
    return impostazioni.Read(ChiaveCartella, wxString());
}

}  // namespace

#ifdef __WXMSW__

// HKEY_CURRENT_USER\Software\Quorvel\<product>\..., then HKEY_LOCAL_MACHINE.
void LeggiCartellaArchivi(const wxString& prodotto, wxTextCtrl* campo) {
    auto impostazioni = std::make_unique<wxRegConfig>(prodotto, Produttore, wxString(), wxString(),
                                                      wxCONFIG_USE_GLOBAL_FILE);
    campo->SetValue(LeggiValore(*impostazioni));
}

#else

FileImpostazioni FileImpostazioniProdotto(const wxString& prodotto) {
    return {wxFileConfig::GetLocalFileName(prodotto), wxFileConfig::GetGlobalFileName(prodotto)};
}

wxString LeggiPathArchivi(const wxString& prodotto, const FileImpostazioni& file) {
    // A file the toolkit cannot read, or lines of it that it cannot parse,
    // count as missing values: its complaints (in English, in a message box
    // at start-up) are not the user's business.
    const wxLogNull nessunMessaggio;
    // wxFileConfig writes back on destruction only when something changed;
    // with defaults not recorded and no Write, a read leaves both files (and
    // their absence) as they were.
    wxFileConfig impostazioni(prodotto, Produttore, file.utente, file.macchina,
                              wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    impostazioni.SetRecordDefaults(false);
    return LeggiValore(impostazioni);
}

void LeggiCartellaArchivi(const wxString& prodotto, wxTextCtrl* campo) {
    campo->SetValue(LeggiPathArchivi(prodotto, FileImpostazioniProdotto(prodotto)));
}

#endif

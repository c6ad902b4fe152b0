#include "ui/detail/leggi_cartella_archivi.h"

#include <wx/textctrl.h>

#ifdef __WXMSW__
#include <wx/config.h>
#include <wx/log.h>
#include <wx/msw/registry.h>
#else
#include <wx/fileconf.h>
#include <wx/log.h>
#endif

namespace {

const char* const Produttore = "Quorvel";
const char* const GruppoImpostazioni = "/Personalizzazione/Generale";
const char* const ChiaveCartella = "Path archivi";

#ifndef __WXMSW__
// Reads the one value; the configuration object is never asked to write.
wxString LeggiValore(wxConfigBase& impostazioni) {
    impostazioni.SetPath(GruppoImpostazioni);
    return impostazioni.Read(ChiaveCartella, wxString());
}
#endif

}  // namespace

#ifdef __WXMSW__

namespace {

// The value, environment references expanded as the toolkit's configuration
// does, when the key under root holds it. The key is opened for reading only:
// wxRegConfig would create the product's per-user key, and the settings of
// another product are not this program's to create. The 32-bit view is the
// one the products keep their settings in, and the program's own (it is
// 32-bit, as they are): named all the same, it is read also on 64-bit
// Windows, whatever view the process would take by default.
bool LeggiDalRegistro(wxRegKey::StdKey radice, const wxString& prodotto, wxString& valore) {
    wxString percorso = wxString("Software\\") + Produttore + "\\" + prodotto + GruppoImpostazioni;
    percorso.Replace("/", "\\");
    wxRegKey chiave(radice, percorso, wxRegKey::WOW64ViewMode_32);
    wxLogNull senzaAvvisi;  // a missing key or value is an empty field, not an error
    if (!chiave.Exists() || !chiave.Open(wxRegKey::Read) || !chiave.HasValue(ChiaveCartella))
        return false;
    if (!chiave.QueryValue(ChiaveCartella, valore)) return false;
    valore = wxExpandEnvVars(valore);
    return true;
}

}  // namespace

// HKEY_CURRENT_USER\Software\Quorvel\<product>\..., then HKEY_LOCAL_MACHINE.
wxString LeggiPathArchivi(const wxString& prodotto) {
    wxString valore;
    if (LeggiDalRegistro(wxRegKey::HKCU, prodotto, valore)) return valore;
    if (LeggiDalRegistro(wxRegKey::HKLM, prodotto, valore)) return valore;
    return wxString();
}

void LeggiCartellaArchivi(const wxString& prodotto, wxTextCtrl* campo) {
    campo->SetValue(LeggiPathArchivi(prodotto));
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

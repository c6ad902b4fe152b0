/*
 * Builds, completes and words the place of an error. EseguiConLuogo wraps an exception at the
 * innermost level that catches it; each outer level then hands its own place to AggiungiContesto,
 * which fills only what is still unknown, so the details nearest the error win. DescriviLuogo
 * turns the result into text.
 */
#include "import/luogo_errore.h"

#include <utility>

namespace QVImport {

LuogoErrore LuogoTabella(Archivio archivio, const std::string& tabella, TipoIstruzione istruzione) {
    LuogoErrore luogo;
    luogo.archivio = archivio;
    luogo.tabella = tabella;
    luogo.istruzione = istruzione;
    return luogo;
}

LuogoErrore LuogoColonna(Archivio archivio, const std::string& tabella,
                         const std::string& colonna) {
    LuogoErrore luogo = LuogoTabella(archivio, tabella);
    luogo.colonna = colonna;
    return luogo;
}

CImportazioneException::CImportazioneException(const std::exception& causa, LuogoErrore luogo)
    : std::runtime_error(causa.what()), m_luogo(std::move(luogo)) {}

void CImportazioneException::AggiungiContesto(const LuogoErrore& esterno) {
    if (m_luogo.archivio == Archivio::Sconosciuto) m_luogo.archivio = esterno.archivio;
    if (m_luogo.tabella.empty()) m_luogo.tabella = esterno.tabella;
    if (m_luogo.colonna.empty()) m_luogo.colonna = esterno.colonna;
    if (m_luogo.istruzione == TipoIstruzione::Sconosciuta) m_luogo.istruzione = esterno.istruzione;
    // Column and value of the key are taken together or not at all: a value filled in alone could
    // pair the inner row's column with the value of another row.
    if (m_luogo.colonnaChiave.empty()) {
        m_luogo.colonnaChiave = esterno.colonnaChiave;
        m_luogo.valoreChiave = esterno.valoreChiave;
    }
}

void CImportazioneException::NominaFileArchivio(const std::string& nomeNelMotore,
                                                const std::string& percorso) {
    m_nomeNelMotore = nomeNelMotore;
    m_percorso = percorso;
}

wxString CImportazioneException::ConPercorsoDellUtente(const wxString& testo) const {
    wxString conPercorso = testo;
    // Before NominaFileArchivio is called the engine's name is empty, and there is nothing to look
    // for; when the two names are equal the text is already right.
    if (!m_nomeNelMotore.empty() && m_nomeNelMotore != m_percorso)
        conPercorso.Replace(wxString::FromUTF8(m_nomeNelMotore), wxString::FromUTF8(m_percorso));
    return conPercorso;
}

wxString NomeArchivio(Archivio archivio) {
    switch (archivio) {
        case Archivio::Sconosciuto:
            break;
        case Archivio::Olmero:
            return "Olmero";
        case Archivio::Varesko:
            return "Varesko";
    }
    return wxString();
}

wxString NomeIstruzione(TipoIstruzione istruzione) {
    switch (istruzione) {
        case TipoIstruzione::Sconosciuta:
            break;
        case TipoIstruzione::Inserimento:
            return "INSERT";
        case TipoIstruzione::Aggiornamento:
            return "UPDATE";
        case TipoIstruzione::RiavvioGeneratore:
            return "riavvio del generatore";
        case TipoIstruzione::PuliziaIniziale:
            return "pulizia iniziale";
        case TipoIstruzione::Conferma:
            return "conferma delle modifiche (COMMIT)";
    }
    return wxString();
}

wxString DescriviLuogo(const LuogoErrore& luogo) {
    wxString testo;
    const auto aggiungiRiga = [&testo](const char* etichetta, const wxString& valore) {
        // An unknown part arrives as an empty string and gives no line. The line break goes before
        // each later line, so the text never ends with one.
        if (valore.empty()) return;
        if (!testo.empty()) testo += "\n";
        testo << etichetta << ": " << valore;
    };
    aggiungiRiga("Archivio", NomeArchivio(luogo.archivio));
    aggiungiRiga("Tabella", luogo.tabella);
    // Tested here because the joined text holds " = " even with no key column, so aggiungiRiga
    // would not see it as empty.
    if (!luogo.colonnaChiave.empty())
        aggiungiRiga("Riga", wxString(luogo.colonnaChiave) + " = " + luogo.valoreChiave);
    aggiungiRiga("Colonna", luogo.colonna);
    aggiungiRiga("Istruzione", NomeIstruzione(luogo.istruzione));
    return testo;
}

}  // namespace QVImport

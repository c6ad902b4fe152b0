#include "import/rifiuti_righe.h"

#include <algorithm>
#include <utility>

#include <wx/tokenzr.h>

#include "import/detail/descrizione_valore.h"

namespace QVImport {

namespace {

const char* const Introduzione =
    "L'importazione non e' stata eseguita: alcuni dati di Olmero non possono essere copiati "
    "in Varesko, e nessuno dei due archivi e' stato modificato.\n"
    "Correggere i dati elencati qui sotto e ripetere l'importazione.";

wxString IntestazioneTabella(const std::string& tabella, const std::string& titolo) {
    return wxString(tabella) + " (" + wxString::FromUTF8(titolo) + ")";
}

// Who refused: the field rule for a value read in Olmero, or Varesko for
// the statement that writes the row.
wxString RifiutatoDa(const RifiutoRiga& rifiuto) {
    if (rifiuto.archivio == Archivio::Varesko)
        return "Rifiutato da Varesko (" + NomeIstruzione(rifiuto.istruzione) + ")";
    return "Rifiutato dalla regola di importazione";
}

// The reason's lines, the first after who refused, the others indented
// beneath it; blank lines are left out.
wxString Motivo(const RifiutoRiga& rifiuto) {
    wxString testo = "  " + RifiutatoDa(rifiuto) + ":";
    bool primaRiga = true;
    wxStringTokenizer righe(DecodificaTesto(rifiuto.motivo), "\n", wxTOKEN_STRTOK);
    while (righe.HasMoreTokens()) {
        testo << (primaRiga ? " " : "\n    ") << CaratteriVisibili(righe.GetNextToken());
        primaRiga = false;
    }
    return testo;
}

wxString DescriviRifiuto(const RifiutoRiga& rifiuto) {
    wxString testo = "- Riga " + wxString(rifiuto.colonnaChiave) + " = " + rifiuto.valoreChiave;
    if (!rifiuto.colonna.empty())
        testo << ", colonna " << rifiuto.colonna << ", valore letto in Olmero: " << rifiuto.valore;
    testo << "\n";
    if (!rifiuto.spiegazione.empty()) testo << "  " << rifiuto.spiegazione << "\n";
    return testo + Motivo(rifiuto);
}

wxString Riepilogo(const RifiutiRighe& rifiuti) {
    wxString testo;
    testo << "Rifiuti per tabella (in tutto " << rifiuti.Totale() << "):";
    for (const RifiutiRighe::ConteggioTabella& tabella : rifiuti.PerTabella())
        testo << "\n  " << IntestazioneTabella(tabella.tabella, tabella.titolo) << ": "
              << tabella.conteggio;
    return testo;
}

// Each refusal under the heading of its table; refusals come table by
// table, as the run copies them.
wxString Dettagli(const std::vector<RifiutoRiga>& conservati, std::size_t elencati) {
    wxString testo;
    const std::string* tabella = nullptr;
    for (std::size_t indice = 0; indice < elencati; ++indice) {
        const RifiutoRiga& rifiuto = conservati[indice];
        if (!tabella || *tabella != rifiuto.tabella) {
            testo << "\n\n" << IntestazioneTabella(rifiuto.tabella, rifiuto.titolo);
            tabella = &rifiuto.tabella;
        }
        testo << "\n" << DescriviRifiuto(rifiuto);
    }
    return testo;
}

wxString Omessi(const RifiutiRighe& rifiuti, std::size_t elencati) {
    wxString testo;
    const std::size_t conservati = rifiuti.Conservati().size();
    if (elencati < conservati)
        testo << "\n\n[Qui sono elencati i primi " << elencati << " rifiuti: gli altri "
              << conservati - elencati
              << " sono nel testo che il pulsante \"Copia\" copia negli Appunti.]";
    if (conservati < rifiuti.Totale())
        testo << "\n\n[Altri " << rifiuti.Totale() - conservati
              << " rifiuti non sono elencati: l'elenco si ferma ai primi " << conservati << ".]";
    return testo;
}

}  // namespace

void RifiutiRighe::Aggiungi(RifiutoRiga rifiuto) {
    Conta(rifiuto.tabella, rifiuto.titolo);
    if (m_conservati.size() < ConservatiPerIntero) m_conservati.push_back(std::move(rifiuto));
}

void RifiutiRighe::Conta(const std::string& tabella, const std::string& titolo) {
    ++m_totale;
    auto conteggio =
        std::find_if(m_perTabella.begin(), m_perTabella.end(),
                     [&](const ConteggioTabella& altra) { return altra.tabella == tabella; });
    if (conteggio == m_perTabella.end())
        conteggio = m_perTabella.insert(conteggio, {tabella, titolo, 0});
    ++conteggio->conteggio;
}

wxString DescriviRifiuti(const RifiutiRighe& rifiuti, std::size_t elencati) {
    elencati = std::min(elencati, rifiuti.Conservati().size());
    return Introduzione + ("\n\n" + Riepilogo(rifiuti)) + Dettagli(rifiuti.Conservati(), elencati) +
           Omessi(rifiuti, elencati);
}

CRifiutiRigheException::CRifiutiRigheException(RifiutiRighe elenco)
    : std::runtime_error(
          "L'importazione non e' stata eseguita: " + std::to_string(elenco.Totale()) + " rifiuti"),
      m_rifiuti(std::make_shared<const RifiutiRighe>(std::move(elenco))) {}

}  // namespace QVImport

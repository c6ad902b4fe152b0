/*
 * Collects the rows refused during an import and writes the Italian report about them. Aggiungi
 * counts a refusal under its table and keeps its details only up to a fixed limit, while Conta
 * counts without details. DescriviRifiuti then joins the introduction, the warnings, a summary by
 * group, the counts per table and the single refusals, cut to the number the caller asks for.
 * CRifiutiRigheException carries the whole collection to whoever catches it.
 */
#include "import/rifiuti_righe.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include <wx/tokenzr.h>

#include "import/detail/descrizione_valore.h"
#include "import/numero_italiano.h"

namespace QVImport {

namespace {

const char* const Introduzione =
    "L'importazione non e' stata eseguita: alcuni dati di Olmero non possono essere copiati "
    "in Varesko, e nessuno dei due archivi e' stato modificato.\n"
    "Correggere i dati elencati qui sotto e ripetere l'importazione.";

// Rows shown under each group of the summary.
const std::size_t RigheDiEsempio = 3;

wxString Numero(std::size_t numero) {
    return NumeroItaliano(static_cast<int64_t>(numero));
}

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
    // With wxTOKEN_STRTOK adjacent breaks count as one separator, so no empty token arrives.
    wxStringTokenizer righe(DecodificaTesto(rifiuto.motivo), "\n", wxTOKEN_STRTOK);
    while (righe.HasMoreTokens()) {
        testo << (primaRiga ? " " : "\n    ") << CaratteriVisibili(righe.GetNextToken());
        primaRiga = false;
    }
    return testo;
}

// The row as its user finds it: by its key and the columns it is known by;
// one without a key value by those columns and its place in the order read.
wxString NomeRiga(const RifiutoRiga& rifiuto) {
    wxString testo = "Riga ";
    // Both texts mark a key with no value to show, so the place in the reading order identifies
    // the row instead.
    if (rifiuto.valoreChiave == "NULL" || rifiuto.valoreChiave == "?")
        testo << "n. " << Numero(static_cast<std::size_t>(rifiuto.posizione))
              << " nell'ordine di lettura, senza " << rifiuto.colonnaChiave;
    else
        testo << rifiuto.colonnaChiave << " = " << rifiuto.valoreChiave;
    if (!rifiuto.nomiRiga.empty()) testo << ": " << rifiuto.nomiRiga;
    return testo;
}

wxString DescriviRifiuto(const RifiutoRiga& rifiuto) {
    wxString testo = "- " + NomeRiga(rifiuto);
    // An empty column means that the refusal concerns the row as a whole, so there is no single
    // value to show.
    if (!rifiuto.colonna.empty())
        testo << ", colonna " << rifiuto.colonna << ", valore letto in Olmero: " << rifiuto.valore;
    testo << "\n";
    if (!rifiuto.spiegazione.empty()) testo << "  " << rifiuto.spiegazione << "\n";
    return testo + Motivo(rifiuto);
}

wxString Riepilogo(const RifiutiRighe& rifiuti) {
    wxString testo;
    testo << "Rifiuti per tabella (in tutto " << Numero(rifiuti.Totale()) << "):";
    for (const RifiutiRighe::ConteggioTabella& tabella : rifiuti.PerTabella())
        testo << "\n  " << IntestazioneTabella(tabella.tabella, tabella.titolo) << ": "
              << Numero(tabella.conteggio);
    return testo;
}

// The refusals of one table and one column for one reason.
struct Gruppo {
    // This and the examples point into the kept refusals, which must stay unchanged while the
    // groups are in use.
    const RifiutoRiga* primo;
    std::size_t conteggio;
    std::vector<const RifiutoRiga*> esempi;
};

// The comparison uses the kind of refusal, not the full reason, so rows whose messages differ in
// detail still share a group.
bool StessoGruppo(const RifiutoRiga& uno, const RifiutoRiga& altro) {
    return std::tie(uno.tabella, uno.colonna, uno.genere) ==
           std::tie(altro.tabella, altro.colonna, altro.genere);
}

// In the order of each group's first refusal.
std::vector<Gruppo> Raggruppa(const std::vector<RifiutoRiga>& conservati) {
    std::vector<Gruppo> gruppi;
    for (const RifiutoRiga& rifiuto : conservati) {
        auto gruppo = std::find_if(gruppi.begin(), gruppi.end(), [&](const Gruppo& altro) {
            return StessoGruppo(*altro.primo, rifiuto);
        });
        // A new group goes at the end, which keeps the order of first refusals; insert also
        // returns a valid iterator after the vector has grown.
        if (gruppo == gruppi.end()) gruppo = gruppi.insert(gruppo, Gruppo{&rifiuto, 0, {}});
        ++gruppo->conteggio;
        if (gruppo->esempi.size() < RigheDiEsempio) gruppo->esempi.push_back(&rifiuto);
    }
    return gruppi;
}

wxString Sommario(const RifiutiRighe& rifiuti) {
    wxString testo;
    testo << "Valori rifiutati: " << Numero(rifiuti.Totale()) << ". Per tabella, colonna e motivo:";
    for (const Gruppo& gruppo : Raggruppa(rifiuti.Conservati())) {
        const RifiutoRiga& primo = *gruppo.primo;
        testo << "\n- " << IntestazioneTabella(primo.tabella, primo.titolo);
        if (!primo.colonna.empty()) testo << ", colonna " << primo.colonna;
        testo << ", " << primo.genere << ": " << Numero(gruppo.conteggio);
        for (const RifiutoRiga* esempio : gruppo.esempi) testo << "\n    " << NomeRiga(*esempio);
        // A group of 5 shows 3 rows and then "e altre 2".
        if (gruppo.conteggio > gruppo.esempi.size())
            testo << "\n    e altre " << Numero(gruppo.conteggio - gruppo.esempi.size());
    }
    const std::size_t conservati = rifiuti.Conservati().size();
    // Groups are built from the kept refusals alone, so their counts can add up to less than the
    // total. This note accounts for the difference.
    if (conservati < rifiuti.Totale())
        testo << "\n(Gli altri " << Numero(rifiuti.Totale() - conservati)
              << " rifiuti, oltre i primi " << Numero(conservati)
              << ", sono contati solo per tabella, qui sotto.)";
    return testo;
}

// What the text holds of the list and what to do, once, before it.
wxString Avvertenze(const RifiutiRighe& rifiuti, std::size_t elencati) {
    const std::size_t conservati = rifiuti.Conservati().size();
    wxString testo;
    // Two limits are told apart here: how many refusals the window lists, and how many were kept
    // at all. With 50 listed, 200 kept and 300 in total, both messages appear, and the first says
    // that the button copies the first 200.
    if (elencati < conservati)
        testo << "Questa finestra elenca i primi " << Numero(elencati) << " rifiuti; il pulsante "
              << "\"Copia\" copia negli Appunti l'elenco completo"
              << (conservati < rifiuti.Totale() ? " dei primi " + Numero(conservati) : wxString())
              << ".\n";
    if (conservati < rifiuti.Totale())
        testo << "L'elenco si ferma ai primi " << Numero(conservati) << " rifiuti su "
              << Numero(rifiuti.Totale())
              << wxString::FromUTF8(
                     ": correggere quelle righe e ripetere l'importazione, che "
                     "elencherà i successivi.\n");
    return testo;
}

// Each refusal under the heading of its table; refusals come table by
// table, as the run copies them.
wxString Dettagli(const std::vector<RifiutoRiga>& conservati, std::size_t elencati) {
    wxString testo;
    const std::string* tabella = nullptr;
    for (std::size_t indice = 0; indice < elencati; ++indice) {
        const RifiutoRiga& rifiuto = conservati[indice];
        // A heading is written whenever the table changes from the previous refusal, so refusals
        // of one table must be adjacent to share it.
        if (!tabella || *tabella != rifiuto.tabella) {
            testo << "\n\n" << IntestazioneTabella(rifiuto.tabella, rifiuto.titolo);
            tabella = &rifiuto.tabella;
        }
        testo << "\n" << DescriviRifiuto(rifiuto);
    }
    return testo;
}

}  // namespace

void RifiutiRighe::Aggiungi(RifiutoRiga rifiuto) {
    // Counting comes first because the move below may empty the names it reads. It also takes in
    // the refusals beyond the limit, whose details are dropped.
    Conta(rifiuto.tabella, rifiuto.titolo);
    if (m_conservati.size() < ConservatiPerIntero) m_conservati.push_back(std::move(rifiuto));
}

void RifiutiRighe::Conta(const std::string& tabella, const std::string& titolo) {
    ++m_totale;
    auto conteggio =
        std::find_if(m_perTabella.begin(), m_perTabella.end(),
                     [&](const ConteggioTabella& altra) { return altra.tabella == tabella; });
    // A table enters the list at its first refusal, so the counts appear in that order.
    if (conteggio == m_perTabella.end())
        conteggio = m_perTabella.insert(conteggio, {tabella, titolo, 0});
    ++conteggio->conteggio;
}

wxString DescriviRifiuti(const RifiutiRighe& rifiuti, std::size_t elencati) {
    // Dettagli indexes the kept refusals without a check of its own, and Avvertenze compares
    // against this number, so it is cut to what exists before either runs.
    elencati = std::min(elencati, rifiuti.Conservati().size());
    const wxString avvertenze = Avvertenze(rifiuti, elencati);
    // The parentheses build a wxString first, since two character pointers cannot be added.
    return Introduzione + ("\n" + avvertenze) + "\n" + Sommario(rifiuti) + "\n\n" +
           Riepilogo(rifiuti) + Dettagli(rifiuti.Conservati(), elencati);
}

// The base class is initialised before the member, so the total is read before the collection is
// moved away. Sharing the collection lets copies of the exception refer to the same one.
CRifiutiRigheException::CRifiutiRigheException(RifiutiRighe elenco)
    : std::runtime_error(
          "L'importazione non e' stata eseguita: " + std::to_string(elenco.Totale()) + " rifiuti"),
      m_rifiuti(std::make_shared<const RifiutiRighe>(std::move(elenco))) {}

}  // namespace QVImport

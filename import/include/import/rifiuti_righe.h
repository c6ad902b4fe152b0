// The refusals of one run: values of Olmero that a field rule refuses and
// rows that Varesko refuses to store. Each leaves its row out and the run
// goes on through every table, so that it can tell them all at once; a run
// with refusals commits nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/string.h>

#include "import/luogo_errore.h"

namespace QVImport {

struct RifiutoRiga {
    std::string tabella;
    std::string titolo;  // the table as a user calls it
    // Olmero: a rule refused the value read there. Varesko: the destination
    // refused the statement that writes the row.
    Archivio archivio = Archivio::Olmero;
    TipoIstruzione istruzione = TipoIstruzione::Sconosciuta;  // the one Varesko refused
    std::string colonnaChiave;
    wxString valoreChiave;  // as read in Olmero, described
    // The columns its user finds the row by in Olmero, with their values
    // ("RAGIONE_SOCIALE1 'Rossi'"), and its place in the order read.
    wxString nomiRiga;
    int64_t posizione = 0;
    std::string colonna;   // empty when Varesko refused the row as a whole
    wxString valore;       // the column's value as read in Olmero, described
    wxString spiegazione;  // what is wrong, for the user who must mend it
    wxString genere;       // the reason in a few words, by which refusals are grouped
    std::string motivo;    // the error's own text
};

class RifiutiRighe {
public:
    // Refusals kept in full; those beyond are only counted, so that an
    // archive refused in every row of a large table cannot exhaust memory.
    static constexpr std::size_t ConservatiPerIntero = 10000;

    struct ConteggioTabella {
        std::string tabella;
        std::string titolo;
        std::size_t conteggio;
    };

    void Aggiungi(RifiutoRiga rifiuto);
    // A refusal counted in its table but not kept: for one past the kept ones,
    // which need not be described.
    void Conta(const std::string& tabella, const std::string& titolo);
    // Whether the next refusal is kept in full.
    bool ConservaAncora() const { return m_conservati.size() < ConservatiPerIntero; }

    bool Vuoto() const { return m_totale == 0; }
    std::size_t Totale() const { return m_totale; }
    // In the order of each table's first refusal.
    const std::vector<ConteggioTabella>& PerTabella() const { return m_perTabella; }
    // The first ConservatiPerIntero refusals, in the order they came.
    const std::vector<RifiutoRiga>& Conservati() const { return m_conservati; }

private:
    std::vector<RifiutoRiga> m_conservati;
    std::vector<ConteggioTabella> m_perTabella;
    std::size_t m_totale = 0;
};

// The refusals told to the user, in Italian: what happened and that nothing
// was written; what the text holds of the list, when not all of it (the
// first `elencati` refusals written out, the kept ones counted past them);
// a summary by table, column and reason, each group with its count and its
// first rows; the number of refusals of each table; then each refusal,
// grouped by table (the row as its user finds it, column, value read, what
// is wrong with it, who refused it and with which message). Counts are in
// the user's form (12.000).
wxString DescriviRifiuti(const RifiutiRighe& rifiuti, std::size_t elencati);

// Raised at the end of a run with refusals: after the last table, before
// anything is committed.
class CRifiutiRigheException : public std::runtime_error {
public:
    explicit CRifiutiRigheException(RifiutiRighe rifiuti);

    const RifiutiRighe& Rifiuti() const { return *m_rifiuti; }

private:
    // Shared, so that copies of the exception do not copy the list.
    std::shared_ptr<const RifiutiRighe> m_rifiuti;
};

}  // namespace QVImport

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

wxString TableHeading(const std::string& table, const std::string& title) {
    return wxString(table) + " (" + wxString::FromUTF8(title) + ")";
}

// Who refused: the field rule for a value read in Olmero, or Varesko for
// the statement that writes the row.
wxString RefusedBy(const RowRefusal& refusal) {
    if (refusal.archive == Archive::Varesko)
        return "Rifiutato da Varesko (" + StatementName(refusal.statement) + ")";
    return "Rifiutato dalla regola di importazione";
}

// The reason's lines, the first after who refused, the others indented
// beneath it; blank lines are left out.
wxString Reason(const RowRefusal& refusal) {
    wxString text = "  " + RefusedBy(refusal) + ":";
    bool first = true;
    wxStringTokenizer lines(DecodeText(refusal.reason), "\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        text << (first ? " " : "\n    ") << lines.GetNextToken();
        first = false;
    }
    return text;
}

wxString DescribeRefusal(const RowRefusal& refusal) {
    wxString text = "- Riga " + wxString(refusal.keyColumn) + " = " + refusal.keyValue;
    if (!refusal.column.empty())
        text << ", colonna " << refusal.column << ", valore letto in Olmero: " << refusal.value;
    return text + "\n" + Reason(refusal);
}

wxString Summary(const RowRefusals& refusals) {
    wxString text;
    text << "Rifiuti per tabella (in tutto " << refusals.Count() << "):";
    for (const RowRefusals::TableCount& table : refusals.PerTable())
        text << "\n  " << TableHeading(table.table, table.title) << ": " << table.count;
    return text;
}

// Each refusal under the heading of its table; refusals come table by
// table, as the run copies them.
wxString Details(const std::vector<RowRefusal>& kept, std::size_t listed) {
    wxString text;
    const std::string* table = nullptr;
    for (std::size_t index = 0; index < listed; ++index) {
        const RowRefusal& refusal = kept[index];
        if (!table || *table != refusal.table) {
            text << "\n\n" << TableHeading(refusal.table, refusal.title);
            table = &refusal.table;
        }
        text << "\n" << DescribeRefusal(refusal);
    }
    return text;
}

wxString Omitted(const RowRefusals& refusals, std::size_t listed) {
    wxString text;
    const std::size_t kept = refusals.Kept().size();
    if (listed < kept)
        text << "\n\n[Qui sono elencati i primi " << listed << " rifiuti: gli altri "
             << kept - listed << " sono nel testo che il pulsante \"Copia\" copia negli Appunti.]";
    if (kept < refusals.Count())
        text << "\n\n[Altri " << refusals.Count() - kept
             << " rifiuti non sono elencati: l'elenco si ferma ai primi " << kept << ".]";
    return text;
}

}  // namespace

void RowRefusals::Add(RowRefusal refusal) {
    ++total;
    auto table = std::find_if(perTable.begin(), perTable.end(), [&](const TableCount& count) {
        return count.table == refusal.table;
    });
    if (table == perTable.end()) table = perTable.insert(table, {refusal.table, refusal.title, 0});
    ++table->count;
    if (kept.size() < KeptInFull) kept.push_back(std::move(refusal));
}

wxString DescribeRefusals(const RowRefusals& refusals, std::size_t listed) {
    listed = std::min(listed, refusals.Kept().size());
    return Introduzione + ("\n\n" + Summary(refusals)) + Details(refusals.Kept(), listed) +
           Omitted(refusals, listed);
}

RowRefusalsError::RowRefusalsError(RowRefusals list)
    : std::runtime_error("L'importazione non e' stata eseguita: " + std::to_string(list.Count()) +
                         " rifiuti"),
      refusals(std::make_shared<const RowRefusals>(std::move(list))) {}

}  // namespace QVImport

/*
 * Keeps the state of a running import and passes it to an observer, whose refusal to go on becomes
 * ImportazioneInterrotta. ImpostaTotali comes before the tables, and InizioTabella takes one total
 * per call, so tables must start in the order of their totals.
 */
#include "import/detail/relatore_avanzamento.h"

#include <numeric>
#include <stdexcept>
#include <utility>

namespace QVImport {

RelatoreAvanzamento::RelatoreAvanzamento(AvanzamentoImportazione& osservatore)
    : m_osservatore(osservatore) {}

void RelatoreAvanzamento::Fase(FaseImportazione fase) {
    m_stato.fase = fase;
    m_stato.titolo.clear();
    m_stato.righeTabella = m_stato.totaleTabella = 0;
    Relaziona();
}

void RelatoreAvanzamento::ImpostaTotali(std::vector<int64_t> totali) {
    m_totali = std::move(totali);
    m_prossimaTabella = 0;
    m_stato.righe = 0;
    m_stato.totale = std::accumulate(m_totali.begin(), m_totali.end(), int64_t{0});
}

void RelatoreAvanzamento::InizioTabella(const DescrizioneTabella& tabella) {
    if (m_prossimaTabella >= m_totali.size())
        throw std::logic_error("No count of the rows of " + tabella.tabella);
    m_stato.fase = FaseImportazione::Copia;
    m_stato.titolo = tabella.titolo;
    m_stato.righeTabella = 0;
    m_stato.totaleTabella = m_totali[m_prossimaTabella++];
    Relaziona();
}

void RelatoreAvanzamento::Relaziona() {
    m_ultimaRelazione = Orologio::now();
    // The observer is told of Conferma too, but its refusal does not stop the import in that
    // phase.
    if (!m_osservatore.Avanza(m_stato) && m_stato.fase != FaseImportazione::Conferma)
        throw ImportazioneInterrotta();
}

}  // namespace QVImport

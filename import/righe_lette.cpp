/*
 * Reads a source table in blocks and offers its rows one at a time. The constructor gives each
 * field an index into the list of distinct columns, and Prossima steps through the block in
 * memory, loading another when it runs out. Campo and Colonna return values of the current row, so
 * Prossima must have returned true first. Their references point into a buffer that the next block
 * overwrites.
 */
#include "import/detail/righe_lette.h"

#include <algorithm>
#include <new>

#include "import/luogo_errore.h"

namespace QVImport {

namespace {

using QVDB::Variant;

constexpr std::size_t Nessuna = static_cast<std::size_t>(-1);  // a constant field's column
const Variant NessunValore;                                    // what a constant field is given

// Only texts and blobs count towards the byte limit of a block; for other types the limit on rows
// is enough.
std::size_t Ingombro(const Variant& valore) {
    if (valore.GetType() == QVDB::vtString) return valore.Text().size();
    if (valore.GetType() != QVDB::vtBlob) return 0;
    const unsigned char* dati = nullptr;
    uint32_t lunghezza = 0;
    valore.GetAsBlob(dati, lunghezza);
    return lunghezza;
}

}  // namespace

RigheLette::RigheLette(const DescrizioneTabella& tabella, QVDB::RecordsetBase& lettore)
    : m_tabella(tabella), m_lettore(lettore) {
    for (const DescrizioneCampo& campo : tabella.campi) {
        if (campo.regola == RegolaCampo::Costante) {
            m_colonnaCampo.push_back(Nessuna);
            continue;
        }
        const auto trovata = std::find(m_colonne.begin(), m_colonne.end(), campo.nome);
        // A column not yet listed gets the index it will have once appended on the next line.
        // Fields on columns A, B, A thus get 0, 1, 0, and A is read once.
        m_colonnaCampo.push_back(static_cast<std::size_t>(trovata - m_colonne.begin()));
        if (trovata == m_colonne.end()) m_colonne.push_back(campo.nome);
    }
}

bool RigheLette::Prossima() {
    if (m_posizione > 0 && m_corrente + 1 < m_righe) {
        ++m_corrente;
    } else {
        LeggiBlocco();
        m_corrente = 0;
        // At the end the position is left alone, so it still counts the rows delivered.
        if (m_righe == 0) return false;
    }
    ++m_posizione;
    return true;
}

const Variant& RigheLette::Campo(std::size_t indice) const {
    const std::size_t colonna = m_colonnaCampo[indice];
    return colonna == Nessuna ? NessunValore : Valore(colonna);
}

const Variant& RigheLette::Campo(const DescrizioneCampo& campo) const {
    const Variant* letto = campo.regola == RegolaCampo::Costante ? nullptr : Colonna(campo.nome);
    return letto ? *letto : NessunValore;
}

// Finds the key too, even when no field uses it, if CercaColonne could add it; otherwise a column
// that is not read gives null.
const Variant* RigheLette::Colonna(const std::string& nome) const {
    const auto trovata = std::find(m_colonne.begin(), m_colonne.end(), nome);
    return trovata != m_colonne.end()
               ? &Valore(static_cast<std::size_t>(trovata - m_colonne.begin()))
               : nullptr;
}

// At the first row, as the columns were looked up when each row was read
// as it came: a source without rows is never asked for its columns. A field's
// column that the source lacks is a fault of the archive; a key that it lacks
// is only not told, as a refusal then names the row by "?".
void RigheLette::CercaColonne() {
    for (const std::string& colonna : m_colonne)
        m_posizioniOrigine.push_back(EseguiConLuogo(
            [&] { return LuogoColonna(Archivio::Olmero, m_tabella.tabella, colonna); },
            [&] { return m_lettore.ColumnIndex(colonna); }));
    const bool chiaveLetta =
        std::find(m_colonne.begin(), m_colonne.end(), m_tabella.chiave) != m_colonne.end();
    if (!chiaveLetta && !m_tabella.chiave.empty()) {
        try {
            // The lookup may throw, so it comes before the name is added: both lists must keep the
            // same length and order. Adding the key last leaves the fields' indices valid.
            m_posizioniOrigine.push_back(m_lettore.ColumnIndex(m_tabella.chiave));
            m_colonne.push_back(m_tabella.chiave);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    m_colonneCercate = true;
}

void RigheLette::LeggiBlocco() {
    m_righe = 0;
    std::size_t byte = 0;
    // The columns must be settled before the buffer is sized, since an added key widens every row.
    if (!m_colonneCercate && !m_lettore.IsEOF()) CercaColonne();
    // The bytes are checked before a row is read, so one large row can pass the limit but still
    // gets through.
    while (m_righe < RighePerBlocco && byte < BytePerBlocco && !m_lettore.IsEOF()) {
        // The buffer only grows, and later blocks reuse its values.
        if (m_valori.size() < (m_righe + 1) * m_colonne.size())
            m_valori.resize((m_righe + 1) * m_colonne.size());
        byte += LeggiRiga(m_righe);
        ++m_righe;
        EseguiConLuogo([&] { return LuogoTabella(Archivio::Olmero, m_tabella.tabella); },
                       [&] { m_lettore.MoveNext(); });
    }
}

std::size_t RigheLette::LeggiRiga(std::size_t riga) {
    std::size_t byte = 0;
    Variant* valori = &m_valori[riga * m_colonne.size()];
    for (std::size_t colonna = 0; colonna < m_colonne.size(); ++colonna) {
        EseguiConLuogo(
            [&] { return LuogoColonna(Archivio::Olmero, m_tabella.tabella, m_colonne[colonna]); },
            [&] { m_lettore.ReadFieldAt(m_posizioniOrigine[colonna], valori[colonna]); });
        byte += Ingombro(valori[colonna]);
    }
    return byte;
}

const Variant& RigheLette::Valore(std::size_t colonna) const {
    // Rows lie one after another: with 5 columns, column 3 of row 2 is at 2 * 5 + 3 = 13.
    return m_valori[m_corrente * m_colonne.size() + colonna];
}

}  // namespace QVImport

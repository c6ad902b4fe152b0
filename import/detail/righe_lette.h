// The rows of a transfer's source, read ahead a block at a time. Each row
// keeps the values of the columns the transfer reads and of its key, so that
// the rules, and the description of a refusal, find them after the source
// has moved on. Reading a block of rows and then writing them keeps the
// engine's reading and its writing, and the program's code for each, on a
// stretch of their own, which takes less time than reading and writing by
// turns row by row. A block ends at a number of rows or of bytes of texts
// and buffers, so that memory stays flat whatever the archive holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "import/detail/descrizione_tabella.h"
#include "qvdb/recordset_base.h"
#include "qvdb/variant.h"

namespace QVImport {

class RigheLette {
public:
    static constexpr std::size_t RighePerBlocco = 256;
    static constexpr std::size_t BytePerBlocco = 4 * 1024 * 1024;

    // Reads from the source's current row on, when first asked.
    RigheLette(const DescrizioneTabella& tabella, QVDB::RecordsetBase& lettore);
    RigheLette(const RigheLette&) = delete;
    RigheLette& operator=(const RigheLette&) = delete;

    // To the next row, reading the next block when this one is used up;
    // false past the last row. A failure names the archive and the table, or
    // the column that could not be found or read.
    bool Prossima();
    // Of the current row, from 1 in the order read.
    int64_t Posizione() const { return m_posizione; }
    // The current row's value of the field at that index of the table's
    // description; a NULL for a constant field, which reads nothing.
    const QVDB::Variant& Campo(std::size_t indice) const;
    // The same for a field of the description found by its name, as a
    // refusal is described.
    const QVDB::Variant& Campo(const DescrizioneCampo& campo) const;
    // The current row's value of a column kept (a field read, or the key when
    // the source has it); nullptr for any other.
    const QVDB::Variant* Colonna(const std::string& nome) const;

private:
    void CercaColonne();
    void LeggiBlocco();
    // Reads the source's current row into the block's row at that index; the
    // bytes its texts and buffers take.
    std::size_t LeggiRiga(std::size_t riga);
    const QVDB::Variant& Valore(std::size_t colonna) const;

    const DescrizioneTabella& m_tabella;
    QVDB::RecordsetBase& m_lettore;
    std::vector<std::string> m_colonne;       // kept, in the order of the fields, the key last
    std::vector<int> m_posizioniOrigine;      // of each column kept, found at the first block
    std::vector<std::size_t> m_colonnaCampo;  // of each field, in m_colonne
    bool m_colonneCercate = false;
    std::vector<QVDB::Variant> m_valori;  // the block, row after row
    std::size_t m_righe = 0;              // in the block
    std::size_t m_corrente = 0;           // in the block, once m_posizione > 0
    int64_t m_posizione = 0;
};

}  // namespace QVImport

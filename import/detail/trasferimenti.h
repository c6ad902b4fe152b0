// The twelve table transfers of the import, in the order the run calls them.
// Each says which tables it copies, and how, to the operations it is given:
// the run gives them once to count the source rows each table will give,
// then to copy them.
#pragma once

#include <string>
#include <vector>

#include "import/detail/descrizione_tabella.h"

namespace QVImport {

class OperazioniTrasferimento {
public:
    // The copy pattern (schema_copia.h).
    virtual void CopiaTabelle(const std::vector<DescrizioneTabella>& tabelle) = 0;
    // The single row updated in place (aggiornamento_riga_singola.h).
    virtual void AggiornaRigaSingola(const DescrizioneTabella& tabella,
                                     const std::string& messaggioRigaMancante) = 0;

protected:
    ~OperazioniTrasferimento() = default;
};

// Reference tables (tabelle_riferimento.cpp).
void ImportaTabIva(OperazioniTrasferimento& operazioni);
void ImportaTabCondPag(OperazioniTrasferimento& operazioni);
void ImportaTabProduttori(OperazioniTrasferimento& operazioni);
void ImportaTabVettori(OperazioniTrasferimento& operazioni);

// Customers and suppliers (clienti_fornitori.cpp).
void ImportaCliFor(OperazioniTrasferimento& operazioni);

// Warehouse (magazzino.cpp).
void ImportaMagazzino(OperazioniTrasferimento& operazioni);
void ImportaMagBarcode(OperazioniTrasferimento& operazioni);
void ImportaDistinteMagazzino(OperazioniTrasferimento& operazioni);
void ImportaGiornaleMagazzino(OperazioniTrasferimento& operazioni);
void ImportaLinkMagazzinoFornitori(OperazioniTrasferimento& operazioni);

// Print layouts and company settings (stampe_dati_ditta.cpp).
void ImportaStampePersonalizzate(OperazioniTrasferimento& operazioni);
// The destination must have the settings row ID 1 (std::runtime_error).
void ImportaDatiDitta(OperazioniTrasferimento& operazioni);

}  // namespace QVImport

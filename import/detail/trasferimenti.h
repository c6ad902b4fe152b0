// The twelve table transfers of the import, in the order the run calls them.
// Each copies from the source connection to the destination connection
// inside their open transactions, counts the rows copied and records the
// refused ones in the report; any other error leaves it with its place.
#pragma once

#include "import/resoconto_trasferimenti.h"
#include "qvdb/database_base.h"

namespace QVImport {

using QVDB::DatabaseBase;

// Reference tables (tabelle_riferimento.cpp).
void ImportaTabIva(DatabaseBase& origine, DatabaseBase& destinazione,
                   ResocontoTrasferimenti& resoconto);
void ImportaTabCondPag(DatabaseBase& origine, DatabaseBase& destinazione,
                       ResocontoTrasferimenti& resoconto);
void ImportaTabProduttori(DatabaseBase& origine, DatabaseBase& destinazione,
                          ResocontoTrasferimenti& resoconto);
void ImportaTabVettori(DatabaseBase& origine, DatabaseBase& destinazione,
                       ResocontoTrasferimenti& resoconto);

// Customers and suppliers (clienti_fornitori.cpp).
void ImportaCliFor(DatabaseBase& origine, DatabaseBase& destinazione,
                   ResocontoTrasferimenti& resoconto);

// Warehouse (magazzino.cpp).
void ImportaMagazzino(DatabaseBase& origine, DatabaseBase& destinazione,
                      ResocontoTrasferimenti& resoconto);
void ImportaMagBarcode(DatabaseBase& origine, DatabaseBase& destinazione,
                       ResocontoTrasferimenti& resoconto);
void ImportaDistinteMagazzino(DatabaseBase& origine, DatabaseBase& destinazione,
                              ResocontoTrasferimenti& resoconto);
void ImportaGiornaleMagazzino(DatabaseBase& origine, DatabaseBase& destinazione,
                              ResocontoTrasferimenti& resoconto);
void ImportaLinkMagazzinoFornitori(DatabaseBase& origine, DatabaseBase& destinazione,
                                   ResocontoTrasferimenti& resoconto);

// Print layouts and company settings (stampe_dati_ditta.cpp).
void ImportaStampePersonalizzate(DatabaseBase& origine, DatabaseBase& destinazione,
                                 ResocontoTrasferimenti& resoconto);
// Throws std::runtime_error when the destination has no settings row ID 1.
void ImportaDatiDitta(DatabaseBase& origine, DatabaseBase& destinazione,
                      ResocontoTrasferimenti& resoconto);

}  // namespace QVImport

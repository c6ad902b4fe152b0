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
void ImportaTabIva(DatabaseBase& source, DatabaseBase& destination, TransferReport& report);
void ImportaTabCondPag(DatabaseBase& source, DatabaseBase& destination, TransferReport& report);
void ImportaTabProduttori(DatabaseBase& source, DatabaseBase& destination, TransferReport& report);
void ImportaTabVettori(DatabaseBase& source, DatabaseBase& destination, TransferReport& report);

// Customers and suppliers (clienti_fornitori.cpp).
void ImportaCliFor(DatabaseBase& source, DatabaseBase& destination, TransferReport& report);

// Warehouse (magazzino.cpp).
void ImportaMagazzino(DatabaseBase& source, DatabaseBase& destination, TransferReport& report);
void ImportaMagBarcode(DatabaseBase& source, DatabaseBase& destination, TransferReport& report);
void ImportaDistinteMagazzino(DatabaseBase& source, DatabaseBase& destination,
                              TransferReport& report);
void ImportaGiornaleMagazzino(DatabaseBase& source, DatabaseBase& destination,
                              TransferReport& report);
void ImportaLinkMagazzinoFornitori(DatabaseBase& source, DatabaseBase& destination,
                                   TransferReport& report);

// Print layouts and company settings (stampe_dati_ditta.cpp).
void ImportaStampePersonalizzate(DatabaseBase& source, DatabaseBase& destination,
                                 TransferReport& report);
// Throws std::runtime_error when the destination has no settings row ID 1.
void ImportaDatiDitta(DatabaseBase& source, DatabaseBase& destination, TransferReport& report);

}  // namespace QVImport

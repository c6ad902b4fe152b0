// The twelve table transfers of the import, in the order the run calls them.
// Each copies from the source connection to the destination connection
// inside their open transactions, and catches nothing.
#pragma once

#include "qvdb/database_base.h"

namespace QVImport {

using QVDB::DatabaseBase;

// Reference tables (reference_tables.cpp).
void ImportaTabIva(DatabaseBase& source, DatabaseBase& destination);
void ImportaTabCondPag(DatabaseBase& source, DatabaseBase& destination);
void ImportaTabProduttori(DatabaseBase& source, DatabaseBase& destination);
void ImportaTabVettori(DatabaseBase& source, DatabaseBase& destination);

// Customers and suppliers (customers_suppliers.cpp).
void ImportaCliFor(DatabaseBase& source, DatabaseBase& destination);

// Warehouse (warehouse.cpp).
void ImportaMagazzino(DatabaseBase& source, DatabaseBase& destination);
void ImportaMagBarcode(DatabaseBase& source, DatabaseBase& destination);
void ImportaDistinteMagazzino(DatabaseBase& source, DatabaseBase& destination);
void ImportaGiornaleMagazzino(DatabaseBase& source, DatabaseBase& destination);
void ImportaLinkMagazzinoFornitori(DatabaseBase& source, DatabaseBase& destination);

// Print layouts and company settings (print_layouts_settings.cpp).
void ImportaStampePersonalizzate(DatabaseBase& source, DatabaseBase& destination);
// Throws std::runtime_error when the destination has no settings row ID 1.
void ImportaDatiDitta(DatabaseBase& source, DatabaseBase& destination);

}  // namespace QVImport

// Sample rows for an Olmero archive made from tools/schema/olmero.sql: what
// a small business keeps after some years of work, with the oddities real
// archives have (texts in Windows-1252, NULLs, booleans padded with blanks,
// times with fractions of a second).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fbclient/ibpp.h"
#include "tools/genera_archivi_campione/casuale.h"
#include "tools/genera_archivi_campione/inserimento_righe.h"
#include "tools/genera_archivi_campione/quantita.h"

namespace campione {

// Adds the rows, in one transaction committed at the end. The same counts
// give the same rows.
void RiempiOlmero(const std::string& percorso, const Quantita& quantita, const std::string& utente,
                  const std::string& password);

// What the tables being filled share: the open transaction, the choices,
// and the keys already written that later rows refer to.
struct OlmeroInRiempimento {
    IBPP::Database database;
    IBPP::Transaction transazione;
    Quantita quantita;
    Casuale casuale{20240501};

    std::vector<int32_t> aliquote;
    std::vector<int32_t> condizioniPagamento;
    std::vector<int32_t> produttori;
    std::vector<int32_t> vettori;
    std::vector<int32_t> clienti;
    std::vector<int32_t> fornitori;
    std::vector<std::string> articoli;

    InserimentoRighe Tabella(const std::string& tabella, const std::vector<std::string>& colonne) {
        return InserimentoRighe(database, transazione, tabella, colonne);
    }
};

// The tables, by group (one file each).
void RiempiTabelleDiBase(OlmeroInRiempimento& olmero);     // VAT, terms, producers, carriers
void RiempiClientiFornitori(OlmeroInRiempimento& olmero);  // CLI_FOR
void RiempiMagazzino(OlmeroInRiempimento& olmero);         // items and what refers to them
void RiempiStampeEDatiDitta(OlmeroInRiempimento& olmero);  // print layouts, QVER00

}  // namespace campione

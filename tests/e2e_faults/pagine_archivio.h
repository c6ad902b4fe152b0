// Two copies of a file compared byte for byte, except where the embedded
// engine writes into a database at every open: its header page (the counts
// of attachments and transactions) and its transaction inventory pages (the
// state of each transaction: the run's read of the source is committed, or
// rolled back by the engine when the process ends). Every other page (data,
// index, pointer, blob, generator pages) must be unchanged.
#pragma once

#include <string>

// The whole content of a file, as bytes.
std::string LeggiFile(const std::string& percorso);

// Empty when the two copies differ only in pages that the engine rewrites at
// every open; otherwise a description of the first differences.
std::string ModificheOltreIlMotore(const std::string& prima, const std::string& dopo);

// Zeroes every other data page of the table that fills the most of them, as
// a failing disk or a copy gone wrong leaves a large table: the engine then
// finds pages of no type where it expects data.
void AzzeraPagineDellaTabellaPiuGrande(const std::string& percorso);

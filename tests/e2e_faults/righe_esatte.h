// Source rows whose values the import must copy exactly, however they look:
// texts that read like SQL, texts filling their columns, numbers at the
// limits of their types. Each is the source of cases (olmero_casi.sql) with
// its company settings replaced by a row of the same kind.
#pragma once

#include <string>

// The source of cases without its company settings (the rows of QVER00).
std::string CasiSenzaDatiDitta();

// Apostrophes, semicolons, comment marks, question marks and whole
// statements inside texts, in every transfer that copies a text.
std::string RigheTestiSimiliASql();

// Texts of the full length of their columns (ASCII and UTF-8 of two, three
// and four bytes a letter), SMALLINT, INTEGER, FLOAT and DOUBLE PRECISION
// values at the ends of their ranges, timestamps at the ends of the calendar.
std::string RigheValoriAiLimiti();

// Doubles below 1e-307, down to the smallest subnormal one, in the first and
// in a late transfer.
std::string RigheDoubleMinuscoli();

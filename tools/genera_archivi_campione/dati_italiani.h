// Names, places and words for realistic Italian sample data, in UTF-8, with
// accented letters and apostrophes.
#pragma once

#include <string>
#include <vector>

namespace campione {

struct Luogo {
    std::string citta;
    std::string cap;
    std::string provincia;
};

const std::vector<std::string>& Nomi();
const std::vector<std::string>& Cognomi();
const std::vector<std::string>& FormeSocietarie();  // "S.r.l.", "di ... & C."
const std::vector<std::string>& Attivita();         // "Bar", "Ferramenta", ...
const std::vector<std::string>& Strade();           // "Via Garibaldi", ...
const std::vector<Luogo>& Luoghi();
const std::vector<std::string>& Banche();
const std::vector<std::string>& FamiglieArticoli();
const std::vector<std::string>& Prodotti();  // "Caffè in grani", ...
const std::vector<std::string>& Qualita();   // "extra", "bio", ...
const std::vector<std::string>& UnitaMisura();

// The same text in Windows-1252, as older Olmero archives hold it: the
// accented letters of Italian become single bytes (à is 0xE0).
std::string InWindows1252(const std::string& utf8);

}  // namespace campione

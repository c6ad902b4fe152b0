/*
 * Works on database files as plain strings of bytes, cut into pages by the size that the first
 * page records. Comparing two copies walks both at the same offsets and reports the changed pages
 * that the engine is not expected to rewrite. Damaging a file groups its data pages by table,
 * blanks part of the largest group and writes the whole file back. Both paths rely on
 * DimensionePagina, whose zero means that the bytes cannot be split into pages.
 */
#include "tests/e2e_faults/pagine_archivio.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// The first byte of every page of a Firebird database names its type.
const unsigned char PaginaIntestazione = 1;
const unsigned char PaginaTransazioni = 3;
// The header page holds the page size as a little-endian 16-bit number.
const std::size_t PosizioneDimensionePagina = 16;

// The low byte comes first: 0x00 then 0x20 gives 32 << 8 = 8192. Content that is too short or does
// not start with a header page gives zero, so callers must test for it before they divide or step
// by the result.
std::size_t DimensionePagina(const std::string& archivio) {
    if (archivio.size() < PosizioneDimensionePagina + 2 ||
        static_cast<unsigned char>(archivio[0]) != PaginaIntestazione) {
        return 0;
    }
    const auto basso = static_cast<unsigned char>(archivio[PosizioneDimensionePagina]);
    const auto alto = static_cast<unsigned char>(archivio[PosizioneDimensionePagina + 1]);
    return basso | (alto << 8);
}

const unsigned char PaginaDati = 5;
// A data page names its table by the relation id, a little-endian 16-bit
// number after the common page header and the page's sequence number.
const std::size_t PosizioneRelazione = 20;

unsigned RelazioneDi(const std::string& archivio, std::size_t inizio) {
    const auto basso = static_cast<unsigned char>(archivio[inizio + PosizioneRelazione]);
    const auto alto = static_cast<unsigned char>(archivio[inizio + PosizioneRelazione + 1]);
    return basso | (alto << 8);
}

bool RiscrittaDalMotore(unsigned char tipo) {
    return tipo == PaginaIntestazione || tipo == PaginaTransazioni;
}

}  // namespace

std::string LeggiFile(const std::string& percorso) {
    std::ifstream file(percorso, std::ios::binary);
    std::ostringstream contenuto;
    contenuto << file.rdbuf();
    return contenuto.str();
}

std::string ModificheOltreIlMotore(const std::string& prima, const std::string& dopo) {
    if (prima.size() != dopo.size())
        return "size " + std::to_string(prima.size()) + " became " + std::to_string(dopo.size());
    if (prima == dopo) return "";
    const std::size_t pagina = DimensionePagina(prima);
    // Zero is tested first because a remainder by zero is undefined.
    if (pagina == 0 || prima.size() % pagina != 0)
        return "the bytes of a file that is no database changed";
    std::ostringstream resoconto;
    for (std::size_t inizio = 0; inizio < prima.size(); inizio += pagina) {
        if (prima.compare(inizio, pagina, dopo, inizio, pagina) == 0) continue;
        const auto tipoPrima = static_cast<unsigned char>(prima[inizio]);
        const auto tipoDopo = static_cast<unsigned char>(dopo[inizio]);
        // A page of an expected type is still reported when its type changed: 3 that became 5 is
        // listed, 3 that stayed 3 is not.
        if (tipoPrima != tipoDopo || !RiscrittaDalMotore(tipoPrima))
            resoconto << "page " << inizio / pagina << " of type " << int(tipoPrima)
                      << " changed (type " << int(tipoDopo) << " now)\n";
    }
    return resoconto.str();
}

void AzzeraPagineDellaTabellaPiuGrande(const std::string& percorso) {
    std::string archivio = LeggiFile(percorso);
    const std::size_t pagina = DimensionePagina(archivio);
    std::map<unsigned, std::vector<std::size_t>> pagineDati;
    // A page size of zero would never advance the loop. An incomplete page at the end is left out.
    for (std::size_t inizio = 0; pagina != 0 && inizio + pagina <= archivio.size();
         inizio += pagina) {
        if (static_cast<unsigned char>(archivio[inizio]) == PaginaDati)
            pagineDati[RelazioneDi(archivio, inizio)].push_back(inizio);
    }
    // On equal counts the lowest relation id wins, since the map is ordered and max_element keeps
    // the first maximum.
    const auto piuGrande = std::max_element(
        pagineDati.begin(), pagineDati.end(),
        [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    if (piuGrande == pagineDati.end()) return;
    // Of five pages the second and the fourth are blanked; a table with a single page loses none.
    for (std::size_t indice = 1; indice < piuGrande->second.size(); indice += 2)
        std::fill_n(archivio.begin() + piuGrande->second[indice], pagina, '\0');
    std::ofstream(percorso, std::ios::binary | std::ios::trunc) << archivio;
}

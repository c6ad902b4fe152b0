#include "import/detail/regole_campo.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "import/detail/windows_1252.h"
#include "qvdb/utf8_text.h"

namespace QVImport {

namespace {

using QVDB::Timestamp;
using QVDB::Variant;

// Varesko reads texts as UTF-8. A text that is not was written by an older
// Windows program: it goes as the same characters in UTF-8, or, where that
// form does not fit the column, as the bytes it is, so that the conversion
// never makes an import fail or lose a byte. The check costs one pass over
// the text, eight ASCII bytes at a time; the column is asked only after it.
std::string TestoDaScrivere(std::string testo, const RichiestaCapacitaTesto& capacitaDestinazione) {
    if (QVDB::IsValidUtf8(testo)) return testo;
    std::string convertito = Windows1252InUtf8(testo);
    const std::optional<QVDB::TextCapacity> capacita = capacitaDestinazione();
    if (capacita && !capacita->Holds(convertito)) return testo;
    return convertito;
}

void ImpostaTesto(std::string testo, Variant& destinazione,
                  const RichiestaCapacitaTesto& capacitaDestinazione) {
    destinazione.SetString(TestoDaScrivere(std::move(testo), capacitaDestinazione), false);
}

// The destination gets the source's type and value through the matching
// setter; assigning the Variant itself would also carry over the source's
// modified flag, which says nothing about the destination.
void CopiaValore(const Variant& origine, Variant& destinazione,
                 const RichiestaCapacitaTesto& capacitaDestinazione) {
    switch (origine.GetType()) {
        case QVDB::vtNull:
            destinazione.SetNull();
            break;
        case QVDB::vtString:
            ImpostaTesto(origine.GetAsString(), destinazione, capacitaDestinazione);
            break;
        case QVDB::vtFloat:
            destinazione.SetFloat(origine.GetAsFloat());
            break;
        case QVDB::vtDouble:
            destinazione.SetDouble(origine.GetAsDouble());
            break;
        case QVDB::vtShort:
            destinazione.SetShort(origine.GetAsShort());
            break;
        case QVDB::vtLong:
            destinazione.SetLong(origine.GetAsLong());
            break;
        case QVDB::vtLargeInt:
            destinazione.SetLargeInt(origine.GetAsLargeInt());
            break;
        case QVDB::vtTimestamp:
            destinazione.SetTimestamp(origine.GetAsTimestamp());
            break;
        case QVDB::vtBlob: {
            const unsigned char* dati = nullptr;
            uint32_t lunghezza = 0;
            origine.GetAsBlob(dati, lunghezza);
            std::unique_ptr<unsigned char[]> copia(new unsigned char[lunghezza]);
            std::copy(dati, dati + lunghezza, copia.get());
            destinazione.SetBlob(copia.release(), lunghezza);
            break;
        }
    }
}

// Emptiness is a matter of the text as read.
void CopiaTestoSeNonVuoto(const Variant& origine, Variant& destinazione,
                          const RichiestaCapacitaTesto& capacitaDestinazione) {
    std::string testo = origine.GetAsString();
    if (!testo.empty()) ImpostaTesto(std::move(testo), destinazione, capacitaDestinazione);
}

void CopiaIdentificativo(const Variant& origine, Variant& destinazione,
                         IdentificativoMassimo& massimo) {
    const int32_t identificativo = origine.GetAsLong();
    massimo.Osserva(identificativo);
    destinazione.SetLong(identificativo);
}

// Date and time to the whole second. The parts are taken as stored, never
// through the local time zone, so a time that the local clock skips or
// repeats (the night of a daylight-saving change) keeps its value.
void CopiaDataOra(const Variant& origine, Variant& destinazione) {
    if (origine.IsNull()) {
        destinazione.SetNull();
        return;
    }
    // The same day, and the time of day less its ten-thousandths of a second.
    Timestamp valore = origine.GetAsTimestamp();
    valore.SetTime(valore.GetTime() - valore.SubSeconds());
    destinazione.SetTimestamp(valore);
}

void ImpostaCostante(const ValoreCostante& costante, Variant& destinazione) {
    if (const bool* booleano = std::get_if<bool>(&costante))
        destinazione.SetBool(*booleano);
    else
        destinazione.SetLong(std::get<int32_t>(costante));
}

}  // namespace

void ApplicaRegolaCampo(const DescrizioneCampo& campo, const Variant& origine,
                        Variant& destinazione, IdentificativoMassimo& massimo,
                        const RichiestaCapacitaTesto& capacitaDestinazione) {
    switch (campo.regola) {
        case RegolaCampo::Copia:
            CopiaValore(origine, destinazione, capacitaDestinazione);
            break;
        case RegolaCampo::Testo:
            ImpostaTesto(origine.GetAsString(), destinazione, capacitaDestinazione);
            break;
        case RegolaCampo::TestoSeNonVuoto:
            CopiaTestoSeNonVuoto(origine, destinazione, capacitaDestinazione);
            break;
        case RegolaCampo::Booleano:
            destinazione.SetBool(origine.GetAsBool());
            break;
        case RegolaCampo::Identificativo:
            CopiaIdentificativo(origine, destinazione, massimo);
            break;
        case RegolaCampo::DataOra:
            CopiaDataOra(origine, destinazione);
            break;
        case RegolaCampo::Costante:
            ImpostaCostante(campo.costante, destinazione);
            break;
    }
}

}  // namespace QVImport

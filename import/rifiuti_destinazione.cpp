#include "import/detail/rifiuti_destinazione.h"

#include <new>
#include <string>

namespace QVImport {

namespace {

// Engine codes, named as in Firebird's ibase.h. The engine reports the
// first of its status vector; a value too long, out of range or not
// transliterable all come as isc_arith_except.
enum CodiceErroreMotore : int32_t {
    isc_arith_except = 335544321,
    isc_convert_error = 335544334,
    isc_not_valid = 335544347,
    isc_no_dup = 335544349,
    isc_foreign_key = 335544466,
    isc_except = 335544517,
    isc_check_constraint = 335544558,
    isc_transliteration_failed = 335544565,
    isc_unique_key_violation = 335544665,
    isc_date_range_exceeded = 335544810,
    isc_except2 = 335544848,
    isc_malformed_string = 335544849,
    isc_string_truncation = 335544914,
    isc_numeric_out_of_range = 335544916,
};

// A value that its column's type or character set cannot hold.
bool RifiutaUnValore(int32_t codice) {
    switch (codice) {
        case isc_arith_except:
        case isc_convert_error:
        case isc_transliteration_failed:
        case isc_date_range_exceeded:
        case isc_malformed_string:
        case isc_string_truncation:
        case isc_numeric_out_of_range:
            return true;
        default:
            return false;
    }
}

// A constraint of the row, or a trigger that refused it.
bool RifiutaPerUnVincolo(int32_t codice) {
    switch (codice) {
        case isc_not_valid:
        case isc_no_dup:
        case isc_foreign_key:
        case isc_except:
        case isc_check_constraint:
        case isc_unique_key_violation:
        case isc_except2:
            return true;
        default:
            return false;
    }
}

// Whether the destination takes the value into a variable of the column's
// type: the same conversion as the INSERT or UPDATE makes, without the
// row's constraints and without writing anything. The test itself failing
// for another reason says nothing about the value.
bool ColonnaAccetta(QVDB::DatabaseBase& destinazione, const std::string& tabella,
                    const std::string& colonna, const QVDB::Variant& valore) {
    const std::string prova = "EXECUTE BLOCK AS DECLARE V TYPE OF COLUMN " + tabella + "." +
                              colonna + " = " + destinazione.ConvertToSQLString(valore) +
                              "; BEGIN END";
    try {
        destinazione.Execute(prova);
    } catch (const CDataErrorException& errore) {
        return !RifiutaUnValore(errore.EngineCode());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
    }
    return true;
}

}  // namespace

bool RifiutaSoloLaRiga(const CDataErrorException& errore) {
    return RifiutaUnValore(errore.EngineCode()) || RifiutaPerUnVincolo(errore.EngineCode());
}

const DescrizioneCampo* CampoRifiutato(const CDataErrorException& errore,
                                       QVDB::DatabaseBase& destinazione,
                                       const DescrizioneTabella& tabella,
                                       const ValoreScritto& valoreScritto) {
    if (!RifiutaUnValore(errore.EngineCode())) return nullptr;
    for (const DescrizioneCampo& campo : tabella.campi) {
        const QVDB::Variant valore = valoreScritto(campo);
        if (valore.IsNull() || valore.GetType() == QVDB::vtBlob) continue;
        if (!ColonnaAccetta(destinazione, tabella.tabella, campo.nome, valore)) return &campo;
    }
    return nullptr;
}

}  // namespace QVImport

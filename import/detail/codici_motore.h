// The engine's error codes that the import tells apart, named as in
// Firebird's ibase.h (which only the client interface includes).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "qvdb/errors.h"

namespace QVImport {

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

// Whether the engine's status vector holds the code anywhere: the first code
// says what kind of error it is, those after it say more (which limit a
// value passed, which key is duplicated).
inline bool HaCodiceMotore(const CDataErrorException& errore, int32_t codice) {
    const std::vector<int32_t>& codici = errore.EngineCodes();
    return errore.EngineCode() == codice ||
           std::find(codici.begin(), codici.end(), codice) != codici.end();
}

}  // namespace QVImport

// The engine's error codes, as the import looks for them in an error.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fbclient/engine_codes.h"
#include "qvdb/errors.h"

namespace QVImport {

// Whether the engine's status vector holds the code anywhere: the first code
// says what kind of error it is, those after it say more (which limit a
// value passed, which key is duplicated).
inline bool HaCodiceMotore(const CDataErrorException& errore, int32_t codice) {
    const std::vector<int32_t>& codici = errore.EngineCodes();
    return errore.EngineCode() == codice ||
           std::find(codici.begin(), codici.end(), codice) != codici.end();
}

}  // namespace QVImport

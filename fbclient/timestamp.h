// Conversions between Timestamp and the engine's date and time encodings.
#pragma once

#include <ibase.h>

#include "fbclient/ibpp.h"

namespace IBPP {

ISC_TIMESTAMP ToEngineTimestamp(const Timestamp& value);
Timestamp FromEngineTimestamp(const ISC_TIMESTAMP& value);
Timestamp FromEngineDate(ISC_DATE value);  // at midnight

}  // namespace IBPP

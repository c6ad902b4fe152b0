// Conversions between Timestamp and the engine's date and time encodings.
#pragma once

#include "fbclient/detail/client_library.h"

#include <cstdint>

#include "fbclient/calendar.h"
#include "fbclient/ibpp.h"

namespace IBPP {

ISC_TIMESTAMP ToEngineTimestamp(const Timestamp& value);
Timestamp FromEngineTimestamp(const ISC_TIMESTAMP& value);
// The date of day at the time of day of value.
Timestamp AtEngineTime(const Timestamp& day, ISC_TIME value);

}  // namespace IBPP

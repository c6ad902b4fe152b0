// The layer's Timestamp and the client library's: part for part, or as the
// engine counts it. Both count the time of day in ten-thousandths of a
// second, and the layer's days differ from the engine's by a constant, so
// the engine's count needs no calendar: the rows' values travel so.
#pragma once

#include <cstdint>

#include "fbclient/ibpp.h"
#include "qvdb/datetime.h"

namespace QVDB {

inline IBPP::EngineTimestamp ToEngineTimestamp(const Timestamp& stamp) {
    return {stamp.GetDate() + Date::EngineDayOfDay0, static_cast<uint32_t>(stamp.GetTime())};
}

// A day or a time outside the layer's range is refused by its own checks.
inline Timestamp FromEngineTimestamp(const IBPP::EngineTimestamp& stamp) {
    Timestamp value;
    value.SetDate(stamp.day - Date::EngineDayOfDay0);
    value.SetTime(static_cast<int32_t>(stamp.time));
    return value;
}

inline Timestamp FromClientTimestamp(const IBPP::Timestamp& stamp) {
    return Timestamp(stamp.Year(), stamp.Month(), stamp.Day(), stamp.Hours(), stamp.Minutes(),
                     stamp.Seconds(), stamp.SubSeconds());
}

}  // namespace QVDB

// The layer's Timestamp and the client library's, part for part: both count
// the time of day down to ten-thousandths of a second.
#pragma once

#include "fbclient/ibpp.h"
#include "qvdb/datetime.h"

namespace QVDB {

inline IBPP::Timestamp ToClientTimestamp(const Timestamp& stamp) {
    int year = 0;
    int month = 0;
    int day = 0;
    stamp.GetDate(year, month, day);
    return IBPP::Timestamp(year, month, day, stamp.Hours(), stamp.Minutes(), stamp.Seconds(),
                           stamp.SubSeconds());
}

inline Timestamp FromClientTimestamp(const IBPP::Timestamp& stamp) {
    return Timestamp(stamp.Year(), stamp.Month(), stamp.Day(), stamp.Hours(), stamp.Minutes(),
                     stamp.Seconds(), stamp.SubSeconds());
}

}  // namespace QVDB

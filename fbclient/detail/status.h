// The status vector of a client-library call and its translation into an
// SQLException.
#pragma once

#include "fbclient/detail/client_library.h"

namespace IBPP {

class StatusVector {
public:
    StatusVector() = default;
    StatusVector(const StatusVector&) = delete;
    StatusVector& operator=(const StatusVector&) = delete;

    // The array the client library fills; pass it as the first argument.
    ISC_STATUS* Get() { return vector; }
    const ISC_STATUS* Get() const { return vector; }
    bool Failed() const { return vector[0] == 1 && vector[1] != 0; }
    // The first error code (0 when the call succeeded).
    ISC_STATUS Code() const { return vector[1]; }

    // Throws the SQLException described by the vector when the call failed.
    void Check(const char* origin) const;
    [[noreturn]] void Throw(const char* origin) const;

private:
    ISC_STATUS_ARRAY vector = {};
};

}  // namespace IBPP

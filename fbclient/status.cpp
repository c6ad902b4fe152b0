#include "fbclient/detail/status.h"

#include <string>

#include "fbclient/ibpp.h"

namespace IBPP {

namespace {

// The engine's own text for the vector: every line fb_interpret produces,
// joined with line feeds.
std::string InterpretedText(const ISC_STATUS* vector) {
    std::string text;
    const ISC_STATUS* cursor = vector;
    char line[1024];
    while (fb_interpret(line, sizeof line, &cursor) > 0) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

void StatusVector::Check(const char* origin) const {
    if (Failed()) Throw(origin);
}

void StatusVector::Throw(const char* origin) const {
    const auto engineCode = static_cast<int32_t>(vector[1]);
    const auto sqlCode = static_cast<int32_t>(isc_sqlcode(vector));
    throw SQLException(origin, InterpretedText(vector), engineCode, sqlCode);
}

}  // namespace IBPP

#include "fbclient/detail/status.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

struct Codes {
    std::vector<int32_t> engine;
    int32_t system = 0;
};

// The engine codes of the vector and the operating system's error, read by
// the kind of each entry; a string or number entry is the argument of the
// code before it.
Codes ReadCodes(const ISC_STATUS* vector) {
    Codes codes;
    for (const ISC_STATUS* entry = vector; *entry != isc_arg_end;) {
        const ISC_STATUS kind = entry[0];
        if (kind == isc_arg_gds) codes.engine.push_back(static_cast<int32_t>(entry[1]));
        if ((kind == isc_arg_unix || kind == isc_arg_win32) && codes.system == 0)
            codes.system = static_cast<int32_t>(entry[1]);
        // A counted string takes its length and its address.
        entry += kind == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

}  // namespace

void StatusVector::Check(const char* origin) const {
    if (Failed()) Throw(origin);
}

void StatusVector::Throw(const char* origin) const {
    const auto engineCode = static_cast<int32_t>(vector[1]);
    const auto sqlCode = static_cast<int32_t>(isc_sqlcode(vector));
    Codes codes = ReadCodes(vector);
    throw SQLException(origin, InterpretedText(vector), engineCode, sqlCode,
                       std::move(codes.engine), codes.system);
}

}  // namespace IBPP

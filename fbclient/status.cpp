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
    std::vector<SQLException::Arguments> arguments;  // of each engine code
    int32_t system = 0;
};

void AddArgument(Codes& codes, std::string argument) {
    if (!codes.arguments.empty()) codes.arguments.back().push_back(std::move(argument));
}

// The engine codes of the vector, their arguments and the operating system's
// error, read by the kind of each entry; a string or number entry is the
// argument of the code before it.
Codes ReadCodes(const ISC_STATUS* vector) {
    Codes codes;
    for (const ISC_STATUS* entry = vector; *entry != isc_arg_end;) {
        const ISC_STATUS kind = entry[0];
        switch (kind) {
            case isc_arg_gds:
                codes.engine.push_back(static_cast<int32_t>(entry[1]));
                codes.arguments.emplace_back();
                break;
            case isc_arg_string:
                AddArgument(codes, reinterpret_cast<const char*>(entry[1]));
                break;
            case isc_arg_cstring:
                AddArgument(codes, std::string(reinterpret_cast<const char*>(entry[2]),
                                               static_cast<std::size_t>(entry[1])));
                break;
            case isc_arg_number:
                AddArgument(codes, std::to_string(entry[1]));
                break;
            case isc_arg_unix:
            case isc_arg_win32:
                if (codes.system == 0) codes.system = static_cast<int32_t>(entry[1]);
                break;
            default:
                break;
        }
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
                       std::move(codes.engine), codes.system, std::move(codes.arguments));
}

}  // namespace IBPP

// What a transfer needs to know about one table: the query that reads it on
// both sides, the destination table, its name for the user and its key, the
// generator to restart and the fields with their rules. The transfers are written as these
// descriptions; the copy pattern does the work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/detail/regole_campo.h"

namespace QVImport {

struct TableDescription {
    std::string query;  // the same on the source and on the destination
    std::string table;  // destination table written by the editable recordset
    std::string title;  // what a user calls its rows, in Italian (UTF-8)
    std::string key;    // its key column
    // The generator statement, up to and including the blank after
    // "RESTART WITH"; the highest identifier is appended. None when the
    // table has no generator.
    std::optional<std::string> generatorRestart;
    std::vector<FieldDescription> fields;  // in the order they are set
};

// Shorthands that keep the field tables of the transfers readable.
inline FieldDescription Copy(const char* name) {
    return {name, FieldRule::Copy};
}
inline FieldDescription Text(const char* name) {
    return {name, FieldRule::Text};
}
inline FieldDescription TextIfNotEmpty(const char* name) {
    return {name, FieldRule::TextIfNotEmpty};
}
inline FieldDescription Boolean(const char* name) {
    return {name, FieldRule::Boolean};
}
inline FieldDescription Identifier(const char* name) {
    return {name, FieldRule::Identifier};
}
inline FieldDescription DateTime(const char* name) {
    return {name, FieldRule::DateTime};
}
inline FieldDescription Constant(const char* name, bool value) {
    return {name, FieldRule::Constant, value};
}
inline FieldDescription Constant(const char* name, int32_t value) {
    return {name, FieldRule::Constant, value};
}

}  // namespace QVImport

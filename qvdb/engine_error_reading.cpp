#include "qvdb/detail/engine_error_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <winerror.h>
#endif

#include "fbclient/engine_codes.h"
#include "fbclient/ibpp.h"

namespace QVDB {

namespace {

using namespace IBPP::EngineCode;

using Arguments = IBPP::SQLException::Arguments;

// The operating system's answers that the engine passes on.
#ifdef _WIN32
const std::initializer_list<int32_t> FileHeldElsewhere = {ERROR_SHARING_VIOLATION,
                                                          ERROR_LOCK_VIOLATION};
const std::initializer_list<int32_t> NoSpaceLeft = {ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL};
const std::initializer_list<int32_t> WriteNotAllowed = {ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT};
const std::initializer_list<int32_t> EndOfFile = {ERROR_HANDLE_EOF};
#else
const std::initializer_list<int32_t> FileHeldElsewhere = {EAGAIN};  // the file is locked
const std::initializer_list<int32_t> NoSpaceLeft = {ENOSPC, EDQUOT};
const std::initializer_list<int32_t> WriteNotAllowed = {EACCES, EPERM, EROFS};
const std::initializer_list<int32_t> EndOfFile = {};  // a short read answers no error number
#endif

// Firebird 3 writes no page smaller than this.
const std::uintmax_t SmallestPageSize = 4096;

bool Among(std::initializer_list<int32_t> values, int32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The engine's status vector: its codes with the arguments of each.
class StatusReader {
public:
    explicit StatusReader(const IBPP::SQLException& error)
        : codes(error.EngineCodes()), arguments(error.EngineArguments()) {}

    bool Has(int32_t code) const { return Index(code) < codes.size(); }
    bool HasAny(std::initializer_list<int32_t> wanted) const {
        return std::any_of(wanted.begin(), wanted.end(), [&](int32_t code) { return Has(code); });
    }
    // The argument of the first code given, "" when there is none.
    std::string Argument(int32_t code, std::size_t position) const {
        const std::size_t index = Index(code);
        if (index >= codes.size() || position >= arguments[index].size()) return std::string();
        return arguments[index][position];
    }
    // The arguments of every occurrence of the code after the first one
    // past `after`: a user exception names itself, then gives its message,
    // each as a text of its own.
    std::vector<std::string> TextsAfter(int32_t after, int32_t code) const {
        std::vector<std::string> texts;
        for (std::size_t index = Index(after) + 1; index < codes.size(); ++index)
            if (codes[index] == code && !arguments[index].empty())
                texts.push_back(arguments[index].front());
        return texts;
    }

private:
    std::size_t Index(int32_t code) const {
        return static_cast<std::size_t>(std::find(codes.begin(), codes.end(), code) -
                                        codes.begin());
    }

    const std::vector<int32_t>& codes;
    const std::vector<Arguments>& arguments;
};

std::optional<int64_t> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return std::stoll(text);
}

// "TABLE"."COLUMN", as the engine names a validated column.
void SplitQualifiedColumn(const std::string& qualified, ErrorDetails& details) {
    const std::size_t separator = qualified.find("\".\"");
    if (qualified.size() < 2 || qualified.front() != '"' || separator == std::string::npos) {
        details.column = qualified;
        return;
    }
    details.table = qualified.substr(1, separator - 1);
    details.column = qualified.substr(separator + 3, qualified.size() - separator - 4);
}

// Where the value that starts at `from` ends in a key as the engine writes
// it: before the next ", "NAME" = ", or before the closing parenthesis. A
// text value is written between apostrophes without escaping its own, so
// only what follows it tells where it ends.
std::size_t ValueEnd(const std::string& key, std::size_t from) {
    for (std::size_t next = key.find(", \"", from); next != std::string::npos;
         next = key.find(", \"", next + 1)) {
        const std::size_t nameEnd = key.find('"', next + 3);
        if (nameEnd != std::string::npos && key.compare(nameEnd, 4, "\" = ") == 0) return next;
    }
    const std::size_t closing = key.rfind(')');
    return closing == std::string::npos || closing < from ? key.size() : closing;
}

// ("A" = 1, "B" = 'x'), as the engine writes a key: its columns and values.
std::vector<std::pair<std::string, std::string>> KeyParts(const std::string& key) {
    std::vector<std::pair<std::string, std::string>> parts;
    std::size_t position = key.find('"');
    while (position != std::string::npos) {
        const std::size_t nameEnd = key.find("\" = ", position + 1);
        if (nameEnd == std::string::npos) break;
        const std::size_t valueStart = nameEnd + 4;
        const std::size_t valueEnd = ValueEnd(key, valueStart);
        parts.emplace_back(key.substr(position + 1, nameEnd - position - 1),
                           key.substr(valueStart, valueEnd - valueStart));
        position = valueEnd < key.size() && key.compare(valueEnd, 3, ", \"") == 0
                       ? valueEnd + 2
                       : std::string::npos;
    }
    return parts;
}

// At trigger 'NAME' line: 1, col: 83
std::string TriggerOf(const std::string& stackLine) {
    const std::size_t first = stackLine.find('\'');
    const std::size_t last = stackLine.find('\'', first + 1);
    if (first == std::string::npos || last == std::string::npos) return std::string();
    return stackLine.substr(first + 1, last - first - 1);
}

// An input/output error on the database's file, by what the system answered.
ErrorKind FileErrorKind(const StatusReader& status, int32_t system) {
    if (status.Has(isc_already_opened) ||
        (status.Has(isc_io_open_err) && Among(FileHeldElsewhere, system)))
        return ErrorKind::ArchiveInUse;
    if (Among(NoSpaceLeft, system)) return ErrorKind::DiskFull;
    if (status.Has(isc_io_write_err))
        return Among(WriteNotAllowed, system) ? ErrorKind::ReadOnlyFile : ErrorKind::DiskWriteError;
    // The file ends before its structure does (the system answers nothing, or
    // end of file).
    if (system == 0 || Among(EndOfFile, system)) return ErrorKind::Damaged;
    return ErrorKind::Other;
}

// Access refused to the database itself (read-write) is the file's; to a
// table, the user's.
ErrorKind NoPermissionKind(ErrorDetails& details, const StatusReader& status) {
    details.access = status.Argument(isc_no_priv, 0);
    details.objectType = status.Argument(isc_no_priv, 1);
    details.object = status.Argument(isc_no_priv, 2);
    return details.objectType == "database" ? ErrorKind::ReadOnlyFile : ErrorKind::NoRights;
}

ErrorKind ConstraintKind(const StatusReader& status, ErrorDetails& details) {
    if (status.Has(isc_not_valid)) {
        SplitQualifiedColumn(status.Argument(isc_not_valid, 0), details);
        details.value = status.Argument(isc_not_valid, 1);
        return details.value == "*** null ***" ? ErrorKind::MissingValue : ErrorKind::ColumnRule;
    }
    details.keyValue = status.Argument(isc_idx_key_value, 0);
    details.key = KeyParts(details.keyValue);
    for (const int32_t code : {isc_unique_key_violation, isc_foreign_key, isc_check_constraint}) {
        if (!status.Has(code)) continue;
        details.constraint = status.Argument(code, 0);
        details.table = status.Argument(code, 1);
    }
    details.trigger = TriggerOf(status.Argument(isc_stack_trace, 0));
    if (status.HasAny({isc_unique_key_violation, isc_no_dup})) return ErrorKind::DuplicateKey;
    if (status.Has(isc_foreign_key))
        return status.Has(isc_foreign_key_target_doesnt_exist) ? ErrorKind::MissingReferencedRow
                                                               : ErrorKind::ReferenceRefused;
    if (status.Has(isc_check_constraint)) return ErrorKind::CheckRule;
    if (status.HasAny({isc_except, isc_except2})) {
        // The exception's name, then its message (its own or the one
        // raised with it).
        const int32_t raised = status.Has(isc_except) ? isc_except : isc_except2;
        const std::vector<std::string> texts = status.TextsAfter(raised, isc_random);
        if (!texts.empty()) details.object = texts.front();
        if (texts.size() > 1) details.message = texts.back();
        return ErrorKind::Trigger;
    }
    return ErrorKind::Other;
}

// The codes that say more come after the first, so they are looked for
// before the general ones.
ErrorKind ValueKind(const StatusReader& status, ErrorDetails& details) {
    if (status.Has(isc_string_truncation)) {
        details.expectedLength = Number(status.Argument(isc_trunc_limits, 0));
        details.actualLength = Number(status.Argument(isc_trunc_limits, 1));
        return ErrorKind::TextTooLong;
    }
    // A text sent as a blob is refused by the blob's conversion into the column.
    if (status.Has(isc_blob_truncation)) return ErrorKind::TextTooLong;
    if (status.Has(isc_numeric_out_of_range)) return ErrorKind::NumberOutOfRange;
    if (status.Has(isc_transliteration_failed)) return ErrorKind::CharacterNotInSet;
    if (status.Has(isc_malformed_string)) return ErrorKind::MalformedText;
    if (status.Has(isc_date_range_exceeded)) return ErrorKind::DateOutOfRange;
    if (status.Has(isc_convert_error)) return ErrorKind::WrongForm;
    if (status.Has(isc_arith_except)) return ErrorKind::ValueOutOfRange;
    return ErrorKind::Other;
}

ErrorKind MissingObjectKind(const StatusReader& status, ErrorDetails& details) {
    if (status.Has(isc_dsql_relation_err)) {
        details.missing = status.Argument(isc_random, 0);
        return ErrorKind::MissingTable;
    }
    if (status.Has(isc_dsql_field_err)) {
        details.column = status.Argument(isc_random, 0);
        return ErrorKind::MissingColumn;
    }
    if (status.Has(isc_dyn_gen_not_found)) {
        details.missing = status.Argument(isc_dyn_gen_not_found, 0);
        return ErrorKind::MissingGenerator;
    }
    if (status.Has(isc_gennotdef)) {
        details.missing = status.Argument(isc_gennotdef, 0);
        return ErrorKind::MissingGenerator;
    }
    return ErrorKind::Other;
}

ErrorKind KindOf(const StatusReader& status, int32_t system, ErrorDetails& details) {
    if (status.Has(isc_login)) return ErrorKind::LoginRefused;
    if (status.HasAny({isc_unavailable, isc_network_error})) return ErrorKind::Unavailable;
    if (status.HasAny({isc_wrong_ods, isc_badodsver})) return ErrorKind::OtherOnDiskVersion;
    if (status.Has(isc_bad_db_format)) return ErrorKind::NotAnArchive;
    if (status.HasAny({isc_db_corrupt, isc_corrupt, isc_badpagtyp, isc_page_type_err,
                       isc_bad_checksum, isc_bug_check}))
        return ErrorKind::Damaged;
    if (status.Has(isc_no_priv)) return NoPermissionKind(details, status);
    if (status.Has(isc_read_only_database)) return ErrorKind::ReadOnlyFile;
    if (status.Has(isc_io_error)) return FileErrorKind(status, system);
    const ErrorKind missing = MissingObjectKind(status, details);
    if (missing != ErrorKind::Other) return missing;
    const ErrorKind value = ValueKind(status, details);
    if (value != ErrorKind::Other) return value;
    return ConstraintKind(status, details);
}

}  // namespace

EngineErrorReading ReadEngineError(const IBPP::SQLException& error) {
    EngineErrorReading reading;
    reading.kind = KindOf(StatusReader(error), error.SystemErrorCode(), reading.details);
    return reading;
}

// A file shorter than the engine's smallest page cannot hold even a
// database's header page; a longer one that ends too soon is an archive cut
// short.
ErrorKind KindWhileAttaching(ErrorKind kind, const IBPP::SQLException& error,
                             const std::string& path) {
    if (kind != ErrorKind::Damaged || !StatusReader(error).Has(isc_io_error)) return kind;
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(path), failure);
    if (failure) return kind;
    if (size == 0) return ErrorKind::EmptyFile;
    return size < SmallestPageSize ? ErrorKind::NotAnArchive : kind;
}

}  // namespace QVDB

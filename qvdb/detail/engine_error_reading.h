// The one place where the engine's errors are read: the kind of a failure
// and what the engine told of it, by the codes of its status vector and
// their arguments, and by the operating system's error number, never by the
// wording of its message.
#pragma once

#include "qvdb/errors.h"

namespace IBPP {
class SQLException;
}

namespace QVDB {

struct EngineErrorReading {
    ErrorKind kind = ErrorKind::Other;
    ErrorDetails details;
};

EngineErrorReading ReadEngineError(const IBPP::SQLException& error);

// The kind of an error met while attaching the file at path (UTF-8): a file
// the engine found too short is empty, no archive when it cannot hold even a
// header page, and an archive cut short (damaged) otherwise; any other kind
// stays.
ErrorKind KindWhileAttaching(ErrorKind kind, const IBPP::SQLException& error,
                             const std::string& path);

}  // namespace QVDB

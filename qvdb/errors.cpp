#include "qvdb/errors.h"

#include <utility>

#include "fbclient/engine_codes.h"
#include "fbclient/ibpp.h"
#include "qvdb/detail/engine_error_reading.h"

namespace {

std::string ComposeText(const IBPP::Exception& error, const std::string& additionalInfo) {
    std::string text = std::string(error.what()) + "\n\nORIGIN: " + error.Origin();
    if (!additionalInfo.empty()) text += "\n\nADDITIONAL INFO: " + additionalInfo;
    return text;
}

// A client library that cannot be loaded says so by its own exception type,
// wherever it is wrapped.
ErrorKind KindOfClientFailure(const IBPP::Exception& error, ClientFailure given) {
    if (const auto* library = dynamic_cast<const IBPP::ClientLibraryException*>(&error))
        return library->OtherWordSize() ? ErrorKind::LibraryOfOtherWordSize
                                        : ErrorKind::LibraryUnavailable;
    switch (given) {
        case ClientFailure::LibraryUnavailable:
            return ErrorKind::LibraryUnavailable;
        case ClientFailure::MissingColumn:
            return ErrorKind::MissingColumn;
        case ClientFailure::None:
            break;
    }
    return ErrorKind::Other;
}

}  // namespace

CDataErrorException::CDataErrorException(const IBPP::Exception& error,
                                         const std::string& additionalInfo, ClientFailure failure)
    : std::runtime_error(ComposeText(error, additionalInfo)),
      errorType(detGeneric),
      kind(KindOfClientFailure(error, failure)) {}

CDataErrorException::CDataErrorException(const IBPP::SQLException& error)
    : std::runtime_error(ComposeText(error, std::string())),
      errorType(CategoryOf(error.EngineCode())),
      engineCode(error.EngineCode()),
      engineCodes(error.EngineCodes()) {
    QVDB::EngineErrorReading reading = QVDB::ReadEngineError(error);
    kind = reading.kind;
    details = std::move(reading.details);
}

CDataErrorException::CDataErrorException(const IBPP::SQLException& error,
                                         const std::string& attachedPath)
    : CDataErrorException(error) {
    kind = QVDB::KindWhileAttaching(kind, error, attachedPath);
}

bool CDataErrorException::RefusesValue() const noexcept {
    switch (kind) {
        case ErrorKind::TextTooLong:
        case ErrorKind::NumberOutOfRange:
        case ErrorKind::ValueOutOfRange:
        case ErrorKind::CharacterNotInSet:
        case ErrorKind::MalformedText:
        case ErrorKind::DateOutOfRange:
        case ErrorKind::WrongForm:
            return true;
        default:
            return false;
    }
}

bool CDataErrorException::RefusesRow() const noexcept {
    switch (kind) {
        case ErrorKind::MissingValue:
        case ErrorKind::ColumnRule:
        case ErrorKind::DuplicateKey:
        case ErrorKind::MissingReferencedRow:
        case ErrorKind::ReferenceRefused:
        case ErrorKind::CheckRule:
        case ErrorKind::Trigger:
            return true;
        default:
            return RefusesValue();
    }
}

DataErrorType CDataErrorException::CategoryOf(int32_t engineCode) noexcept {
    using namespace IBPP::EngineCode;
    switch (engineCode) {
        case isc_unique_key_violation:
            return detDuplicateKey;
        case isc_foreign_key:
            return detForeignKey;
        case isc_check_constraint:
            return detCheckConstraint;
        case isc_except:
            return detUserException;
        case isc_unavailable:
        case isc_network_error:
            return detConnection;
        case isc_io_error:
            return detIOError;
        case isc_login:
            return detLogin;
        default:
            return detGeneric;
    }
}

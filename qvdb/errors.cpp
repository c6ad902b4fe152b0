/*
 * Turns exceptions of the client library into CDataErrorException, whose text is composed at
 * construction. A plain IBPP::Exception yields the generic category and a client failure, while a
 * SQLException yields a category derived from its engine code and keeps the full code list for
 * later queries.
 */
#include "qvdb/errors.h"

#include <algorithm>

#include "fbclient/engine_codes.h"
#include "fbclient/ibpp.h"

namespace {

std::string ComposeText(const IBPP::Exception& error, const std::string& additionalInfo) {
    std::string text = std::string(error.what()) + "\n\nORIGIN: " + error.Origin();
    if (!additionalInfo.empty()) text += "\n\nADDITIONAL INFO: " + additionalInfo;
    return text;
}

// A client library that cannot be loaded says so by its own exception type,
// wherever it is wrapped.
ClientFailure FailureOf(const IBPP::Exception& error, ClientFailure given) {
    // The cast gives null for other exception types; a match overrides whatever failure the caller
    // gave.
    if (const auto* library = dynamic_cast<const IBPP::ClientLibraryException*>(&error))
        return library->OtherWordSize() ? ClientFailure::LibraryOfOtherWordSize
                                        : ClientFailure::LibraryUnavailable;
    return given;
}

}  // namespace

CDataErrorException::CDataErrorException(const IBPP::Exception& error,
                                         const std::string& additionalInfo, ClientFailure failure)
    : std::runtime_error(ComposeText(error, additionalInfo)),
      errorType(detGeneric),
      clientFailure(FailureOf(error, failure)) {}

CDataErrorException::CDataErrorException(const IBPP::SQLException& error)
    : std::runtime_error(ComposeText(error, std::string())),
      errorType(CategoryOf(error.EngineCode())),
      engineCode(error.EngineCode()),
      engineCodes(error.EngineCodes()),
      systemErrorCode(error.SystemErrorCode()) {}

// Searches the full list, so it can find a code that did not decide errorType.
bool CDataErrorException::HasEngineCode(int32_t code) const noexcept {
    return std::find(engineCodes.begin(), engineCodes.end(), code) != engineCodes.end();
}

// Judges by this single code: one not listed, such as isc_no_dup, gives detGeneric.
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

// How a parameter list reaches the "?" markers of a prepared statement:
// element i of the list, by its Variant type, sets marker i + 1.
#pragma once

#include "fbclient/ibpp.h"
#include "qvdb/parameters.h"

namespace QVDB {

void BindParameters(IBPP::IStatement& statement, const ParametersImpl& parameters);

}  // namespace QVDB

/*
 * Binds each value of a parameter list to the statement's marker in the same place, calling the
 * getter that matches the value's type tag, so that the getter's return type selects the Set
 * overload. Running the statement is left to the caller.
 */
#include "qvdb/detail/parameter_binding.h"

#include "qvdb/detail/client_timestamp.h"
#include "qvdb/variant.h"

namespace QVDB {

void BindParameters(IBPP::IStatement& statement, const ParametersImpl& parameters) {
    for (std::size_t index = 0; index < parameters.Count(); ++index) {
        const Variant& value = parameters[index];
        // Markers count from 1 and parameters from 0: the value at index 0 goes to marker 1.
        const int marker = static_cast<int>(index) + 1;
        switch (value.GetType()) {
            case vtNull:
                // NULL needs a call of its own, since a null Variant holds no typed value to pass
                // to Set.
                statement.SetNull(marker);
                break;
            case vtString:
                statement.Set(marker, value.GetAsString());
                break;
            case vtFloat:
                statement.Set(marker, value.GetAsFloat());
                break;
            case vtDouble:
                statement.Set(marker, value.GetAsDouble());
                break;
            case vtShort:
                statement.Set(marker, value.GetAsShort());
                break;
            case vtLong:
                statement.Set(marker, value.GetAsLong());
                break;
            case vtLargeInt:
                statement.Set(marker, value.GetAsLargeInt());
                break;
            case vtTimestamp:
                statement.Set(marker, ToEngineTimestamp(value.GetAsTimestamp()));
                break;
            case vtBlob:
                // Buffers reach the database only through the write-back
                // statements, which bind them as blobs themselves; here the
                // marker stays unset and the execution reports it.
                break;
        }
    }
}

}  // namespace QVDB

// The values bound to the "?" markers of a statement, in marker order.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "qvdb/variant.h"

namespace QVDB {

class ParametersImpl {
public:
    void Add(const Variant& value) { values.push_back(value); }
    std::size_t Count() const { return values.size(); }
    bool IsEmpty() const { return values.empty(); }
    Variant& operator[](std::size_t index) { return values.at(index); }
    const Variant& operator[](std::size_t index) const { return values.at(index); }

private:
    std::vector<Variant> values;
};

using ParametersPtr = std::shared_ptr<ParametersImpl>;

}  // namespace QVDB

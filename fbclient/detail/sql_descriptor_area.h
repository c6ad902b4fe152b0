// An XSQLDA with the data and null-indicator buffers of its variables: the
// row of a result set or the parameters of a statement, as the client library
// exchanges them.
#pragma once

#include "fbclient/detail/client_library.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace IBPP {

class SqlDescriptorArea {
public:
    // Describes no variable until Resize is given a count.
    SqlDescriptorArea() { Resize(1); }
    SqlDescriptorArea(const SqlDescriptorArea&) = delete;
    SqlDescriptorArea& operator=(const SqlDescriptorArea&) = delete;

    // Room for count variables; forgets the described ones and their buffers.
    void Resize(int count);
    XSQLDA* Get() { return area; }
    // Room for fewer variables than the engine described: resize and describe
    // again.
    bool TooSmall() const { return area->sqld > area->sqln; }
    int Count() const { return area->sqld; }

    // Variables by 0-based index (the XSQLDA holds them past its declared
    // one-element array).
    XSQLVAR& Var(int index) { return *(area->sqlvar + index); }
    const XSQLVAR& Var(int index) const { return *(area->sqlvar + index); }

    // Gives every described variable a buffer fitting its described type and
    // a null indicator, and marks it nullable so the indicator is always used.
    void AllocateBuffers();
    // Gives variable index a buffer of size bytes and returns it (the null
    // indicator stays): a new buffer is zeroed, one of that size already there
    // keeps its bytes.
    char* Reserve(int index, std::size_t size);

    // Room for count variables when the count is known (at least one: an
    // XSQLDA always holds one), and a first guess when it is not (-1).
    static int Capacity(int count) { return count > 0 ? count : count == 0 ? 1 : InitialCapacity; }

    static constexpr int InitialCapacity = 16;

private:
    std::unique_ptr<char[]> storage;
    XSQLDA* area = nullptr;
    std::vector<std::vector<char>> buffers;
    std::vector<short> indicators;
};

}  // namespace IBPP

#include "fbclient/detail/sql_descriptor_area.h"

#include <new>

namespace IBPP {

namespace {

std::size_t BufferSize(const XSQLVAR& var) {
    const auto length = static_cast<std::size_t>(var.sqllen);
    // A VARYING value starts with its 16-bit length.
    return (var.sqltype & ~1) == SQL_VARYING ? length + sizeof(short) : length;
}

}  // namespace

void SqlDescriptorArea::Resize(int count) {
    const std::size_t size = XSQLDA_LENGTH(count);
    storage = std::make_unique<char[]>(size);  // zero-filled
    area = new (storage.get()) XSQLDA();
    area->version = SQLDA_VERSION1;
    area->sqln = static_cast<ISC_SHORT>(count);
    buffers.clear();
    indicators.clear();
}

void SqlDescriptorArea::AllocateBuffers() {
    const int count = Count();
    buffers.assign(count, {});
    indicators.assign(count, 0);
    for (int i = 0; i < count; ++i) {
        XSQLVAR& var = Var(i);
        var.sqltype |= 1;
        var.sqlind = &indicators[i];
        Reserve(i, BufferSize(var));
    }
}

char* SqlDescriptorArea::Reserve(int index, std::size_t size) {
    std::vector<char>& buffer = buffers[index];
    // Never empty, so sqldata always points at memory the library may touch.
    // A parameter is bound again on every row in the size it had: a buffer of
    // that size stays as it is, for the caller to write.
    const std::size_t wanted = size == 0 ? 1 : size;
    if (buffer.size() != wanted) buffer.assign(wanted, 0);
    Var(index).sqldata = buffer.data();
    return buffer.data();
}

}  // namespace IBPP

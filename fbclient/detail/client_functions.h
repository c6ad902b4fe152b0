// The functions of Firebird's client library that this interface calls, one
// line each: the client library is loaded at run time (client_library.h), and
// only the functions named here are resolved in it. A call of a function that
// is missing here reaches the library's own symbol, which the program does
// not link: the build fails at link time.
#pragma once

#define QV_FBCLIENT_FUNCTIONS(F)   \
    F(fb_interpret)                \
    F(isc_attach_database)         \
    F(isc_blob_info)               \
    F(isc_cancel_blob)             \
    F(isc_close_blob)              \
    F(isc_commit_transaction)      \
    F(isc_create_blob2)            \
    F(isc_detach_database)         \
    F(isc_dsql_allocate_statement) \
    F(isc_dsql_describe)           \
    F(isc_dsql_describe_bind)      \
    F(isc_dsql_execute)            \
    F(isc_dsql_execute2)           \
    F(isc_dsql_fetch)              \
    F(isc_dsql_free_statement)     \
    F(isc_dsql_prepare_m)          \
    F(isc_encode_timestamp)        \
    F(isc_get_segment)             \
    F(isc_open_blob2)              \
    F(isc_put_segment)             \
    F(isc_rollback_transaction)    \
    F(isc_service_attach)          \
    F(isc_service_detach)          \
    F(isc_service_query)           \
    F(isc_service_start)           \
    F(isc_sqlcode)                 \
    F(isc_start_transaction)       \
    F(isc_vax_integer)

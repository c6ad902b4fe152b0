// The engine's codes as the program names them, checked against Firebird's
// own header when the client interface is built.
#include "fbclient/engine_codes.h"

#include <ibase.h>

// The two sides are different constants: the qualified name is the program's int32_t value, and
// the one with the leading :: is Firebird's own from ibase.h. The comparison is made while
// compiling and costs nothing at run time. A wrong digit, say 335544322 for isc_arith_except
// instead of 335544321, stops the build at the line that names the code.
static_assert(IBPP::EngineCode::isc_arith_except == ::isc_arith_except);
static_assert(IBPP::EngineCode::isc_bad_db_format == ::isc_bad_db_format);
static_assert(IBPP::EngineCode::isc_bug_check == ::isc_bug_check);
static_assert(IBPP::EngineCode::isc_convert_error == ::isc_convert_error);
static_assert(IBPP::EngineCode::isc_db_corrupt == ::isc_db_corrupt);
static_assert(IBPP::EngineCode::isc_io_error == ::isc_io_error);
static_assert(IBPP::EngineCode::isc_not_valid == ::isc_not_valid);
static_assert(IBPP::EngineCode::isc_no_dup == ::isc_no_dup);
static_assert(IBPP::EngineCode::isc_no_priv == ::isc_no_priv);
static_assert(IBPP::EngineCode::isc_unavailable == ::isc_unavailable);
static_assert(IBPP::EngineCode::isc_wrong_ods == ::isc_wrong_ods);
static_assert(IBPP::EngineCode::isc_random == ::isc_random);
static_assert(IBPP::EngineCode::isc_badodsver == ::isc_badodsver);
static_assert(IBPP::EngineCode::isc_badpagtyp == ::isc_badpagtyp);
static_assert(IBPP::EngineCode::isc_corrupt == ::isc_corrupt);
static_assert(IBPP::EngineCode::isc_gennotdef == ::isc_gennotdef);
static_assert(IBPP::EngineCode::isc_foreign_key == ::isc_foreign_key);
static_assert(IBPP::EngineCode::isc_login == ::isc_login);
// The same name must stand on both sides. Pairing isc_except with ::isc_except2 would compare
// 335544517 with 335544848 and stop the build, but writing isc_except2 twice would compile and
// leave isc_except unchecked.
static_assert(IBPP::EngineCode::isc_except == ::isc_except);
static_assert(IBPP::EngineCode::isc_check_constraint == ::isc_check_constraint);
static_assert(IBPP::EngineCode::isc_transliteration_failed == ::isc_transliteration_failed);
static_assert(IBPP::EngineCode::isc_dsql_error == ::isc_dsql_error);
static_assert(IBPP::EngineCode::isc_dsql_field_err == ::isc_dsql_field_err);
static_assert(IBPP::EngineCode::isc_dsql_relation_err == ::isc_dsql_relation_err);
static_assert(IBPP::EngineCode::isc_bad_checksum == ::isc_bad_checksum);
static_assert(IBPP::EngineCode::isc_page_type_err == ::isc_page_type_err);
static_assert(IBPP::EngineCode::isc_unique_key_violation == ::isc_unique_key_violation);
static_assert(IBPP::EngineCode::isc_network_error == ::isc_network_error);
static_assert(IBPP::EngineCode::isc_io_open_err == ::isc_io_open_err);
static_assert(IBPP::EngineCode::isc_io_write_err == ::isc_io_write_err);
static_assert(IBPP::EngineCode::isc_date_range_exceeded == ::isc_date_range_exceeded);
static_assert(IBPP::EngineCode::isc_except2 == ::isc_except2);
static_assert(IBPP::EngineCode::isc_malformed_string == ::isc_malformed_string);
static_assert(IBPP::EngineCode::isc_string_truncation == ::isc_string_truncation);
static_assert(IBPP::EngineCode::isc_blob_truncation == ::isc_blob_truncation);
static_assert(IBPP::EngineCode::isc_numeric_out_of_range == ::isc_numeric_out_of_range);
// Each name must also be declared by the ibase.h in use. With a header that does not know a code,
// the build stops at an undeclared name, not at a failed comparison.
static_assert(IBPP::EngineCode::isc_already_opened == ::isc_already_opened);
static_assert(IBPP::EngineCode::isc_dyn_gen_not_found == ::isc_dyn_gen_not_found);
// The checks do not depend on each other, and their order differs from that of the constants in
// engine_codes.h, so look for a code by its name when comparing the two lists.
static_assert(IBPP::EngineCode::isc_no_meta_update == ::isc_no_meta_update);
static_assert(IBPP::EngineCode::isc_dsql_alter_sequence_failed == ::isc_dsql_alter_sequence_failed);
static_assert(IBPP::EngineCode::isc_io_read_err == ::isc_io_read_err);
static_assert(IBPP::EngineCode::isc_read_only_database == ::isc_read_only_database);
static_assert(IBPP::EngineCode::isc_foreign_key_target_doesnt_exist ==
              ::isc_foreign_key_target_doesnt_exist);
static_assert(IBPP::EngineCode::isc_stack_trace == ::isc_stack_trace);
static_assert(IBPP::EngineCode::isc_trunc_limits == ::isc_trunc_limits);
// Every constant of engine_codes.h has its check in this list. A constant added there without a
// line here still compiles, but nothing then compares its value with Firebird's.
static_assert(IBPP::EngineCode::isc_idx_key_value == ::isc_idx_key_value);

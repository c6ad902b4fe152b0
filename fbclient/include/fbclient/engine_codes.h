// The engine's error codes that the program tells apart, by the symbolic
// names of Firebird's iberror.h: an error is recognised by its codes, never by
// its message. Only the client interface includes Firebird's headers, and it
// checks each value here against them (engine_codes.cpp).
#pragma once

#include <cstdint>

namespace IBPP {
namespace EngineCode {

// The constants are int32_t like SQLException::EngineCode(), so the two compare directly. They
// stand in ascending order, and each needs a matching check in engine_codes.cpp. For overflow and
// truncation the engine reports this general code first and the particular one, such as
// isc_numeric_out_of_range or isc_string_truncation, after it: search EngineCodes() to tell them
// apart.
inline constexpr int32_t isc_arith_except = 335544321;
inline constexpr int32_t isc_bad_db_format = 335544323;
inline constexpr int32_t isc_bug_check = 335544333;
inline constexpr int32_t isc_convert_error = 335544334;
inline constexpr int32_t isc_db_corrupt = 335544335;
inline constexpr int32_t isc_io_error = 335544344;
inline constexpr int32_t isc_not_valid = 335544347;
// A duplicate in a unique index that belongs to no constraint; a PRIMARY KEY or UNIQUE constraint
// reports isc_unique_key_violation instead. Code that looks for duplicates has to test both.
inline constexpr int32_t isc_no_dup = 335544349;
inline constexpr int32_t isc_no_meta_update = 335544351;
inline constexpr int32_t isc_no_priv = 335544352;
inline constexpr int32_t isc_unavailable = 335544375;
inline constexpr int32_t isc_wrong_ods = 335544379;
inline constexpr int32_t isc_random = 335544382;
inline constexpr int32_t isc_badodsver = 335544394;
inline constexpr int32_t isc_badpagtyp = 335544403;
inline constexpr int32_t isc_corrupt = 335544404;
inline constexpr int32_t isc_gennotdef = 335544463;
inline constexpr int32_t isc_foreign_key = 335544466;
inline constexpr int32_t isc_login = 335544472;
inline constexpr int32_t isc_except = 335544517;
inline constexpr int32_t isc_check_constraint = 335544558;
inline constexpr int32_t isc_transliteration_failed = 335544565;
// A general heading for failures of dynamic SQL; the codes that follow it in the vector say what
// went wrong.
inline constexpr int32_t isc_dsql_error = 335544569;
inline constexpr int32_t isc_dsql_field_err = 335544578;
inline constexpr int32_t isc_dsql_relation_err = 335544580;
inline constexpr int32_t isc_bad_checksum = 335544649;
inline constexpr int32_t isc_page_type_err = 335544650;
inline constexpr int32_t isc_unique_key_violation = 335544665;
inline constexpr int32_t isc_network_error = 335544721;
inline constexpr int32_t isc_io_open_err = 335544734;
inline constexpr int32_t isc_io_read_err = 335544736;
inline constexpr int32_t isc_io_write_err = 335544737;
inline constexpr int32_t isc_read_only_database = 335544765;
inline constexpr int32_t isc_date_range_exceeded = 335544810;
inline constexpr int32_t isc_foreign_key_target_doesnt_exist = 335544838;
// Accompanies another error with the place in the PSQL code where it arose, and is no cause by
// itself.
inline constexpr int32_t isc_stack_trace = 335544842;
inline constexpr int32_t isc_except2 = 335544848;
inline constexpr int32_t isc_malformed_string = 335544849;
inline constexpr int32_t isc_string_truncation = 335544914;
inline constexpr int32_t isc_blob_truncation = 335544915;
inline constexpr int32_t isc_numeric_out_of_range = 335544916;
inline constexpr int32_t isc_trunc_limits = 335545033;
// Follows a key violation and carries the offending key value as its argument.
inline constexpr int32_t isc_idx_key_value = 335545072;
inline constexpr int32_t isc_already_opened = 335545107;
// From here the values leave the 3355 range because Firebird puts a facility number above the low
// 16 bits: 336068822 is 335544320 + 8 * 65536 + 214, while the codes above have facility 0. A
// range test on the main codes would therefore pass over these two.
inline constexpr int32_t isc_dyn_gen_not_found = 336068822;
inline constexpr int32_t isc_dsql_alter_sequence_failed = 336397323;

}  // namespace EngineCode
}  // namespace IBPP

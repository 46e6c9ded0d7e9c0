/*
 * These arrays are bound by reference as template arguments of CAccountTable, so they need static
 * storage. An answer array becomes the column list given to the base constructor. A request array
 * supplies the names of every request of its table and, for GetDefaultRequest, the values too.
 * Lengths come from std::size, so adding or removing a request entry stops the matching
 * BuildRequest from compiling until its arguments agree. Only the number is checked: a change of
 * order here must be repeated by hand in BuildRequest and in the expected texts of the test.
 */
#pragma once
// What each table of the account service expects in its answer and sends in its request: the
// answer columns, and the request fields in the order the table's BuildRequest takes their values,
// each with the text its default request sends.
#include "lmr/account/base_oracle_table.h"

namespace account_fields {

using Field = CBaseOracleTable::RequestField;

// CSpRankInfoQuery.
inline constexpr const char* kRankInfoAnswer[] = {
    "l_depart_no",  "l_rank_no",    "c_index_type", "l_rank_type",  "vc_rank_name",
    "en_index_max", "en_index_min", "en_rank_fee",  "en_rank_fee1", "en_rank_fee2",
    "en_rank_fee3", "l_rank_ts",    "vc_agreement", "en_commision", "l_level"};
// An empty default still takes its place in the request. These six entries go out as the count 6,
// a 1, the six names and then the values 10000, 0, empty, 3, empty, 0, each item ended by the
// separator.
inline constexpr Field kRankInfoRequest[] = {{"l_depart_no", "10000"}, {"l_rank_no", "0"},
                                             {"c_index_type", ""},     {"l_rank_type", "3"},
                                             {"vc_audit_no", ""},      {"vc_audit_depart", "0"}};

// CSpServiceQuery.
inline constexpr const char* kServiceAnswer[] = {
    "l_service_no", "vc_service_site", "vc_service_name", "vc_service_type", "vc_service_content",
    "vc_send_time", "vc_sources",      "vc_link",         "l_color"};
// Defaults are text even where BuildRequest takes an int: serviceNo 0 and the "0" here are meant
// to give the same characters on the wire.
inline constexpr Field kServiceRequest[] = {
    {"l_service_no", "0"}, {"vc_audit_no", ""}, {"vc_audit_depart", "0"}};

// CSpServiceRankListQuery.
inline constexpr const char* kServiceRankListAnswer[] = {
    "l_depart_no",     "l_rank_no",    "vc_rank_name",    "l_service_no",    "l_title",
    "vc_service_name", "vc_kind_link", "vc_service_site", "vc_service_type", "vc_service_content"};
// BuildRequest takes the first four of these as ints, so exchanging two entries here would still
// compile and send each value under the other's name.
inline constexpr Field kServiceRankListRequest[] = {{"l_depart_no", "10000"}, {"l_rank_no", "0"},
                                                    {"l_service_no", "0"},    {"l_title", "0"},
                                                    {"vc_audit_no", ""},      {"vc_audit_depart", "0"}};

// CSpOperatorsQuery.
inline constexpr const char* kOperatorsAnswer[] = {
    "vc_operator_no", "vc_operator_name", "l_depart_no",  "c_operator_kind", "c_status",
    "l_registe_date", "l_cancel_date",    "vc_passwords", "l_login_times",   "l_modipwd_date"};
// The two date bounds are request names of their own; the answer has the single column
// l_registe_date. With the defaults, the kind and both dates are empty and c_status is "a", so the
// values read: empty, 10000, three empties, a, empty, 0.
inline constexpr Field kOperatorsRequest[] = {{"vc_operator_no", ""},     {"l_depart_no", "10000"},
                                              {"c_operator_kind", ""},    {"l_registe_date_begin", ""},
                                              {"l_registe_date_end", ""}, {"c_status", "a"},
                                              {"vc_audit_no", ""},        {"vc_audit_depart", "0"}};

// CSpDepartmentQuery.
inline constexpr const char* kDepartmentAnswer[] = {
    "l_company_no", "l_depart_no", "vc_branch_no", "vc_region_no", "vc_depart_name",
    "vc_manager",   "vc_address",  "vc_tel_no",    "vc_summary",   "l_realcellindex"};
// Three empty values follow each other in the default text, which ends 1,10000,,,,0, when the
// separators are written as commas. Position alone tells them apart.
inline constexpr Field kDepartmentRequest[] = {{"l_company_no", "1"}, {"l_depart_no", "10000"},
                                               {"vc_branch_no", ""},  {"vc_region_no", ""},
                                               {"vc_audit_no", ""},   {"vc_audit_depart", "0"}};

// CSpOpMenuQuery.
inline constexpr const char* kOpMenuAnswer[] = {
    "vc_operator_no",  "vc_operator_name",  "l_menu_id", "vc_menu_site",   "vc_window_id",
    "vc_menu_caption", "vc_window_caption", "vc_layout", "l_help_context", "l_imageindex"};
// With its single empty value the default text ends in two separators, one closing the name and
// one closing the value.
inline constexpr Field kOpMenuRequest[] = {{"vc_operator_no", ""}};

// CSpUserZXOpQuery; its answer columns are lmr/tables' SpUserZXOpFields.
inline constexpr Field kUserZXOpRequest[] = {{"l_depart_no", "10000"}, {"vc_user_no", ""}, {"l_crc_zx", "0"}};

// CSpUserLoginQuery.
inline constexpr const char* kUserLoginAnswer[] = {
    "l_depart_no",     "vc_user_no",       "vc_user_name", "vc_depart_name",   "l_open_star", "l_date_zx",
    "l_hq_depart",     "l_getzx_count",    "l_getzx_date", "vc_remind_info",   "l_pass",      "l_falg",
    "l_zb_appliction", "l_vip_appliction", "vc_rank_no",   "vc_applicate_rank"};
// One name and one value: user "u1" gives 1, 1, vc_user_no, u1, each followed by the separator.
inline constexpr Field kUserLoginRequest[] = {{"vc_user_no", ""}};

// CSpOperatorsSrviceQuery.
inline constexpr const char* kOperatorsSrviceAnswer[] = {"c_func_type", "vc_operator_no", "l_service_no",
                                                         "vc_operator_name", "vc_service_name"};
// Unlike c_index_type or c_status above, c_func_type is passed to BuildRequest as an int, so its
// default is the digit 0 and not an empty text.
inline constexpr Field kOperatorsSrviceRequest[] = {{"c_func_type", "0"},
                                                    {"vc_operator_no", ""},
                                                    {"l_service_no", "0"},
                                                    {"vc_audit_no", ""},
                                                    {"vc_audit_depart", "0"}};

// CSpLoginQuery.
inline constexpr const char* kLoginAnswer[] = {"l_depart_no", "vc_operator_no", "vc_operator_name",
                                               "c_status"};
// The default names a department but leaves operator and password empty, so a real login has to go
// through BuildRequest with all three values.
inline constexpr Field kLoginRequest[] = {
    {"l_depart_no", "10000"}, {"vc_operator_no", ""}, {"vc_passwords", ""}};

// CSpRankApplicationSet; it and the other settings answer lmr/tables' result row, SpResultFields.
inline constexpr Field kRankApplicationRequest[] = {
    {"l_depart_no", "10000"},    {"vc_user_no", ""},      {"c_fee_type", ""},  {"en_rank_fee", "0"},
    {"c_application_type", "3"}, {"vc_origin_rank", "0"}, {"vc_rank_no", "0"}, {"c_state", "1"},
    {"c_service_type", "1"},     {"l_action_in", "1"}};

// CSpServiceAdviceSet.
inline constexpr Field kServiceAdviceRequest[] = {
    {"l_depart_no", "10000"}, {"vc_user_no", ""}, {"l_service_no", "0"}, {"vc_advice", ""},
    {"vc_tel_no", ""},        {"vc_e_mail", ""},  {"l_action_in", "1"}};

// CSpReservationSet.
inline constexpr Field kReservationRequest[] = {
    {"l_depart_no", "10000"}, {"vc_user_no", ""},  {"l_reservation_no", "0"}, {"vc_tel_no", ""},
    {"vc_e_mail", ""},        {"vc_comments", ""}, {"l_action_in", "1"}};

// CSpReservationListQuery; its answer columns are lmr/tables' SpReservationListFields.
inline constexpr Field kReservationListRequest[] = {{"l_reservation_no", "0"}};

// CSpZXClickJourSet.
inline constexpr Field kZXClickJourRequest[] = {
    {"l_index_no", "0"}, {"l_send_date", ""}, {"l_service_no", "0"}, {"vc_zx_title", ""}};

// CSpZXViewJourSet.
inline constexpr Field kZXViewJourRequest[] = {
    {"l_depart_no", "10000"}, {"vc_user_no", ""}, {"l_service_no", "0"}, {"l_action_in", "1"}};

// CSpApplyCheckQuery; the default index is 0 written as a decimal.
inline constexpr const char* kApplyCheckAnswer[] = {"vc_answer", "vc_applicate_rank"};
// The six decimals match what BuildRequest prints for a floating value, where 2.5 becomes
// 2.500000. A default of "0" would make the default request differ from one built with index 0.
inline constexpr Field kApplyCheckRequest[] = {
    {"l_depart_no", "10000"}, {"vc_user_no", ""}, {"en_index", "0.000000"}};

} // namespace account_fields

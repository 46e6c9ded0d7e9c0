#pragma once
// The columns that the queries of the information-column dialog read from the account service's
// reply tables. A reader asks for a value by its position in these lists, whatever order the
// server sent the columns in; every listed column must be in a reply for it to be accepted. The
// prefix tells the value's kind: "l_" integer, "vc_" text, "c_" one character, "en_" decimal.
#include <cstddef>

// The column list (function 20054).
inline constexpr const char* SpUserZXOpFields[] = {
    "l_service_no",    // number of the information column
    "vc_service_site", // place code in the column tree: a child's is its parent's and one more
    "vc_service_name", // shown after "名称: "
    "vc_service_type",
    "vc_service_content", // shown after "说明: "
    "l_color",
    "l_crc_zx", // check value of the user's column list
    "l_title",  // 1 for a title
};
inline constexpr size_t kSpUserZXOpFieldCount = 8;
static_assert(sizeof SpUserZXOpFields / sizeof SpUserZXOpFields[0] == kSpUserZXOpFieldCount);

// The reservation list (function 20105).
inline constexpr const char* SpReservationListFields[] = {"l_reservation_no", "vc_reservation_name",
                                                          "vc_comments"};
inline constexpr size_t kSpReservationListFieldCount = 3;
static_assert(sizeof SpReservationListFields / sizeof SpReservationListFields[0] ==
              kSpReservationListFieldCount);

// The result row of a reservation (20100) or an advice (20098).
inline constexpr const char* SpResultFields[] = {"error_no", "error_info"};
inline constexpr size_t kSpResultFieldCount = 2;
static_assert(sizeof SpResultFields / sizeof SpResultFields[0] == kSpResultFieldCount);

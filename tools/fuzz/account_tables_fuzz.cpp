// An account-service answer record as a server sends it, read by a table that expects columns and
// one that walks the column tree of its rows.
#include "lmr/account/account_query_tables.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each table takes only a record of its own function number (20054, 20105).
    CSpUserZXOpQuery columns;
    if (columns.ParseReply(data, size) == 1) {
        CUIntArray rows;
        columns.FindRowsBySiteLength(2, rows);
        if (columns.GetRowCount() > 0)
            columns.FindChildRows(columns.GetCell(0, columns.AnswerColumnOf(1)), rows);
    }
    CSpReservationListQuery reservations;
    reservations.ParseReply(data, size);
    CStringArray cells;
    reservations.GetColumn(0, cells);
    reservations.GetRow(0, cells);
    return 0;
}

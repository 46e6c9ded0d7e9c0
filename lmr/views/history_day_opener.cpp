#include "lmr/views/history_day_opener.h"

HistoryDayOpener& HistoryDayOpenerSlot() {
    static HistoryDayOpener opener;
    return opener;
}

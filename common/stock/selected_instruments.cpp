#include "common/stock/selected_instruments.h"

std::vector<StockUserInfo*>& SelectedInstrumentList() {
    static std::vector<StockUserInfo*> list;
    return list;
}

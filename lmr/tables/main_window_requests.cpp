#include "lmr/tables/main_window_requests.h"

#include <cstring>

#include "common/config/file_name_check.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/carrier_values.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/stock_lookup.h"
#include "lmr/tables/main_window_relay.h"

LRESULT OpenStockByCode(HWND activeFrame, HWND mainWindow, WPARAM wParam) {
    const std::string code = InstrumentCodeOfWParam(wParam);
    const StockUserInfo* stock = FindStockByCode(code.c_str(), 0, SearchByCode, FALSE);
    if (!stock)
        return 0;
    PageOpenParam request;
    request.Reset();
    request.SetKey(&stock->code);
    RelayToActiveFrame(activeFrame, mainWindow, messages::CompileDragDataMessage(), drag_code::MakeCurrent,
                       reinterpret_cast<LPARAM>(&request));
    return 0;
}

bool& CtrlXBlocked() {
    static bool blocked = false;
    return blocked;
}

std::optional<CString> RavoPageLayoutName(WPARAM wParam, LPARAM lParam) {
    if (wParam != 0 || lParam == 0)
        return std::nullopt;
    const char* field = reinterpret_cast<const char*>(lParam) + kLayoutNameOffset;
    const size_t length = strnlen(field, kLayoutNameMax + 1);
    if (length == 0 || length > kLayoutNameMax)
        return std::nullopt;
    CString name(field, static_cast<int>(length));
    if (!IsSafeFileName(name))
        return std::nullopt;
    return name;
}

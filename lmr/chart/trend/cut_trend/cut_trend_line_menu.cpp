// The trend pane's context-menu resource, and the menu of extra lines of the compare chart: the
// buy and sell levels of the shares and of the fund, and the IOPV line, each shown or taken away.
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT kLineMenuId = 10189;
constexpr int kLineMenuCompareChart = 52;
constexpr int kLineMenuContextBase = 24300;
constexpr DWORD kLineMenuNoMenuStyles =
    CCutStockTrend::TrendStyleDateCaption | CCutStockTrend::TrendStyleSmall;

using platform::MenuTableItem;

const platform::MenuTableRegistrar kLineMenuTable(
    kLineMenuId,
    {{"__GENERAL_MENU__",
      {{"股份买盘价走势",
        {{12, "买盘价一"}, {13, "买盘价二"}, {14, "买盘价三"}, {15, "买盘价四"}, {16, "买盘价五"}}},
       {"股份卖盘价走势",
        {{17, "卖盘价一"}, {18, "卖盘价二"}, {19, "卖盘价三"}, {20, "卖盘价四"}, {21, "卖盘价五"}}},
       {"ETF 买盘价走势",
        {{2, "买盘价一"}, {3, "买盘价二"}, {4, "买盘价三"}, {5, "买盘价四"}, {6, "买盘价五"}}},
       {"ETF 卖盘价走势",
        {{7, "卖盘价一"}, {8, "卖盘价二"}, {9, "卖盘价三"}, {10, "卖盘价四"}, {11, "卖盘价五"}}},
       {"IOPV", {{26, "IOPV曲线"}}}}}});

} // namespace

int CCutStockTrend::GetMenuId() {
    if (bottomChart != kLineMenuCompareChart)
        return HasStyle(kLineMenuNoMenuStyles) ? -1 : kLineMenuContextBase;
    CMenu menu;
    if (!menu.LoadMenu(kLineMenuId))
        return kMenuHandled;
    CMenu* popup = menu.GetSubMenu(0);
    HMENU shown = popup != nullptr ? popup->GetSafeHmenu() : menu.GetSafeHmenu();
    // The shown lines carry the check mark; the price and the average (ids 0 and 1) are not offered.
    WORD ids[LineRegistry::kLineCount] = {};
    const int count = lineMap.ListIds(ids, LineRegistry::kLineCount);
    for (int i = 0; i < count; ++i)
        ::CheckMenuItem(shown, ids[i], MF_BYCOMMAND | MF_CHECKED);
    HWND owner = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
    POINT at{};
    ::GetCursorPos(&at);
    const auto chosen = static_cast<UINT>(::TrackPopupMenu(
        shown, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
    if (chosen == 0)
        return kMenuHandled;
    if (chosen == kEscapeCommand) {
        CUOBaseMainFrame* frame = m_view != nullptr ? m_view->GetMainFrame() : nullptr;
        if (frame != nullptr && frame->GetFrameWindow() != nullptr)
            ::SendMessage(frame->GetFrameWindow(), WM_COMMAND, kEscapeCommand, 0);
        return kMenuHandled;
    }
    const auto id = static_cast<WORD>(chosen);
    if (!lineMap.Remove(id))
        lineMap.AddLines({static_cast<int>(id), LineRegistry::kEndOfIds});
    if (LineSeries* line = lineMap.Lookup(id); line != nullptr)
        line->Resize(pointCount);
    SendAsk();
    return kMenuHandled;
}

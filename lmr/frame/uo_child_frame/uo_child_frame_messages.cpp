// Small messages other windows send the page frame: the commands of the generated menus, the
// technical-analysis page at a period, the trend page, the arbitrage formula.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/child_frame_split.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_new_split.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_values.h"
#include "common/messages/registered_messages.h"
#include "platform/window/message_box.h"

#include <memory>

namespace {
constexpr int kMultiDayPeriodIndex = 9;

// The split stock-pool page, opened or brought back, starts afresh in its frame's menu mode; 1 when
// it did. Only the pool's own template is asked: no other frame stands in for it.
LRESULT OpenSplitStockPool() {
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    CUODocManager* manager = app != nullptr ? app->GetUODocManager() : nullptr;
    if (manager == nullptr || manager->FindTemplate(kStockPoolPageId) == nullptr)
        return 0;
    auto* frame = dynamic_cast<CChildFrameSplit*>(OpenPageFrame(kStockPoolPageId, 1));
    if (frame == nullptr)
        return 0;
    frame->SetMode(CChildFrameSplit::kMenuPoolMode);
    auto* view = dynamic_cast<CViewNewSplit*>(frame->GetCurrentPage());
    if (view == nullptr)
        return 0;
    view->ResetView();
    frame->ActivateFrame(-1);
    return 1;
}
} // namespace

LRESULT CUOChildFrame::OnAllMenuMessage(WPARAM command, LPARAM lParam) {
    const auto* record = reinterpret_cast<const AllMenuRecord*>(lParam);
    if (record == nullptr || record->text.IsEmpty())
        return 0;
    // The generated menus' stock pools stand where the page files do.
    if (command >= kFirstPageFileCommand && command <= kLastPageFileCommand)
        return OpenSplitStockPool();
    if (command < kNamedPageMenuCommands.first || command > kNamedPageMenuCommands.last)
        return 0;
    PageOpenParam page;
    page.Reset();
    page.SetName(record->text);
    SendMessage(messages::CompileDragDataMessage(), CUOChildFrame::kOpenNamedPageDrag,
                reinterpret_cast<LPARAM>(&page));
    return 1;
}

LRESULT CUOChildFrame::OnShowTechPeriod(WPARAM periodCommand, LPARAM) {
    CViewCutPage* own = GetCurrentPage();
    if (own == nullptr)
        return 1;
    StockUserInfo* stock = own->GetCurrentStock(0);
    CPageFrameBase* target = OpenPageFrame(-1, 1, stock, 0);
    if (target == nullptr || target->GetCurrentPage() == nullptr)
        return 1;
    target->GetCurrentPage()->ShowTechPage(stock, 1);
    CViewCutPage* page = target->GetCurrentPage();
    if (page == nullptr)
        return 1;
    const UINT parentMessage = messages::ParentMessage();
    const int kind = page->GetPageKind();
    // The multi-day period: on a chart page its main pane takes the period index directly.
    if (periodCommand == kMultiDayPeriodCommand && (kind == 4 || kind == 5))
        if (CUODrawObj* pane = page->GetMainPane())
            pane->OnCommand(parentMessage, kMultiDayPeriodIndex);
    // The marker in the low word tells the page the key comes from its frame.
    page->SendMessage(WM_KEYDOWN, VK_F8, PeriodKeyLParam(static_cast<UINT>(periodCommand), parentMessage));
    return 1;
}

LRESULT CUOChildFrame::OnShowTrend(WPARAM, LPARAM) {
    if (CViewCutPage* page = GetCurrentPage())
        page->SendMessage(WM_COMMAND, kTrendPageCommand, 0);
    return 0;
}

LRESULT CUOChildFrame::OnArbitrageFormula(WPARAM, LPARAM lParam) {
    // The text is the sender's allocation, now this frame's to release.
    std::unique_ptr<char[]> received(reinterpret_cast<char*>(lParam));
    if (!received)
        return 0;
    CExpression* formula = GetPublicData()->FindFormula("TLFX", 1);
    if (formula == nullptr) {
        received.reset();
        AfxMessageBox("套利分析公式错误！请重新安装客户端！", MB_OK);
        return 0;
    }
    CString pair(received.get());
    received.reset();
    GetApiCompile().OnMessage(messages::CompileDragDataMessage(), reinterpret_cast<WPARAM>(pair.GetString()),
                              reinterpret_cast<LPARAM>(formula));
    return 0;
}

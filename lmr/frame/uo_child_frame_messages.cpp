// Small messages other windows send the page frame: the commands of the generated menus, the
// technical-analysis page at a period, the trend page, the arbitrage formula; and the account request
// of the embedded web pages.
#include "lmr/chart/ask_records.h"
#include "lmr/chart/uo_draw_obj.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/child_frame_split.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page.h"
#include "lmr/views/view_new_split.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_values.h"
#include "common/messages/registered_messages.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Commands of the generated menus.
constexpr WPARAM kFirstNamedPageCommand = 41237;
constexpr WPARAM kLastNamedPageCommand = 41437;
constexpr WPARAM kFirstStockPoolCommand = 40625;
constexpr WPARAM kLastStockPoolCommand = 40645;
constexpr int kMultiDayPeriodIndex = 9;

// The account request: its head, then the caller's record with the account in front, then 8 zeros.
constexpr WORD kAccountRequestType = 0x010C;
constexpr DWORD kAccountRequestMarker = 0x1000119;
constexpr size_t kAccountHeadSize = 20;
constexpr size_t kAccountTailSize = 8;
constexpr size_t kAccountNameField = 64;

// Copies the text into the field of size bytes, always terminated, never beyond the field.
void CopyTextField(BYTE* field, size_t size, const char* text) {
    if (size == 0)
        return;
    const size_t length = std::min(strnlen(text, size), size - 1);
    std::memcpy(field, text, length);
    field[length] = 0;
}

// The split stock-pool page, opened or brought back, starts afresh in its frame's menu mode; 1 when
// it did. Only the pool's own template is asked: no other frame stands in for it.
LRESULT OpenSplitStockPool() {
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    CUODocManager* manager = app != nullptr ? app->GetUODocManager() : nullptr;
    if (manager == nullptr || manager->FindTemplate(CViewSuperStock::kPageId) == nullptr)
        return 0;
    auto* frame = dynamic_cast<CChildFrameSplit*>(OpenPageFrame(CViewSuperStock::kPageId, 1));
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
    if (command >= kFirstStockPoolCommand && command <= kLastStockPoolCommand)
        return OpenSplitStockPool();
    if (command < kFirstNamedPageCommand || command > kLastNamedPageCommand)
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
    GetApiCompile().OnMessage(messages::CompileDragDataMessage(), reinterpret_cast<WPARAM>(&pair),
                              reinterpret_cast<LPARAM>(formula));
    return 0;
}

std::vector<BYTE> BuildAccountRequest(BYTE* record, int length, WORD kind, const char* account,
                                      const char* password) {
    if (record == nullptr || length < 0)
        return {};
    const auto size = static_cast<size_t>(length);
    // The account and password go into their own fields of the caller's record, never beyond it.
    CopyTextField(record, std::min(size, kAccountNameField), account);
    if (size > kAccountNameField)
        CopyTextField(record + kAccountNameField, size - kAccountNameField, password);
    std::vector<BYTE> request(kAccountHeadSize + size + kAccountTailSize, 0);
    const WORD serial = NextAskSerial(1);
    const WORD count = static_cast<WORD>(size / 8);
    std::memcpy(request.data(), &kAccountRequestType, sizeof kAccountRequestType);
    std::memcpy(request.data() + 2, &serial, sizeof serial);
    std::memcpy(request.data() + 4, &kAccountRequestMarker, sizeof kAccountRequestMarker);
    std::memcpy(request.data() + 16, &count, sizeof count);
    std::memcpy(request.data() + 18, &kind, sizeof kind);
    std::memcpy(request.data() + kAccountHeadSize, record, size);
    return request;
}

int SendAccountRequest(BYTE* record, int length, WORD kind) {
    CCommConnection* main = GetCommDataManager().GetConnection(1);
    if (main == nullptr)
        return 0;
    const ServerRecord& login = main->Record();
    const CString account(std::string(login.szUser, strnlen(login.szUser, sizeof login.szUser)).c_str());
    const CString password(
        std::string(login.szPassword, strnlen(login.szPassword, sizeof login.szPassword)).c_str());
    const std::vector<BYTE> request = BuildAccountRequest(record, length, kind, account, password);
    if (request.empty())
        return 0;
    return main->SendData(request.data(), static_cast<int>(request.size()));
}

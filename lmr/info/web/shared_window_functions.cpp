#include "lmr/info/web/shared_window_functions.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_base_view.h"

#include "common/config/code_text_item.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/win_time.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/win_app.h"

#include <cstring>

namespace {

WORD ClassOf(const CodeInfo& code) {
    return static_cast<WORD>(code.market & kMarketClassMask);
}

} // namespace

CUOBaseView* FindBaseViewOfWindow(CWnd* parent, CWnd* window) {
    if (parent != nullptr)
        return dynamic_cast<CUOBaseView*>(parent->GetWindow(GW_CHILD));
    for (CWnd* below = window; below != nullptr;) {
        CWnd* above = below->GetParent();
        if (above == nullptr)
            return nullptr;
        if (dynamic_cast<CFrameWnd*>(above) != nullptr)
            return dynamic_cast<CUOBaseView*>(below);
        below = above;
    }
    return nullptr;
}

int GetActiveCodeMarket(int pageId, int) {
    if (pageId != kAnyPageId)
        return pageId;
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (frame == nullptr)
        return 0;
    const StockUserInfo* stock = frame->GetCurrentPage() != nullptr ? frame->GetCurrentStock() : nullptr;
    return stock != nullptr ? ClassOf(stock->code) : kNoCodeMarketClass;
}

BOOL IsSameMarketClass(CUOView* view, int pageId, const StockLinkParam* link) {
    if (pageId != kSameClassPageId || view == nullptr || link == nullptr)
        return TRUE;
    const StockUserInfo* stock = view->GetCurrentStock(0);
    return stock != nullptr && ClassOf(stock->code) == ClassOf(link->code);
}

BOOL IsBeforeMarketMinute() {
    const CUOBourseInfo* bourse = FindBourseInfo(kPreMarketDescriptor);
    if (bourse == nullptr)
        return FALSE;
    SHORT minute = 0;
    std::memcpy(&minute,
                reinterpret_cast<const BYTE*>(static_cast<const BourseInfoHeader*>(bourse)) +
                    kPreMarketMinuteOffset,
                sizeof minute);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return now.wHour * 60 + now.wMinute < minute ? TRUE : FALSE;
}

BOOL IsMainFrameForeground() {
    const HWND front = ::GetForegroundWindow();
    CWnd* main = AfxGetMainWnd();
    return front == nullptr || (main != nullptr && front == main->m_hWnd) ? TRUE : FALSE;
}

void PlaceWindowOnMainFrame(CWnd* window, int where) {
    CWnd* main = AfxGetMainWnd();
    if (window == nullptr || window->m_hWnd == nullptr || main == nullptr || main->m_hWnd == nullptr)
        return;
    CRect frame;
    main->GetWindowRect(&frame);
    CRect own;
    window->GetWindowRect(&own);
    CPoint corner = frame.TopLeft();
    if (where == 1)
        corner = CPoint(frame.left + (frame.Width() - own.Width()) / 2,
                        frame.top + (frame.Height() - own.Height()) / 2);
    else if (where == 2)
        corner = frame.BottomRight();
    if (CWnd* parent = window->GetParent(); parent != nullptr && (window->GetStyle() & WS_CHILD) != 0)
        parent->ScreenToClient(&corner);
    window->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL ShowErrorPrompt(LPCSTR text) {
    CPageFrameBase* frame = GetActiveChildFrame();
    const CString shown = text != nullptr ? text : "";
    if (frame == nullptr || frame->m_hWnd == nullptr) {
        AfxMessageBox(shown, MB_OK);
        return FALSE;
    }
    CodeTextItem prompt;
    prompt.strText = "错误提示...\r\n\r\n" + shown;
    frame->SendMessage(messages::DownloadDataMessage(), kErrorPromptCode, reinterpret_cast<LPARAM>(&prompt));
    return TRUE;
}

int RequestQuotesForWindowCodes(std::vector<std::vector<BYTE>>* requests, std::vector<int>* sizes) {
    const AlarmCodeList codes = ListKnownAlarmCodes();
    if (codes.empty() || requests == nullptr || sizes == nullptr)
        return 0;
    AskPacket request = BuildSubscriptionAsk(kAlarmQuotesAsk, 0, kAlarmQuotesChannel, codes);
    if (request.empty())
        return 0;
    sizes->push_back(static_cast<int>(request.size()));
    requests->push_back(std::move(request));
    return 0;
}

int NoOpHook(int, int) {
    return 1;
}

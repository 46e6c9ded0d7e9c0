#include "lmr/frame/page_routes.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/window_style_config.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/stock_lookup.h"
#include "platform/window/win_app.h"

namespace {
// A link item's code for a page file of the user's page folder.
constexpr int kTabLinkPageFile = 0;
// The browser command codes of a link item ("url" 1 to "urlclose" 6).
constexpr int kFirstBrowserCode = 1;
constexpr int kLastBrowserCode = 6;
constexpr int kUrlCode = 1;

// The record of a link as a drag handler opens it: the page frame's in the information page.
void SendLink(CWnd* receiver, int code, const CString& target) {
    if (receiver == nullptr)
        return;
    PageOpenParam record;
    record.Reset();
    record.pageId = code;
    record.SetName(target);
    messages::SendDragRecord(receiver->m_hWnd, CUOChildFrame::kDragInfoItem, record);
}
} // namespace

StockUserInfo* DefaultStartStock() {
    WindowStyleInfo style;
    if (GetWindowStyleConfig().LoadCurrentStyle(style) != 0 && style.defaultCode.code[0] != '\0')
        if (StockUserInfo* stock = GetStockUserInfo(&style.defaultCode, FALSE))
            return stock;
    for (const char* code : {"000001", "0001", "1A0001"})
        if (StockUserInfo* stock = FindStockByCode(code, 0, SearchByCode, FALSE))
            return stock;
    return nullptr;
}

void ShowDefaultQuotePage(CUOChildFrame* frame) {
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr || !IsWindowOfClassNamed(page, "CViewQuote") || page->GetCurrentCut() != nullptr)
        return;
    StockUserInfo* stock = DefaultStartStock();
    if (stock == nullptr)
        return;
    page->OpenTechAnalysisFor(stock);
    page->BuildTabBar();
    page->SetPageRect(RECT{}, -1);
    frame->RequestPageData();
}

void InstallPageRoutes(ServiceSet& services) {
    // A switch for an instrument and a command (page id 0) shows it in the default page frame.
    services.Fill(PageFrameOpener, [](int pageId, int create, const StockUserInfo*, UINT) -> CPageFrameBase* {
        return OpenPageFrame(pageId == 0 ? -1 : pageId, create);
    });
    // Link items open page files and their addresses in the web page; a side button's address
    // shows in the information page.
    services.Fill(TabLinkOpener, [](int code, const CString& target) {
        if (code == kTabLinkPageFile && AfxGetApp() != nullptr)
            AfxGetApp()->OpenDocumentFile(target);
        else if (code >= kFirstBrowserCode && code <= kLastBrowserCode)
            SendLink(GetActiveChildFrame(), code, target);
        else if (code == kTabLinkInfoPage)
            // A side button's address shows in the browser page's frame.
            if (CUOChildFrame* info = OpenPageFrame(static_cast<int>(kBrowserPageId), 1))
                SendLink(info->GetCurrentPage(), kUrlCode, target);
    });
}

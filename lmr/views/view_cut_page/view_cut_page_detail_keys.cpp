// The keys that open another page for the page's instrument: F1 the tick details and F2 the price
// table in the detail page, the leading-index keys the Shanghai and Shenzhen leading-indicator pages,
// and the index-page commands that show an index page in this page or in the default page frame.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "common/stock/index_ids.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/splitter_wnd.h"

namespace {
constexpr int kDetailKeyUsedUp = 1024;
constexpr LONG kKeylessRecordType = 1;
// The page frame's request sub-code that hears which detail the user asked for.
constexpr UINT kDetailFrameNotice = 125;
// Views of these types show no instrument of their own to detail.
constexpr int kNoDetailViewTypes[] = {24, 25, 26};

} // namespace

BOOL CViewCutPage::IsEmbedded() {
    if (IsSpecialMode())
        return TRUE;
    CWnd* parent = GetParent();
    if (dynamic_cast<CUOSplitViewBase*>(this) != nullptr ||
        dynamic_cast<CUOSplitViewBase*>(parent) != nullptr)
        return TRUE;
    return dynamic_cast<CSplitterWnd*>(parent) != nullptr &&
           dynamic_cast<CUOSplitViewBase*>(parent->GetParent()) != nullptr;
}

CViewCutPage* CViewCutPage::OpenRecordInPage(const StockLinkParam* record, int pageId, int refresh) {
    CViewCutPage* target = nullptr;
    // An embedded report page shows the report itself.
    if (pageId == kReportPageId && IsEmbedded() && dynamic_cast<CViewReport*>(this) != nullptr)
        target = this;
    else if (CPageFrameBase* frame = OpenPageFrame(pageId, 1, nullptr, 0))
        target = frame->GetCurrentPage();
    if (target == nullptr)
        return nullptr;
    target->GotoStock(record, 1, 1, nullptr, 0);
    target->SetPageRect(RECT{}, -1);
    if (refresh != 0)
        target->SendRequests();
    return target;
}

int CViewCutPage::OpenDetailByKey(CUOView* page, UINT key) {
    if (page != nullptr)
        for (int type : kNoDetailViewTypes)
            if (page->IsViewType(type))
                return kDetailKeyUsedUp;
    if (CPageFrameBase* active = GetActiveChildFrame()) {
        CString notice;
        notice.Format(key == VK_F1 ? "51&%s" : "52&%s",
                      static_cast<LPCSTR>(CodeInfoToText(&GetPageRecord()->code)));
        const UINT message = messages::GetMainWindowMessage();
        active->SendMessage(message, message + kDetailFrameNotice,
                            reinterpret_cast<LPARAM>(static_cast<LPCSTR>(notice)));
    }
    CUOView* source = page;
    if (source == nullptr) {
        CPageFrameBase* frame = GetPageChildFrame();
        source = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        if (source == nullptr)
            return kDetailKeyUsedUp;
    }
    StockLinkParam record = *source->GetPageRecord();
    if (const StockUserInfo* stock = source->GetCurrentStock(0))
        record.code = stock->code;
    // A comprehensive page details what its main chart shows.
    if (auto* sourcePage = dynamic_cast<CViewCutPage*>(source);
        sourcePage != nullptr && sourcePage->m_pWatchView != nullptr &&
        sourcePage->m_pWatchView->m_pMainView != nullptr)
        record = *sourcePage->m_pWatchView->m_pMainView->GetPageRecord();
    if (!DetailTableSwitch || !DetailTableSwitch(&record, key))
        return kDetailKeyUsedUp;
    std::vector<StockUserInfo*> list;
    if (std::vector<StockUserInfo*>* own = source->GetStockList())
        list = *own;
    // Tick details and the price table are two tables of the one detail page.
    if (CViewCutPage* detail = OpenRecordInPage(&record, kDetailPageId, 1);
        detail != nullptr && !list.empty())
        detail->SetStockList(&record, &list, -1);
    if (CPageFrameBase* frame = GetPageChildFrame())
        frame->PauseVideoForFloatingStart();
    return kDetailKeyUsedUp;
}

int CViewCutPage::OpenLeadingIndex(UINT command, UINT forwardedKey) {
    if (IsSpecialMode()) {
        CPageFrameBase* frame = OpenPageFrame(-1, 1, nullptr, 0);
        if (frame == nullptr)
            return 0;
        if (CViewCutPage* other = frame->GetCurrentPage(); other != nullptr && other != this) {
            other->SendMessage(WM_KEYDOWN, forwardedKey, 0);
            return kDetailKeyUsedUp;
        }
    }
    if (GetPageRecord()->type == kKeylessRecordType)
        return 0;
    OnIndexPageCommand(command);
    return kDetailKeyUsedUp;
}

int CViewCutPage::OnKeyShanghaiLead(CUOView*) {
    return OpenLeadingIndex(kShanghaiLeadingCommand, VK_F3);
}

int CViewCutPage::OnKeyShenzhenLead(CUOView*) {
    return OpenLeadingIndex(kShenzhenLeadingCommand, VK_F4);
}

void CViewCutPage::OnIndexPageCommand(UINT id) {
    if (!kIndexPageCommands.Contains(id))
        return;
    // A page of its own frame leaves the index page to the default page frame when that is
    // another frame than the one the user works in.
    if (!IsEmbedded() || dynamic_cast<CViewReport*>(this) != nullptr) {
        CPageFrameBase* frame = OpenPageFrame(-1, 1, nullptr, 0);
        if (frame != nullptr && frame != GetActiveChildFrame() && frame != GetPageChildFrame()) {
            frame->SendMessage(WM_COMMAND, id, 0);
            return;
        }
    }
    StockLinkParam record = *GetPageRecord();
    record.type = static_cast<LONG>(id - kIndexPageCommands.first) + kFirstIndexPageType;
    if (const StockUserInfo* index = FindStockByNumber(record.type))
        record.code = index->code;
    GotoStock(&record, 1, 1, nullptr, 0);
    SetPageRect(RECT{}, -1);
    SendRequests();
}

// The tab manager in page files: after the page state its view state bits and its tab bar, whose
// block holds every page behind a tab that is not the current one.
#include "lmr/views/uo_tab_manager_view.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"

#include <cstdint>

void CUOTabManagerView::SerializePageState(CArchive& ar) {
    CViewCutPage::SerializePageState(ar);
    CZovCoolTab* bar = GetCoolTab();
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(state);
        ar << static_cast<BYTE>(bar != nullptr ? 1 : 0);
        if (bar != nullptr)
            bar->Serialize(ar);
        return;
    }
    int32_t bits = 0;
    ar >> bits;
    state = static_cast<DWORD>(bits);
    BYTE hasBar = 0;
    ar >> hasBar;
    if (hasBar == 0)
        return;
    if (bar == nullptr)
        AfxThrowArchiveException(CArchiveException::badIndex);
    bar->Serialize(ar);
    UpdateTabBar(kFollowTabCount);
}

void CUOTabManagerView::StoreTabPage(CArchive& ar, CViewCutPage* page) {
    StockLinkParam record = *page->GetPageRecord();
    if (StockUserInfo* stock = page->GetStock())
        record.code = stock->code;
    record.Serialize(ar);
    ar << CString(page->GetRuntimeClass()->m_lpszClassName);
    page->SerializePageState(ar);
    ar << static_cast<WORD>(page->GetUnitNumber());
}

void CUOTabManagerView::LoadTabPage(CArchive& ar, const CString& text) {
    StockLinkParam record{};
    record.Serialize(ar);
    BOOL reinitialised = FALSE;
    auto* page = dynamic_cast<CViewCutPage*>(LoadSubView(ar, 1, &reinitialised));
    // Blocks carry no lengths: a tab whose page cannot be made leaves the rest of its record
    // unreadable, so the load ends here.
    if (page == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    page->GotoStock(&record, 1, 1, nullptr, 0);
    page->SerializePageState(ar);
    WORD unit = 0;
    ar >> unit;
    page->SetUnitNumber(static_cast<SHORT>(unit));
    if (!text.IsEmpty())
        SetTabTitle(text, page);
}

// The comprehensive page: a chart page in a split unit that shows, side by side, the watch list, the
// chart with the news table under it, and the right quote panel.
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/window/create_context.h"
#include "platform/window/splitter_wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr UINT kSplitterId = 0xE900;
constexpr int kUserSettingsFolder = 50;
constexpr int kQuoteViewMargin = 505;

// The views of the comprehensive page, by the class names their subsystems register.
constexpr const char* kWatchViewClass = "CGridTableTreeDisplay";
constexpr const char* kQuoteViewClass = "CViewQuote";
constexpr const char* kNewsViewClass = "CViewStockNewTable";
constexpr const char* kRightViewClass = "CViewRight";
// The watch list shows the user's self-select groups.
constexpr char kWatchListSection[] = "自选";

// A column of the page shown unless its setting reads as 0 (a missing key shows it).
CString ColumnSettingsFile() {
    return GetUserPath(kUserSettingsFolder, 0) + "UserSeting.ini";
}

int ColumnWidth(LPCSTR key, int width) {
    return IsComprehensiveColumnShown(key) ? width : 0;
}

CSplitterWnd* MakeSplitter(CWnd* parent, int rows, int columns) {
    auto* splitter = new CSplitterWnd;
    if (splitter->CreateStatic(parent, rows, columns, WS_CHILD | WS_VISIBLE, kSplitterId))
        return splitter;
    if (::IsWindow(splitter->m_hWnd))
        splitter->DestroyWindow();
    delete splitter;
    return nullptr;
}
} // namespace

CViewCutPage* MakePageCell(CSplitterWnd* splitter, int row, int column, const char* className, SIZE size,
                           CDocument* document) {
    CRuntimeClass* viewClass = CRuntimeClass::FromName(className);
    if (viewClass == nullptr)
        return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = document;
    if (!splitter->CreateView(row, column, viewClass, size, &context))
        return nullptr;
    return dynamic_cast<CViewCutPage*>(splitter->GetPane(row, column));
}

void WriteComprehensiveColumn(LPCSTR key, BOOL shown) {
    WritePrivateProfileString("综合界面", key, shown ? "1" : "0", ColumnSettingsFile());
}

BOOL IsComprehensiveColumnShown(LPCSTR key) {
    return std::atoi(ReadIniText("综合界面", key, "1", ColumnSettingsFile())) != 0;
}

void CViewCutPage::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    const int viewType = GetViewType(nullptr);
    if (m_pSplitter != nullptr || !IsInSplitPage() || (viewType != 3 && viewType != 4) ||
        dynamic_cast<CUOSplitViewBase*>(GetParent()) == nullptr)
        return;
    CRect rect;
    GetDrawRect(&rect);
    const int right = rect.right;
    const int bottom = rect.bottom;
    if ((m_pSplitter = MakeSplitter(this, 1, 3)) == nullptr)
        return;
    CDocument* document = GetDocument();
    m_pWatchView =
        MakePageCell(m_pSplitter, 0, 0, kWatchViewClass, CSize(kWatchColumnWidth, bottom), document);
    // Built at once, so that the chart below starts with the watch list's instruments.
    if (m_pWatchView != nullptr)
        m_pWatchView->BuildWatchTree(kWatchListSection);
    m_pCenterView =
        MakePageCell(m_pSplitter, 0, 1, kQuoteViewClass, CSize(right - kQuoteViewMargin, bottom), document);
    if (m_pCenterView == nullptr)
        return;
    m_pCenterView->m_bHostsInnerSplitter = 1;
    if (m_pInnerSplitter == nullptr && (m_pInnerSplitter = MakeSplitter(m_pCenterView, 2, 1)) == nullptr)
        return;
    m_pMainView = MakePageCell(m_pInnerSplitter, 0, 0, kQuoteViewClass,
                               CSize(right - kQuoteViewMargin, bottom - kNewsRowHeight), document);
    m_pNewsView = MakePageCell(m_pInnerSplitter, 1, 0, kNewsViewClass,
                               CSize(right - kQuoteViewMargin, kNewsRowHeight), document);
    // The cells are made after the frame's initial update went round; the news cell builds its
    // window in its own.
    if (m_pNewsView != nullptr)
        m_pNewsView->OnInitialUpdate();
    if (m_pMainView != nullptr) {
        m_pMainView->SetPageRecord(GetPageRecord());
        m_pMainView->GotoStock(GetPageRecord(), 1, 1, nullptr, 0);
        std::vector<StockUserInfo*>* watched =
            m_pWatchView != nullptr ? m_pWatchView->GetStockList() : nullptr;
        if (watched != nullptr && !watched->empty()) {
            const std::vector<StockUserInfo*> copy = *watched;
            m_pMainView->SetStockList(m_pMainView->GetPageRecord(), &copy, -1);
            SetStockList(GetPageRecord(), &copy, -1);
        }
    }
    m_pRightView =
        MakePageCell(m_pSplitter, 0, 2, kRightViewClass, CSize(kRightColumnWidth, bottom), document);
    if (m_pMainView != nullptr) {
        m_pMainView->m_pSideView = m_pRightView;
        m_pMainView->m_pWatchView = m_pWatchView;
        m_pMainView->m_pNewsView = m_pNewsView;
    }
    if (m_pWatchView != nullptr)
        m_pWatchView->m_pDrivenView = m_pMainView;
    if (m_pRightView != nullptr) {
        m_pRightView->SetPageRecord(GetPageRecord());
        m_pRightView->OnInitialUpdate();
        AttachRightTabBar(m_pRightView);
    }
    if (viewType == 3) {
        const int left = ColumnWidth("左侧报价", kWatchColumnWidth);
        const int side = ColumnWidth("右小图", kRightColumnWidth);
        m_pSplitter->SetColumnInfo(0, left, 0);
        m_pSplitter->SetColumnInfo(1, rect.Width() - left - side, 0);
        m_pSplitter->SetColumnInfo(2, side, 0);
        m_pSplitter->RecalcLayout();
        m_pInnerSplitter->SetRowInfo(0, rect.Height() - kNewsRowHeight, 0);
        m_pInnerSplitter->SetRowInfo(1, kNewsRowHeight, 0);
        m_pInnerSplitter->RecalcLayout();
    }
    // The cells were made inside the page's own initial update, which a page set up outside the
    // frame's does not pass on: the watch list finishes its set-up once the columns stand.
    if (m_pWatchView != nullptr)
        m_pWatchView->OnInitialUpdate();
    GetDrawRect(&rect);
    m_pSplitter->RecalcLayout();
    m_pSplitter->MoveWindow(&rect, TRUE);
    SetPageRect(RECT{}, -1);
}

namespace {

// Sets one side column of the three and gives the main column what the sides leave.
void SetSideColumn(CSplitterWnd* splitter, int column, int width, const RECT& rect) {
    if (splitter == nullptr)
        return;
    int left = 0, right = 0, unused = 0;
    splitter->GetColumnInfo(0, left, unused);
    splitter->GetColumnInfo(2, right, unused);
    (column == 0 ? left : right) = width;
    splitter->SetColumnInfo(0, left, 0);
    splitter->SetColumnInfo(1, std::max(0, static_cast<int>(rect.right - rect.left) - left - right), 0);
    splitter->SetColumnInfo(2, right, 0);
    splitter->RecalcLayout();
}

} // namespace

void CViewCutPage::LayoutComprehensiveColumns(BOOL show) {
    CRect rect;
    GetDrawRect(&rect);
    SetSideColumn(m_pSplitter, 2, show ? kRightColumnWidth : 0, rect);
}

void CViewCutPage::ShowLeftColumn(BOOL show) {
    CRect rect;
    GetDrawRect(&rect);
    SetSideColumn(m_pSplitter, 0, show ? kWatchColumnWidth : 0, rect);
}

/*
 * Shows a splitter with two columns: the right one lays out the charts read from the board
 * settings, and the left one can be folded to width 0, which is remembered in the user's settings
 * file. Window creation loads charts and stocks, and the first OnInitialUpdate builds the splitter
 * and calls ApplyToCharts. That call moves the loaded charts into m_shownCharts and leaves
 * m_loadedCharts empty, so a load has to come before each apply, as in Reload. Requests of both
 * halves leave in one batch, while answers go to the right half alone.
 */
#include "lmr/grid/view_suspension_page.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/grid/board_settings.h"
#include "lmr/grid/view_multi.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/uo_splitter_wnd.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/profile.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CViewSuspensionPage, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewSuspensionPage, CViewCutPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
constexpr const char* kLeftViewClass = "CViewMutiInfo";
constexpr const char* kRightViewClass = "CViewMulti";
constexpr const char* kColumnSection = "悬浮看盘";
constexpr const char* kColumnKey = "左侧报价";
constexpr UINT kSplitterId = 0xE900;
constexpr int kBoardSplitterStyle = 7;
constexpr short kSplitterColourId = 21;
constexpr int kGridOption = 26187;
constexpr WORD kFallbackMarket = 0x8100;
constexpr const char* kFallbackCode = "USD";

CString ColumnFile() {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini";
}

// Rows times columns of the option "多图组合" ("2*2"); 0 when it names none.
size_t GridCells() {
    const ZovSettingProperty* option = GetPublicData()->FindSettingProperty(kGridOption);
    if (option == nullptr || option->m_value.IsEmpty())
        return 0;
    const int star = option->m_value.Find('*');
    if (star < 0)
        return 0;
    // "2*3" is cut into "2" and "3" and gives 6. A side without a number, as in "2*", reads as 0
    // and makes the result 0, which ApplyToCharts takes as no limit.
    const int rows = std::atoi(option->m_value.Left(star));
    const int columns = std::atoi(option->m_value.Mid(star + 1));
    return rows > 0 && columns > 0 ? static_cast<size_t>(rows * columns) : 0;
}
} // namespace

BOOL IsBoardLeftColumnShown() {
    // The default of 1 shows the column as long as nothing has been stored.
    return ReadIniIntDefault(kColumnSection, kColumnKey, 1, ColumnFile()) != 0;
}

int CViewSuspensionPage::OnCreate(LPCREATESTRUCT create) {
    if (CViewCutPage::OnCreate(create) == -1)
        return -1;
    // The settings are loaded while the window is being made, so that the stocks are there when
    // OnInitialUpdate applies them.
    LoadBoardSettings();
    return 0;
}

void CViewSuspensionPage::LoadBoardSettings() {
    const CString file = BoardSettingsFile();
    // An empty first entry means that no board is stored yet. The defaults are written to the file
    // and then read back, so both cases go through ReadBoardCharts.
    if (ReadIniText("悬浮盘", "1", "", file).IsEmpty())
        WriteDefaultBoardCharts(file);
    m_loadedCharts = ReadBoardCharts(file);
    m_stocks.clear();
    // One stock is added for each chart, in the same order, so equal positions in both lists
    // belong together. The lookup may give null, which ApplyToCharts tests for on the first.
    for (const auto& chart : m_loadedCharts)
        m_stocks.push_back(GetStockUserInfo(&chart->code, FALSE));
}

void CViewSuspensionPage::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    // A repeated initial update keeps the splitter and its views and only sets the column widths
    // again.
    if (HasSplitter()) {
        LayoutColumns();
        return;
    }
    // Without both views the board shows none.
    if (CRuntimeClass::FromName(kLeftViewClass) == nullptr ||
        CRuntimeClass::FromName(kRightViewClass) == nullptr)
        return;
    CRect rect;
    GetDrawRect(&rect);
    auto* splitter = new CUOSplitterWnd;
    if (!splitter->CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, kSplitterId)) {
        // A window that was made in spite of the failure is destroyed before its object is
        // deleted.
        if (::IsWindow(splitter->m_hWnd))
            splitter->DestroyWindow();
        delete splitter;
        return;
    }
    const ColorProperty* colour = GetPublicData()->GetColorProperty(kSplitterColourId);
    splitter->SetSplitStyle(kBoardSplitterStyle, colour != nullptr ? &colour->colour : nullptr,
                            RGB(255, 255, 255));
    // The member is set before ApplyToCharts runs, because LayoutColumns, called from there, works
    // on it.
    m_pSplitter = splitter;
    m_pSubPage1 =
        MakePageCell(splitter, 0, 0, kLeftViewClass, CSize(kLeftColumnWidth, rect.Height()), GetDocument());
    m_pSubPage2 = MakePageCell(splitter, 0, 1, kRightViewClass,
                               CSize(rect.Width() - kLeftColumnWidth, rect.Height()), GetDocument());
    splitter->RecalcLayout();
    ApplyToCharts();
}

void CViewSuspensionPage::LayoutColumns() {
    if (!HasSplitter())
        return;
    CRect rect;
    GetDrawRect(&rect);
    // A hidden column gets width 0 and the right one the whole rectangle; in both cases the two
    // widths add up to the rectangle's.
    const int left = IsBoardLeftColumnShown() ? kLeftColumnWidth : 0;
    m_pSplitter->SetColumnInfo(0, left, kColumnMinimum);
    m_pSplitter->SetColumnInfo(1, rect.Width() - left, kColumnMinimum);
    m_pSplitter->RecalcLayout();
}

void CViewSuspensionPage::SetPageRect(RECT rect, int flag) {
    if (!HasSplitter()) {
        CViewCutPage::SetPageRect(rect, flag);
        return;
    }
    // With a splitter the rectangle passed in is not used: the area comes from GetDrawRect and is
    // converted to device units, which MoveWindow expects.
    LayoutColumns();
    CRect area;
    GetDrawRect(&area);
    LogicalToDeviceRect(&area);
    m_pSplitter->MoveWindow(&area, TRUE);
    m_pSplitter->RecalcLayout();
    for (CViewCutPage* half : {m_pSubPage1, m_pSubPage2})
        if (half != nullptr)
            half->SetPageRect(RECT{}, flag);
}

void CViewSuspensionPage::ApplyToCharts() {
    if (m_pSubPage2 == nullptr)
        return;
    StockUserInfo* first = !m_stocks.empty() ? m_stocks.front() : nullptr;
    // The layout's record needs a code even when the board has no first stock, so a fixed one
    // stands in. If that is not found either, the record keeps its zeroed code.
    if (first == nullptr) {
        CodeInfo fallback{};
        fallback.market = kFallbackMarket;
        std::memcpy(fallback.code, kFallbackCode, std::strlen(kFallbackCode));
        first = GetStockUserInfo(&fallback, FALSE);
    }
    StockLinkParam record{};
    if (first != nullptr)
        record.code = first->code;
    record.flags = kBoardRecordFlags;
    record.SetName(CPublicData::kSelfBlock);
    const size_t cells = GridCells();
    // The grid option limits the stocks: 4 cells and 6 stocks show the first 4, 4 cells and 2
    // stocks show both, and 0 cells show all of them. The charts are handed over uncut.
    m_shownStocks.assign(m_stocks.begin(),
                         m_stocks.begin() + static_cast<long>(cells != 0 ? std::min(cells, m_stocks.size())
                                                                         : m_stocks.size()));
    // The cells still point at the charts they were built with until the layout has rebuilt them.
    std::vector<std::unique_ptr<MutiObjectInfo>> previous = std::move(m_shownCharts);
    m_shownCharts = std::move(m_loadedCharts);
    m_pSubPage2->m_pOwnerPage = this;
    m_pSubPage2->BuildMultiChartLayout(CRuntimeClass::FromName(kRightViewClass), kMultiStockCommand, &record,
                                       &m_shownStocks, &m_shownCharts);
    LayoutColumns();
    if (auto* charts = dynamic_cast<CViewMulti*>(m_pSubPage2))
        charts->AddLeftViewButtons();
}

void CViewSuspensionPage::Reload() {
    LoadBoardSettings();
    ApplyToCharts();
}

// Compares the stored board with the one shown by code, order and number, and rebuilds only on a
// difference: stored A, B against shown B, A counts as stale. Other changes to a chart's settings
// do not. TRUE tells the caller that a rebuild took place.
BOOL CViewSuspensionPage::RebuildStaleBoard() {
    const std::vector<std::unique_ptr<MutiObjectInfo>> stored = ReadBoardCharts(BoardSettingsFile());
    const auto sameCode = [](const std::unique_ptr<MutiObjectInfo>& a,
                             const std::unique_ptr<MutiObjectInfo>& b) {
        return std::memcmp(&a->code, &b->code, sizeof(CodeInfo)) == 0;
    };
    if (std::equal(stored.begin(), stored.end(), m_shownCharts.begin(), m_shownCharts.end(), sameCode))
        return FALSE;
    Reload();
    Invalidate(FALSE);
    return TRUE;
}

void CViewSuspensionPage::ShowLeftColumn(BOOL show) {
    if (!HasSplitter())
        return;
    CRect rect;
    GetDrawRect(&rect);
    // The widths are set from the argument and not through LayoutColumns, which would read the old
    // choice, still in the file at this point.
    const int left = show ? kLeftColumnWidth : 0;
    m_pSplitter->SetColumnInfo(0, left, kColumnMinimum);
    m_pSplitter->SetColumnInfo(1, rect.Width() - left, kColumnMinimum);
    m_pSplitter->RecalcLayout();
    BOOL shown = TRUE;
    if (m_pSubPage1 != nullptr) {
        CRect leftRect;
        m_pSubPage1->GetDrawRect(&leftRect);
        // What gets stored is the outcome and not the request: the column counts as shown when its
        // view really has an area after the layout.
        shown = !leftRect.IsRectEmpty();
    }
    WritePrivateProfileString(kColumnSection, kColumnKey, shown ? "1" : "0", ColumnFile());
}

int CViewSuspensionPage::OnAcceptData(WPARAM wParam, void* record) {
    if (m_pSubPage2 != nullptr)
        m_pSubPage2->OnAcceptData(wParam, record);
    return 0;
}

// Both halves add their packets under one serial, and nothing is sent when neither had any. The
// left half is asked only while its kUserDefinedShown state is set.
void CViewSuspensionPage::SendRequests() {
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    if (m_pSubPage1 != nullptr && m_pSubPage1->TestState(kUserDefinedShown))
        AppendPageAsk(m_pSubPage1, serial, &packets, &lengths, false, &stocks);
    AppendPageAsk(m_pSubPage2, serial, &packets, &lengths, false, &stocks);
    if (!packets.empty())
        SendAskBatch(serial, packets, stocks, kBoardBatchFlags);
}

void FocusFirstChart(CViewSuspensionPage* board) {
    // The cast gives null for a missing board, a missing right half and a right half of another
    // class, so one test covers all three.
    if (auto* charts = dynamic_cast<CViewMulti*>(board != nullptr ? board->m_pSubPage2 : nullptr))
        charts->ActivateFirstCell();
}

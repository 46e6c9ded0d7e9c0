// The ranking table's title bar: the ranking's caption and, on a ranking page, the hot areas that
// choose the kind, the period of the fast rankings and the market; its clicks and context menu.
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/zov_menu.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/kind_commands.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/grid/ranking_page_host.h"
#include "lmr/grid/report_menus.h"
#include "lmr/grid/uo_grid/uo_grid_table_open.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/ranking_kinds.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/menu_table.h"

namespace {

// The two kinds that have a period: only these get minutes in the caption and a period button in
// the title bar.
constexpr WORD kTitleFastRise = 0x4;
constexpr WORD kTitleFastFall = 0x8;
constexpr short kTitleTextColour = 128;
constexpr short kTitleBackColour = 4;
constexpr short kTitleFrameColour = 79;
// Both the drawn size of the icon and the width of the area that opens the kind menu.
constexpr int kTitleIconSize = 16;
constexpr int kTitleIconFace = 2;
// Minutes. Each value also serves as its menu command, so 0 must not be added: it means that
// nothing was chosen.
constexpr int kPeriodChoices[] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
// TPM_RETURNCMD makes the menu hand its choice back to the caller, which the Choose methods depend
// on, instead of sending a command message.
constexpr UINT kTitleMenuFlags = TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY;

struct MarketSubmenu {
    const char* title;
    WORD marketClass;
};
constexpr MarketSubmenu kMarketSubmenus[] = {
    {"沪深股票", 0x1000}, {"国内期货", 0x4000}, {"国际市场", 0x5000}};

// Registered under the id that OnContextMenu loads; that method shows the first submenu, so the
// commands must stay inside one outer entry.
const platform::MenuTableRegistrar kRankingContextMenu(CZovGridTableSpe::kContextMenuId,
                                                       {{"多图弹出菜单",
                                                         {{kEscapeCommand, "返回\tEsc"},
                                                          {kTrendPageCommand, "分时走势"},
                                                          {kTechAnalysisCommand, "技术分析"},
                                                          {kCompanyInfoCommand, "个股资料\tF10"},
                                                          {kAddToBlockCommand, "加入到板块...\tCtrl+Z"}}}});

} // namespace

// Stretches a bitmap file into the given rectangle and returns 1, or 0 when there is no device
// context or a step fails. A negative face takes the file as a complete path; face 2 with
// "sortType.bmp" gives Face\2\images\sortType.bmp below the application path.
int DrawImageFile(CDC* dc, int x, int y, int width, int height, const CString& file, int face) {
    if (dc == nullptr)
        return 0;
    CString path = file;
    if (face >= 0) {
        CString folder;
        folder.Format("%sFace\\%i\\", static_cast<LPCSTR>(GetAppPath()), face);
        path.Format("%simages\\%s", static_cast<LPCSTR>(folder), static_cast<LPCSTR>(file));
    }
    CBitmap bitmap;
    if (!CUOTools::LoadBitmapFile(bitmap, path, nullptr))
        return 0;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return 0;
    CBitmap* old = memory.SelectObject(&bitmap);
    const BOOL drawn =
        dc->StretchBlt(x, y, width, height, &memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back before the locals are destroyed.
    memory.SelectObject(old);
    return drawn ? 1 : 0;
}

// Reads the panel without a check, so call it only when one is set, as DrawCustomHeader does. The
// period comes from the page record and not from the panel.
CString CZovGridTableSpe::TitleCaption() {
    CUOView* owner = GetOwnerPage();
    const StockLinkParam* record = owner != nullptr ? owner->GetPageRecord() : nullptr;
    CString caption = m_rankingPanel->caption;
    if (record != nullptr &&
        (m_rankingPanel->kindBit == kTitleFastRise || m_rankingPanel->kindBit == kTitleFastFall)) {
        // The cast to unsigned comes before the shift, so a set top bit does not fill the period
        // with sign bits.
        const int period = static_cast<int>(static_cast<DWORD>(record->flags) >> kPeriodShift);
        caption.Format(m_rankingPanel->kindBit == kTitleFastRise ? "%d分钟涨幅排名" : "%d分钟跌幅排名",
                       period != 0 ? period : kDefaultPeriod);
    }
    // On such a page the record's code names the block, whose name goes in front: "[ name ]
    // caption". If the lookup finds nothing, the caption stays as it is.
    if (record != nullptr && owner->IsBlockSortReportPage())
        if (const StockUserInfo* block = GetStockByCodeInfo(&record->code, FALSE))
            caption = "[ " + block->GetName() + " ] " + caption;
    return caption;
}

// Places the button by its right edge and returns its rectangle, both as the hot area and so that
// the next button can start at its left. With text 24 wide and right at 300, it runs from 274 to
// 300.
CRect CZovGridTableSpe::DrawTitleButton(CDC* dc, const CString& text, int right, const RECT& bar) {
    SIZE size{};
    GetTextExtentPoint32(*dc, text, text.GetLength(), &size);
    CRect button(right - size.cx - 2, bar.top, right, bar.top + size.cy);
    RECT textRect = button;
    DrawText(*dc, text, text.GetLength(), &textRect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CBrush frame(SettingsColour(kTitleFrameColour));
    dc->FrameRect(&button, &frame);
    return button;
}

int CZovGridTableSpe::DrawCustomHeader(CDC* dc, RECT* rect, CFont* font) {
    if (m_rankingPanel == nullptr || dc == nullptr || rect == nullptr)
        return 0;
    CFont* oldFont = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetTextColor(SettingsColour(kTitleTextColour));
    dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(rect, SettingsColour(kTitleBackColour));
    // Emptied on each paint and filled again only for what is drawn. An empty rectangle contains
    // no point, so a button that is not shown cannot be clicked.
    m_captionRect.SetRectEmpty();
    m_periodButton.SetRectEmpty();
    m_marketButton.SetRectEmpty();
    if (IsOnRankingPage()) {
        // Scrolling the rows pages the ranking: the page asks for the rows from the new top.
        const int top = GetTopleftNonFixedCell().row;
        // Grid rows count the heading and m_firstRow does not: a top row of 6 means a first row of
        // 5. Storing it before asking also keeps the next paint at the same position from asking
        // again.
        if (top != m_firstRow + 1) {
            m_firstRow = top - 1;
            if (auto* host = dynamic_cast<RankingPageHost*>(GetOwnerPage()))
                host->SendAsks();
        }
        const CString caption = TitleCaption();
        RECT measured = *rect;
        // DT_CALCRECT only measures; the right edge it finds is where the icon goes.
        DrawText(*dc, caption, caption.GetLength(), &measured,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
        RECT whole = *rect;
        DrawText(*dc, caption, caption.GetLength(), &whole,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        m_captionRect.SetRect(measured.right, rect->top, measured.right + kTitleIconSize, rect->bottom);
        DrawImageFile(dc, m_captionRect.left, m_captionRect.top, kTitleIconSize, kTitleIconSize,
                      "sortType.bmp", kTitleIconFace);
        // Buttons are laid out from the right. The market button stands left of the period button,
        // or at the edge when the kind has no period.
        int right = rect->right;
        if (m_rankingPanel->kindBit == kTitleFastRise || m_rankingPanel->kindBit == kTitleFastFall) {
            m_periodButton = DrawTitleButton(dc, "周期", right, *rect);
            right = m_periodButton.left;
        }
        if (GetOwnerPage()->IsSortReportPage())
            m_marketButton = DrawTitleButton(dc, "市场", right, *rect);
    } else {
        RECT whole = *rect;
        DrawText(*dc, m_rankingPanel->caption, m_rankingPanel->caption.GetLength(), &whole,
                 DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    return 1;
}

// Clicks.

void CZovGridTableSpe::OnLButtonDown(UINT flags, CPoint point) {
    // A click on a title area ends here, so the base class does not treat it as a click on a cell.
    if (OnTitleBarClick(point))
        return;
    CWnd* previous = nullptr;
    CWnd* frame = GetActiveGridFrame();
    // Read before the base class handles the click, since that may move the focus and the table
    // that had it would be lost.
    if (frame != nullptr)
        previous = CWnd::FromHandle(::GetFocus());
    CUOGridTable::OnLButtonDown(flags, point);
    // Takes the selection over from the window that had the focus; 0 stands for no arrow key.
    if (frame != nullptr && previous != nullptr)
        TakeFocusFrom(previous, 0);
}

// Tests the areas left by the last paint and opens the menu at the lower left corner of the one
// hit. The click counts as handled even if the menu is closed without a choice.
BOOL CZovGridTableSpe::OnTitleBarClick(CPoint point) {
    if (m_captionRect.PtInRect(point)) {
        ChooseKind(CPoint(m_captionRect.left, m_captionRect.bottom));
        return TRUE;
    }
    if (m_marketButton.PtInRect(point)) {
        ChooseMarket(CPoint(m_marketButton.left, m_marketButton.bottom));
        return TRUE;
    }
    if (m_periodButton.PtInRect(point)) {
        ChoosePeriod(CPoint(m_periodButton.left, m_periodButton.bottom));
        return TRUE;
    }
    return FALSE;
}

namespace {

// Tracks the pop-up at a client point of the grid over its page frame; the command chosen, 0 for none.
UINT TrackTitlePopup(CZovGridTableSpe* grid, CMenu* menu, CPoint at) {
    grid->ClientToScreen(&at);
    CWnd* frame = grid->GetChildFrame();
    return static_cast<UINT>(
        TrackGridPopupMenu(frame != nullptr ? frame : grid, menu, at.x, at.y, kTitleMenuFlags, 0));
}

} // namespace

// The choosers call this after changing the page record, so that the new asks go out with the new
// choice. A page that is no ranking host is left alone.
void CZovGridTableSpe::RefreshOwnerPage() {
    if (auto* host = dynamic_cast<RankingPageHost*>(GetOwnerPage())) {
        host->RefreshContent();
        host->SendAsks();
    }
}

void CZovGridTableSpe::ChooseKind(CPoint point) {
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    int count = 0;
    const RankingKind* kinds = GetRankingKinds(count);
    // Commands start at 1 because 0 means no choice; command 3 stands for kinds[2].
    for (int i = 0; i < count; ++i)
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(i + 1), kinds[i].name);
    const UINT chosen = TrackTitlePopup(this, &menu, point);
    if (chosen < 1 || chosen > static_cast<UINT>(count))
        return;
    SetRankingPanel(MakeRankingPanel(kinds[chosen - 1].mask));
    // The kind is kept twice, in the grid's panel and in the page record's flags, and both must
    // change together. The panel is made from the mask, the flags from the index in the table.
    if (CUOView* owner = GetOwnerPage())
        if (StockLinkParam* record = owner->GetPageRecord())
            record->flags = static_cast<LONG>(
                RankingWordWithKind(static_cast<DWORD>(record->flags), static_cast<int>(chosen) - 1));
    RefreshOwnerPage();
}

void CZovGridTableSpe::ChoosePeriod(CPoint point) {
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (int minutes : kPeriodChoices) {
        CString text;
        text.Format("%i分钟", minutes);
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(minutes), text);
    }
    const UINT chosen = TrackTitlePopup(this, &menu, point);
    if (chosen == 0 || !IsOnRankingPage())
        return;
    StockLinkParam* record = GetOwnerPage()->GetPageRecord();
    if (record == nullptr)
        return;
    // Keeps the kind bits and replaces the period above them, where TitleCaption reads it back.
    record->flags =
        static_cast<LONG>((static_cast<DWORD>(record->flags) & kKindBits) | (chosen << kPeriodShift));
    RefreshOwnerPage();
}

void CZovGridTableSpe::ChooseMarket(CPoint point) {
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (const MarketSubmenu& group : kMarketSubmenus) {
        CMenu submenu;
        if (!submenu.CreatePopupMenu())
            continue;
        BuildMarketMenu(&submenu, group.marketClass, CollectByClass);
        // Detach passes the handle to the parent menu, which destroys its submenus with itself.
        // Otherwise the local submenu would destroy it at the end of this pass.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.Detach()), group.title);
    }
    const UINT chosen = TrackTitlePopup(this, &menu, point);
    // The command is translated back to a market; closing the menu gives -1, which the next test
    // turns away.
    const int market = chosen != 0 ? GetKindOfCommandId(static_cast<int>(chosen)) : -1;
    if (market <= 0 || !IsOnRankingPage())
        return;
    // Only the market changes; the rest of the record's code stays.
    if (StockLinkParam* record = GetOwnerPage()->GetPageRecord())
        record->code.market = static_cast<WORD>(market);
    RefreshOwnerPage();
}

// Opens at the cursor, not at the point passed in. Without TPM_RETURNCMD the choice goes as a
// command to the frame, or to the grid if there is none.
void CZovGridTableSpe::OnContextMenu(CPoint /*screen*/) {
    CZovMenu menu;
    if (!menu.LoadMenu(kContextMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CWnd* frame = GetActiveGridFrame();
    TrackGridPopupMenu(frame != nullptr ? frame : this, popup, cursor.x, cursor.y, TPM_RIGHTBUTTON, 0);
}

// On a ranking page, or without a page, the base class decides; it is also the fallback when no
// page frame can be opened.
CWnd* CZovGridTableSpe::GetChildFrame() {
    if (IsOnRankingPage() || GetOwnerPage() == nullptr)
        return CUOGridTable::GetChildFrame();
    // On a multi-chart page the commands go to the page frame of the multi-chart page.
    CWnd* frame = ::OpenPageFrame(static_cast<int>(kMultiStockCommand), 0);
    return frame != nullptr ? frame : CUOGridTable::GetChildFrame();
}

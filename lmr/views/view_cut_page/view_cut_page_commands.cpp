// The page's dispatcher of the notices and commands its panes, their buttons and the bottom panel
// hand it (they never act on the frame themselves), and the page's Esc key.
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/futures_market_list.h"
#include "lmr/views/line_property_sheet.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/trading_bar_link.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "platform/base/profile.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kRightMarginOption = 26179;
// The two margins the button switches between. ToggledRightMargin and the reset command spell them
// as the texts "24" and "240", which have to change together with these numbers.
constexpr int kNarrowRightMargin = 24;
constexpr int kWideRightMargin = 240;
// Style bit of a trend pane that shows several days; OnIntervalStatistics refuses to run while it
// is set.
constexpr DWORD kMultiDayTrendStyle = 0x200000;
constexpr int kPolylineTool = 1;
constexpr int kHoverNone = 2;
// Esc recognises a futures trend page by this type together with the flags below; the report it
// opens instead takes the two values that follow.
constexpr LONG kFuturesTrendType = 80;
constexpr LONG kFuturesTrendFlags = 96;
constexpr LONG kReportType = 130;
constexpr LONG kMarketReportFlags = 0x8100;
constexpr int kLatestPriceFolder = 50;

// The tab bar's selector kinds whose lists a technical-analysis pane asks to refresh.
constexpr int kTabKindIndicators = 0x2000000;
// The kinds are compared with the tab item's whole id, not tested as bits, so an id that combines
// two of them matches neither.
constexpr int kTabKindTemplates = 0x4000000;
constexpr int kTabKindStrategies = 0x8000000;

CString LatestPriceSettingsFile() {
    // The file name is appended as it stands, so the path before it has to end in a separator.
    return GetUserPath(kLatestPriceFolder, 0) + "UserSeting.ini";
}

// "240" for a margin nearer to 24 than to 240, else "24".
const char* ToggledRightMargin(const CString& value) {
    // Text that holds no number reads as 0, which is nearer to 24, so the button then gives "240".
    // 131 is 107 from 24 and 109 from 240 and also gives "240"; 132 lies 108 from both, and the
    // tie goes to "24".
    const int margin = std::atoi(value);
    return std::abs(margin - kNarrowRightMargin) < std::abs(margin - kWideRightMargin) ? "240" : "24";
}

BOOL IsDrawingTool(int tool) {
    // Both ends of the line tool range belong to it; the polyline and the copy-line command are
    // tested apart from that range.
    return (tool >= static_cast<int>(kLineToolCommands.first) &&
            tool <= static_cast<int>(kLineToolCommands.last)) ||
           tool == kPolylineTool || tool == static_cast<int>(kCopyLineCommand);
}

} // namespace

LONG CViewCutPage::MinuteStampToDate(DWORD stamp) {
    // The division drops the four digits of hour and minute, and what is left counts its years
    // from 1990: 2403151030 becomes 240315, and adding 19900000 gives 20140315.
    LONG date = static_cast<LONG>(stamp / 10000) + 19900000;
    if (stamp < 1000000000)
        date -= 900000;
    return date;
}

CString CViewCutPage::GetStockToBlockIniPath() {
    return GetUserPath(kUserPathSettings, 0) + "StockToBlock.ini";
}

// The comprehensive page the button's page sits in: two levels up.
CViewCutPage* CViewCutPage::GetComprehensivePage() {
    // A missing parent or a window that is no page gives nullptr, because dynamic_cast passes null
    // on; callers must test the result.
    CWnd* parent = GetParent();
    CWnd* grand = parent != nullptr ? parent->GetParent() : nullptr;
    return dynamic_cast<CViewCutPage*>(grand);
}

// The answer is 0 with or without a frame, so a caller cannot learn from it whether the command
// was sent.
int CViewCutPage::SendToFrame(UINT command) {
    CPageFrameBase* frame = GetPageFrame();
    if (frame == nullptr)
        return 0;
    frame->SendMessage(WM_COMMAND, command, 0);
    return 0;
}

int CViewCutPage::OnBitmapButton(ObjectBitButtom* button) {
    if (button == nullptr)
        return 0;
    // Must come before the switch: for such a button the id is a command for the frame, while the
    // numbers below are meaningful just for buttons without the flag.
    if (button->flags & ObjectBitButtom::kSendsCommand)
        return SendToFrame(static_cast<UINT>(button->id));
    // May be null, so the cases that use it test it first.
    CPageFrameBase* active = GetActiveChildFrame();
    switch (button->id) {
    case 1:
        // Looks up the page assigned to the instrument in the INI file. Without an entry the name
        // is empty and nothing is opened.
        if (const StockUserInfo* stock = GetStock(); stock != nullptr && active != nullptr) {
            const CString page =
                ReadIniText("CodeToBlock", CodeInfoToText(&stock->code), "", GetStockToBlockIniPath());
            if (!page.IsEmpty()) {
                PageOpenParam open;
                open.Reset();
                open.SetName(page);
                // The parameter is a local, which works because SendMessage returns after the
                // frame has handled it; a posted message would arrive with a dangling pointer.
                active->SendMessage(messages::CompileDragDataMessage(), 4103,
                                    reinterpret_cast<LPARAM>(&open));
            }
        }
        return 0;
    case 3:
        return SendToFrame(kRightInfoCommand);
    case 6:
        // The button acts as the key would. A sent message goes straight to the window procedure
        // and does not pass PreTranslateMessage.
        SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        return 0;
    case 7:
        SendMessage(WM_KEYDOWN, VK_UP, 0);
        return 0;
    case 14:
        if (active != nullptr)
            active->SendMessage(WM_COMMAND, kTableModeOneCommand, 0);
        return 0;
    case 16:
    case 23:
        if (CViewCutPage* page = GetComprehensivePage()) {
            const char* key = button->id == 16 ? "右小图" : "左侧报价";
            // Flips the stored state of the column, and both the setting and the layout below take
            // this one value, so they cannot disagree.
            const BOOL shown = !IsComprehensiveColumnShown(key);
            WriteComprehensiveColumn(key, shown);
            if (button->id == 16)
                page->LayoutComprehensiveColumns(shown);
            else
                page->ShowLeftColumn(shown);
        }
        return 0;
    case 22:
        if (ZovSettingProperty* option = GetPublicData()->FindSettingProperty(kRightMarginOption);
            option != nullptr && GetViewType(GetPageRecord()) == 4) {
            // The property gets its new value and is saved before the panes are laid out again.
            // The option is left alone when it is missing or the page is of another view type.
            option->m_value = ToggledRightMargin(option->m_value);
            option->Save(8, option->m_value);
            RelayoutPanes();
            Invalidate(FALSE);
        }
        return 0;
    case 21:
        // The cast also covers a page without a current pane, since a null pointer stays null.
        if (auto* kline = dynamic_cast<CCutTechAnalysis*>(currentCut);
            kline != nullptr && GetViewType(GetPageRecord()) == 4) {
            kline->ToggleNewKLine();
            RedrawAll(0, nullptr);
        }
        return 0;
    case 26:
        // The cross cursor: while it is on, a click places the cursor instead of picking objects up.
        if (auto* kline = dynamic_cast<CCutTechAnalysis*>(currentCut)) {
            kline->EditProperties(1, 0);
            RedrawAll(0, nullptr);
        }
        return 0;
    case 25: {
        ShowLatestPriceLine = ShowLatestPriceLine ? FALSE : TRUE;
        // Twelve characters hold the longest int, "-2147483648", with its terminator.
        char value[12];
        std::snprintf(value, sizeof value, "%d", ShowLatestPriceLine ? 1 : 0);
        WritePrivateProfileString("最新价", "显示隐藏", value, LatestPriceSettingsFile());
        RedrawAll(0, nullptr);
        return 0;
    }
    case 24:
        // The trading bar's hook is optional, so it is tested before the call.
        if (const StockUserInfo* stock = GetStock(); stock != nullptr && GetTradingBarLink().sendTradeCode) {
            // The code field may be filled to its last character without a terminator; strnlen
            // stops at its size, and the string adds the terminator that the hook's c_str() needs.
            const std::string code(stock->code.code, strnlen(stock->code.code, sizeof stock->code.code));
            GetTradingBarLink().sendTradeCode(code.c_str());
        }
        return 0;
    case 27: {
        // "10": the instrument is not in the watch list yet.
        const BOOL add = button->text1 == "10";
        AddToWatchList(add);
        button->text1 = add ? "11" : "10";
        button->tip = add ? "删除自选" : "加入自选";
        return 0;
    }
    case 28:
        // "10": no alarm of the instrument yet, the price alarm sets one; else the alarms are shown.
        if (button->text1 != "10")
            OpenAlertSystem();
        else if (active != nullptr)
            active->SendMessage(WM_COMMAND, kPriceAlarmCommand, 0);
        return 0;
    default:
        return 0;
    }
}

// The runner makes the window and this method fetches it as the page's child with the same id. The
// result is null when no runner takes the command or no such child exists afterwards.
CWnd* CViewCutPage::MakeRightSmallWebPage() {
    CommandContext context;
    context.id = kRightSmallWebPageId;
    context.frame = GetPageFrame();
    context.page = this;
    if (RunCommandRunner(context) != CommandResult::Taken)
        return nullptr;
    return GetDlgItem(static_cast<int>(kRightSmallWebPageId));
}

void* CViewCutPage::OnBottomPanelWindow(PanelNotice* notice) {
    if (notice == nullptr)
        return nullptr;
    // Has to come before the window check: this kind asks for a window to be made and is the one
    // kind whose result can be non-null.
    if (notice->kind == 2)
        return MakeRightSmallWebPage();
    CWnd* window = notice->window;
    // The handle is checked as well as the pointer, as the window may have been destroyed while
    // the notice still names it.
    if (window == nullptr || !::IsWindow(window->m_hWnd))
        return nullptr;
    switch (notice->kind) {
    case 1:
        window->DestroyWindow();
        break;
    case 0:
    case 3:
        // Showing goes with enabling and hiding with disabling, so a hidden window takes no input.
        // A window already in the wanted state is not touched.
        if (!window->IsWindowVisible()) {
            window->ShowWindow(SW_SHOW);
            window->EnableWindow(TRUE);
        }
        break;
    case 4:
        if (window->IsWindowVisible()) {
            window->ShowWindow(SW_HIDE);
            window->EnableWindow(FALSE);
        }
        break;
    default:
        break;
    }
    return nullptr;
}

void* CViewCutPage::OnPanelNotice(int id, PanelNotice* notice) {
    // OnViewCommand hands the same notice to the same handler but drops the window; a caller that
    // needs the window made for kind 2 has to come this way.
    if (id == kBottomPanelWindowCommand)
        return OnBottomPanelWindow(notice);
    return CUOBaseView::OnPanelNotice(id, notice);
}

int CViewCutPage::OnIntervalStatistics(int command) {
    // The refusal concerns view type 3 with a pane that carries the multi-day style. It answers 1;
    // otherwise the runner is started and the answer is 0, whatever the runner reports.
    if (GetViewType(GetPageRecord()) == 3 && currentCut != nullptr &&
        currentCut->HasStyle(kMultiDayTrendStyle)) {
        AfxMessageBox("多日分时状态下不能进行阶段统计！", MB_OK);
        return 1;
    }
    CommandContext context;
    context.id = static_cast<UINT>(command);
    context.frame = GetPageFrame();
    context.page = this;
    RunCommandRunner(context);
    return 0;
}

namespace {
// A cell folded away by a zoomed unit keeps its window shown, at no size; a unit that is split shows
// its cells, not a page of its own.
bool IsSeen(CWnd* window) {
    CRect rect;
    window->GetWindowRect(&rect);
    // Both tests are needed: a window of no size can still be visible in the system's sense.
    return window->IsWindowVisible() && !rect.IsRectEmpty();
}
} // namespace

// Counts the units without a splitter whose own window and shown page can both be seen. Esc and
// the layout notices use the result to tell a layout of several pages from one filled by a single
// page.
int CViewCutPage::CountVisibleSplitPages() {
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr)
        return 0;
    int visible = 0;
    for (CUOBaseView* view : *active->GetViewList())
        if (auto* split = dynamic_cast<CUOSplitViewBase*>(view); split != nullptr && !split->HasSplitter())
            // A unit folded away by a zoom may leave its content at its old size.
            if (CViewCutPage* shown = split->GetShownView();
                shown != nullptr && IsSeen(split) && IsSeen(shown))
                ++visible;
    return visible;
}

int CViewCutPage::OnTabListNotice(void* record) {
    CZovCoolTab* bar = GetAnalysisBar();
    // The current tab decides which list is refilled; without a bar or a current item there is
    // nothing to refresh.
    const ZovTCItem* item = bar != nullptr ? bar->GetCurTCItem() : nullptr;
    if (item == nullptr)
        return 0;
    // The pane's instrument sits in the notice's fifth field.
    const StockUserInfo* stock = record != nullptr ? static_cast<TabListNotice*>(record)->stock : nullptr;
    if (item->id == kTabKindIndicators)
        FillKLineBottomList(bar, 1, stock);
    else if (item->id == kTabKindTemplates)
        FillTrendTemplateTabs(kTechTemplateSection, bar, 1, stock);
    else if (item->id == kTabKindStrategies)
        ShowStrategyTabs(bar, 1);
    return 0;
}

void CViewCutPage::OnSplitLayoutNotice(int code) {
    if (!IsInMultiViewFrame())
        return;
    // The same count is read in opposite ways: a click matters when several pages are seen, the
    // opening of a page when at most one is. Both then send the frame the same command, while a
    // finished layout of several pages just redraws the tab bar.
    const BOOL several = CountVisibleSplitPages() > 1;
    CPageFrameBase* active = GetActiveChildFrame();
    if ((code == kNoticePaneClick && several) || (code == kNoticePageOpened && !several)) {
        if (active != nullptr)
            active->SendMessage(WM_COMMAND, kTableModeOneCommand, 0);
    } else if (code == kNoticePaneLaidOut && several) {
        if (CViewTabBar* bar = GetTabBar(); bar != nullptr && ::IsWindow(bar->m_hWnd))
            bar->Invalidate(TRUE);
    }
}

void CViewCutPage::ShowAdvancedExRightsDialog(BYTE mode) {
    // Mode 1 chooses the instrument in a dialog of its own; otherwise the shared window shows the
    // page's instrument.
    CommandContext context;
    // OnViewCommand passes mode 0 for the finance data notice, so that notice runs
    // kAdvancedAdjustCommand; kFinanceDataCommand itself is run for mode 1.
    context.id = mode == 1 ? kFinanceDataCommand : kAdvancedAdjustCommand;
    context.frame = GetPageFrame();
    context.page = this;
    RunCommandRunner(context);
}

int CViewCutPage::ShowPaneTip(const TextPair* tip) {
    if (tip == nullptr || tip->text.IsEmpty())
        return 0;
    // The tip points at the pane's point, a few pixels wide, on the screen.
    CRect around(tip->first, tip->second, tip->first + 1, tip->second + 1);
    // A point at (50, 20) gives the rectangle (50, 20, 51, 21) and, widened by one on each side,
    // (49, 19, 52, 22).
    around.InflateRect(1, 1);
    // The order matters: logical units become client pixels first, and ClientToScreen then shifts
    // those pixels to the screen.
    LogicalToDeviceRect(&around);
    ClientToScreen(&around);
    constexpr int kTipToolId = 1000;
    GetPublicData()->SendToMainFrame(this, kTipToolId, tip->title, tip->text, around.left, around.top,
                                     around.right, around.bottom);
    return 1;
}

// The code decides what record points to, and the casts below are unchecked, so a sender must pass
// the type that belongs to its code. The meaning of the result also depends on the code; an
// unknown one gives 0.
int CViewCutPage::OnViewCommand(int code, void* record) {
    switch (code) {
    case kNoticeTabList:
        return OnTabListNotice(record);
    case kNoticePaneClick:
    case kNoticePageOpened:
    case kNoticePaneLaidOut:
        OnSplitLayoutNotice(code);
        return 0;
    case kNoticeBitmapButton:
        return OnBitmapButton(static_cast<ObjectBitButtom*>(record));
    case kBottomPanelWindowCommand:
        OnBottomPanelWindow(static_cast<PanelNotice*>(record));
        return 0;
    case static_cast<int>(kFinanceDataCommand):
        ShowAdvancedExRightsDialog(0);
        return 1;
    // The bar editor of the pane, a window of a higher folder.
    case static_cast<int>(kEditBarDataCommand): {
        CommandContext context;
        context.id = kEditBarDataCommand;
        context.frame = GetPageFrame();
        context.page = this;
        // Here the runner's answer is passed on, so the pane learns whether an editor took the
        // command.
        return RunCommandRunner(context) == CommandResult::Taken ? 1 : 0;
    }
    case kTradeWindowCommand:
        return 1;
    case kPaneTipCommand:
        return ShowPaneTip(static_cast<const TextPair*>(record));
    case kLineListCommand:
        // The figure's drawing-line command 4 asks the page for the list of its lines.
        RunLineListDialog(this, GetLineFigure());
        return 1;
    case kSelectTradeCodeCommand:
        if (GetTradingBarLink().selectCode)
            GetTradingBarLink().selectCode(static_cast<const char*>(record));
        return 0;
    case static_cast<int>(kStageStatisticsCommand):
    case static_cast<int>(kIntervalStatisticsCommand):
        return OnIntervalStatistics(code);
    // Stores the narrow margin without laying the panes out, unlike button 22, which does both.
    case kResetRightMarginCommand:
        if (ZovSettingProperty* option = GetPublicData()->FindSettingProperty(kRightMarginOption)) {
            option->m_value = "24";
            option->Save(8, option->m_value);
        }
        return 0;
    default:
        // The number comes from a function call at run time and cannot be a case label, so it is
        // compared here.
        if (static_cast<UINT>(code) == messages::OpenDetailReportMessage())
            return record != nullptr ? 1 : 0;
        return 0;
    }
}

// Tells OnEscape whether a tool was given up. TRUE uses up the key press, so leaving the page
// takes another one.
BOOL CViewCutPage::CancelDrawingTool() {
    if (currentCut == nullptr || !IsDrawingTool(GetCurrentTool()))
        return FALSE;
    SetCurrentTool(0);
    SetHoverState(kHoverNone);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // Released just when this page holds the mouse, so that a capture of another window is not
    // broken.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    return TRUE;
}

// Tries the nearest meaning of Esc first and stops at the first that applies: drop the tool, drop
// the cursor, restore columns or a zoomed unit, and only then leave the page. A result of 1 means
// the key was used up or deliberately ignored; 0 follows the move to another page or a missing
// main frame.
int CViewCutPage::OnEscape(int key) {
    if (CancelDrawingTool())
        return 1;
    // A cross cursor that is up goes first: the page goes back only when its pane had none.
    if (auto* pane = dynamic_cast<CCutBase*>(currentCut); pane != nullptr && pane->GetCursorMode() != 0) {
        pane->OnEscape();
        RedrawAll(0, nullptr);
        return 1;
    }
    // Among several shown pages of a layout Esc leaves everything as it is.
    if (IsInMultiViewFrame() && CountVisibleSplitPages() > 1)
        return 1;
    // Brings both side columns back and stores them as shown, so a column hidden by button 16 or
    // 23 returns, and the page stays open.
    if (m_pWatchView != nullptr || m_pDrivenView != nullptr) {
        WriteComprehensiveColumn("左侧报价", TRUE);
        WriteComprehensiveColumn("右小图", TRUE);
        LayoutComprehensiveColumns(TRUE);
        ShowLeftColumn(TRUE);
        return 1;
    }
    if (KeepsPageOnEscape())
        return 1;
    if (RestoreZoomedUnitOfPage())
        return 1;
    if (TestState(kStateInSplitPage | 0x1000000) && !IsMultiChart())
        return 1;
    // A page inside the news page goes nowhere: the news page holds it.
    if (CViewCutPage* holder = GetComprehensivePage(); holder != nullptr && holder->IsNewsParentPage())
        return 1;
    // The grid of a linked report gets the key first; a non-zero answer means it used it, and zero
    // lets the page go on to leave.
    if (IsLinkedWindowMode())
        if (CWnd* grid = GetLinkedTableWnd(); grid != nullptr && grid->SendMessage(WM_KEYDOWN, key, 0) != 0)
            return 1;
    auto* main = dynamic_cast<CMDIFrameWnd*>(GetMainFrameWnd());
    if (main == nullptr)
        return 0;
    const StockLinkParam* own = GetPageRecord();
    // A lone futures trend page has no other frame to step to, so it turns into the market report
    // instead.
    if (own != nullptr && own->type == kFuturesTrendType && own->flags == kFuturesTrendFlags &&
        IsOnlyPageFrame(main)) {
        // Works on a copy, so the page's own record is not changed while the report's is prepared.
        // Fields not set below carry over, and the market is taken from the shown instrument if
        // there is one.
        StockLinkParam record = *own;
        record.type = kReportType;
        record.flags = kMarketReportFlags;
        if (const StockUserInfo* stock = GetStock())
            record.code.market = stock->code.market;
        InitFuturesMarketList(&record);
        OpenRecordInPage(&record, static_cast<int>(kReportPageId), 1);
        return 0;
    }
    main->MDINext();
    // Asked for after MDINext, so this is the frame just stepped to. Its page is laid out and asks
    // for its data again, with kCodeRefresh, because it is returning and not changing its
    // instrument.
    if (CPageFrameBase* frame = dynamic_cast<CPageFrameBase*>(main->MDIGetActive()))
        if (CViewCutPage* page = frame->GetCurrentPage()) {
            page->RelayoutPanes();
            page->ChangeCode(kCodeRefresh, page->GetStock(), 1, 0);
        }
    return 0;
}

BOOL CViewCutPage::RestoreZoomedUnitOfPage() {
    // Goes on when the state bit is set, or when the page sits in a split page that is not in a
    // container page.
    if (!TestState(kStateInSplitPage) && (!IsInSplitPage() || IsInContainerPage()))
        return FALSE;
    // The nearest unit settles the matter, even if it has nothing to restore. The page two levels
    // up is asked for its unit just when this page has none.
    if (CUOSplitViewBase* unit = FindParentSplitView())
        return unit->RestoreZoomedUnit();
    CWnd* parent = GetParent();
    auto* parentPage = dynamic_cast<CViewCutPage*>(parent != nullptr ? parent->GetParent() : nullptr);
    CUOSplitViewBase* unit = parentPage != nullptr ? parentPage->FindParentSplitView() : nullptr;
    return unit != nullptr && unit->RestoreZoomedUnit();
}

BOOL CViewCutPage::IsOnlyPageFrame(CMDIFrameWnd* main) {
    CWnd* first = main->MDIGetActive();
    int frames = 0;
    // The parent of the active frame is the MDI client, whose direct children are walked here.
    // With no active frame the count stays 0 and the answer is TRUE.
    if (CWnd* client = first != nullptr ? first->GetParent() : nullptr)
        for (HWND child = ::GetWindow(client->m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            frames += dynamic_cast<CPageFrameBase*>(CWnd::FromHandle(child)) != nullptr ? 1 : 0;
    // Other child windows do not count: FromHandle gives a plain temporary CWnd for a handle
    // without an object of its own, and the cast then fails.
    return frames <= 1;
}

BOOL CViewCutPage::PreTranslateMessage(MSG* msg) {
    if ((msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_SPACE) {
        // The space goes to the page even when a child window has the focus. Returning TRUE keeps
        // the key from being translated, so the press caught here produces no WM_CHAR that would
        // act a second time.
        SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        return TRUE;
    }
    // The high bit of GetKeyState says that Ctrl is down. The key is swallowed even without a main
    // frame, so Ctrl+X does not reach the window that has the focus.
    if (msg->message == WM_KEYDOWN && msg->wParam == 'X' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        if (CWnd* main = GetMainFrameWnd())
            main->SendMessage(WM_COMMAND, kDrawingBarCommand, 0);
        return TRUE;
    }
    return CUOBaseView::PreTranslateMessage(msg);
}

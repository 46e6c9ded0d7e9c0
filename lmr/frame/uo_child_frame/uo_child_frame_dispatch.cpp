// The page frame's central switch of the menu commands 29794-30294, by lookup: one registry holds the
// frame's own families, which every page frame holds registered while it lives, and the runners that
// the program registers for the windows of higher folders; the current page takes every command
// nothing there carried out and the few that go on to it after their work. A command that nothing
// carries out answers NotMine; its menu item shows greyed, since the update pass asks the same lookup.
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/input_multi_period.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/multi_period_prompt.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "platform/window/input_api.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {
int g_menuInput = 0;
// The source of the WM_COMMAND being routed; commands that code hands the dispatcher come from code.
CommandSource g_commandSource;

// Commands that go on to the page once they were carried out.
constexpr UINT kForwardedAfterwards[] = {
    kDarkStyleCommand,      kLightStyleCommand,    kRestoreMainWindowCommand, kTrayExitCommand,
    kMiniWindowCommand,     kCloseSettingsCommand, kAvatarFlashingCommand,    kSelfBlocksCommand,
    kCategoryStocksCommand, kSystemBlocksCommand,  kTrendChartKeyCommand,     kBuySellForceCommand,
    kVolumeRatioCommand};
// The page commands a frame that shows a web page instead of a page hands to its web view.
constexpr UINT kWebViewCommands[] = {kTechAnalysisCommand, kTrendPageCommand, kTicksCommand};

template <size_t N> bool IsOneOf(UINT id, const UINT (&ids)[N]) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

CWnd* WebViewOf(CUOChildFrame* frame) {
    CView* view = frame->GetActiveView();
    return view != nullptr && IsWindowOfClassNamed(view, "CUOHtmlView") ? view : nullptr;
}

bool PageHasHandler(CViewCutPage* page, UINT id) {
    AFX_CMDHANDLERINFO info{};
    return page != nullptr && page->OnCmdMsg(id, CN_COMMAND, nullptr, &info);
}

// Hands the command on to the page; Taken when the page has a handler for it.
CommandResult ForwardToPage(HWND pageWindow, UINT id) {
    if (pageWindow == nullptr || !::IsWindow(pageWindow))
        return CommandResult::NotMine;
    auto* page = dynamic_cast<CViewCutPage*>(CWnd::FromHandlePermanent(pageWindow));
    const bool handled = PageHasHandler(page, id);
    ::SendMessage(pageWindow, WM_COMMAND, id, 0);
    return handled ? CommandResult::Taken : CommandResult::NotMine;
}

// The keys the chart commands stand for.
struct CommandKey {
    UINT id;
    WPARAM key;
    LPARAM lParam;
};
constexpr CommandKey kCommandKeys[] = {
    {kRemoveOverlayCommand, VK_DELETE, 0},
    {kRemoveStockOverlayCommand, VK_DELETE, 0},
    {kZoomInCommand, VK_UP, 0},
    {kZoomOutCommand, VK_DOWN, 0},
    {kMoveLeftCommand, VK_LEFT, 0},
    {kMoveRightCommand, VK_RIGHT, 0},
    {kPreviousScreenCommand, VK_PRIOR, 0},
    {kNextScreenCommand, VK_NEXT, 0},
    {kCompanyInfoCommand, VK_F10, 0x1000},
    {kWizardChoiceCommand, VK_F9, 0},
    {kPreviousInstrumentCommand, VK_PRIOR, 0},
    {kNextInstrumentCommand, VK_NEXT, 0},
};

CommandResult SendCommandKey(const CommandContext& context) {
    const auto entry = std::find_if(std::begin(kCommandKeys), std::end(kCommandKeys),
                                    [&](const CommandKey& key) { return key.id == context.id; });
    if (context.page != nullptr && entry != std::end(kCommandKeys))
        context.page->SendMessage(WM_KEYDOWN, entry->key, entry->lParam);
    return CommandResult::Taken;
}

} // namespace

CommandResult WithoutEffect(const CommandContext&) {
    return CommandResult::Taken;
}

namespace {

CommandResult StartPanning(const CommandContext& context) {
    if (context.page != nullptr)
        context.page->SendMessage(CViewCutPage::kPanModeMessage, CViewCutPage::kPanModeToggle, 0);
    return CommandResult::Taken;
}

CommandResult ReplayHistory(const CommandContext& context) {
    if (context.page != nullptr)
        SendMenuInput(context.page, WM_KEYDOWN, VK_SPACE, 0);
    return CommandResult::Taken;
}

// Esc of a main-menu page goes a level up. Any other page: 返回 is the page's own Esc handling, the
// tool bar's back shows the next page frame.
CommandResult GoBack(const CommandContext& context) {
    CViewCutPage* page = context.page;
    if (page == nullptr)
        return CommandResult::Taken;
    if (IsWindowOfClassNamed(page, "CViewMenuPage"))
        page->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    else if (context.id == kEscapeCommand)
        page->OnEscape(1);
    else if (CMDIFrameWnd* main = context.frame != nullptr ? context.frame->GetMDIFrame() : nullptr)
        main->MDINext();
    return CommandResult::Taken;
}

// The type switch of a report page is its Tab key.
CommandResult SwitchReportType(const CommandContext& context) {
    if (context.page != nullptr && IsWindowOfClassNamed(context.page, "CViewReport"))
        context.page->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    return CommandResult::Taken;
}

// "设置显示字段..." is the field-group command of the page's report grid; a page without one lets
// the command end here.
CommandResult EditGridFields(const CommandContext& context) {
    if (CWnd* grid = context.page != nullptr ? context.page->GetLinkedTableWnd() : nullptr)
        grid->SendMessage(WM_COMMAND, kTableSettingsCommand, 0);
    return CommandResult::Taken;
}

// The report tabs' "更多" menu: delete, add, move left, move right, done by the page's table host; a
// page without one lets the command end here.
CommandResult EditReportTabs(const CommandContext& context) {
    if (context.page != nullptr)
        if (auto* host = dynamic_cast<ReportTableHost*>(context.page->m_pTableWnd))
            host->EditReportTabs(static_cast<int>(context.id - kDeleteReportTabCommand) + 1);
    return CommandResult::Taken;
}

// The own-selection commands of the report pages' menus go to the report grid of the page.
CommandResult SendToReportGrid(const CommandContext& context) {
    if (auto* report = dynamic_cast<CViewReport*>(context.page))
        report->SendToContent(WM_COMMAND, context.id, 0);
    return CommandResult::Taken;
}

// The drawing alarm and the eraser are drawing tools of the page, under the tools' own ids.
CommandResult SendDrawingTool(const CommandContext& context) {
    if (context.page != nullptr && GetMainFrameObject() != nullptr)
        context.page->SendMessage(
            WM_COMMAND, context.id == kDrawingAlarmCommand ? kAlarmLineToolCommand : kEraserToolCommand, 0);
    return CommandResult::Taken;
}

// The period commands set the chart period of what the frame shows.
CommandResult SetChartPeriod(const CommandContext& context) {
    if (auto* frame = dynamic_cast<CUOChildFrame*>(context.frame);
        frame != nullptr && context.page != nullptr)
        frame->SetPeriodCommand(context.id);
    return CommandResult::Taken;
}

// The multi-day period first asks for its days, unless they came with the command.
CommandResult SetMultiDayPeriod(const CommandContext& context) {
    if (MultiPeriodPromptEnabled) {
        CInputMultiPeriod ask(context.frame);
        if (ask.DoModal() != IDOK)
            return CommandResult::Cancelled;
    }
    return SetChartPeriod(context);
}

CommandResult OpenMenuPage(const CommandContext&) {
    OpenPageFrame(static_cast<int>(kMenuPageCommand), 1);
    return CommandResult::Taken;
}

// The font-size steps go to the settings, which read the added size of the profile and answer 0:
// nothing changes on screen.
CommandResult AskFontAddSize(const CommandContext& context) {
    GetPublicData()->ReadFontAddSize(static_cast<int>(context.id), 0);
    return CommandResult::Taken;
}

constexpr FrameCommand kForwardingCommands[] = {
    {kMenuPageCommand, kMenuPageCommand, &OpenMenuPage},
    {kFontAddSizeCommands.first, kFontAddSizeCommands.last, &AskFontAddSize},
    {kLastFontAddSizeCommands.first, kLastFontAddSizeCommands.last, &AskFontAddSize},
    {kOneMinuteCommand, kMonthlyCommand, &SetChartPeriod},
    {kMultiDayPeriodCommand, kMultiDayPeriodCommand, &SetMultiDayPeriod},
    {kTenthPeriodCommand, kTenthPeriodCommand, &SetChartPeriod},
    {kTwoHoursCommand, kTenMinutesCommand, &SetChartPeriod},
    {kReportTypeCommand, kReportTypeCommand, &SwitchReportType},
    {kGridFieldsCommand, kGridFieldsCommand, &EditGridFields},
    {kRemoveOverlayCommand, kRemoveOverlayCommand, &SendCommandKey},
    {kRemoveStockOverlayCommand, kRemoveStockOverlayCommand, &SendCommandKey},
    {kZoomInCommand, kNextScreenCommand, &SendCommandKey},
    {kCompanyInfoCommand, kWizardChoiceCommand, &SendCommandKey},
    {kPreviousInstrumentCommand, kNextInstrumentCommand, &SendCommandKey},
    {kPanCommand, kPanCommand, &StartPanning},
    {kHistoryReplayCommand, kHistoryReplayCommand, &ReplayHistory},
    {kEscapeCommand, kEscapeCommand, &GoBack},
    {kBackCommand, kBackCommand, &GoBack},
    {kDrawingAlarmCommand, kDrawingAlarmCommand, &SendDrawingTool},
    {kEraserCommand, kEraserCommand, &SendDrawingTool},
    {kDeleteReportTabCommand, kReportTabRightCommand, &EditReportTabs},
    {kRemoveFromSelfSelectCommand, kRemoveFromSelfSelectCommand, &SendToReportGrid},
    {kExportListCommand, kExportListCommand, &SendToReportGrid},
    {kMoveToFrontCommand, kMoveToEndCommand, &SendToReportGrid},
};

} // namespace

std::shared_ptr<const CommandRunnerSet> HoldFrameCommands() {
    static std::weak_ptr<const CommandRunnerSet> held;
    if (std::shared_ptr<const CommandRunnerSet> families = held.lock())
        return families;
    auto families = std::make_shared<CommandRunnerSet>();
    for (const CommandRange& range : kCommandsWithoutEffect)
        families->Add(range.first, range.last, &WithoutEffect, RunnerOwner::Object);
    // The registry refuses an id that two families claim, so no family's order decides a command.
    for (std::span<const FrameCommand> family :
         {std::span<const FrameCommand>(kForwardingCommands), WindowCommands(), StyleCommands(),
          MultiChartCommands(), ChartCommands(), ProgramCommands(),
          PopupMenuCommands(), FormulaLibraryCommands(), AnalysisReportCommands(), ConnectionCommands(),
          UpdateCommands(), LinkTextCommands(), OperatorWebCommands()})
        for (const FrameCommand& command : family)
            families->Add(command.first, command.last, command.run, RunnerOwner::Object);
    held = families;
    return families;
}

int GetMenuInputFlag() {
    return g_menuInput;
}

void SendMenuInput(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam) {
    g_menuInput = 1;
    target->SendMessage(message, wParam, lParam);
    g_menuInput = 0;
}

BOOL CUOChildFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The frame may be gone when the command returns (the tray's exit): only the global is touched.
    const CommandSource outer = g_commandSource;
    g_commandSource = CommandSource::OfCommandMessage(wParam, lParam);
    const BOOL handled = CPageFrameBase::OnCommand(wParam, lParam);
    g_commandSource = outer;
    return handled;
}

void CUOChildFrame::OnMenuCommand(UINT id) {
    RunMenuCommand(id, g_commandSource);
}

CommandResult CUOChildFrame::RunMenuCommand(UINT id, CommandSource source) {
    CViewCutPage* page = GetCurrentPage();
    if (page == nullptr && IsOneOf(id, kWebViewCommands)) {
        CWnd* web = WebViewOf(this);
        if (web == nullptr)
            return CommandResult::NotMine;
        web->SendMessage(WM_COMMAND, id, 0);
        return CommandResult::Taken;
    }
    const CommandContext context{id, this, page, source};
    // What the command does may close the frame and its page (the tray's exit): from here on only the
    // page's handle is used.
    const HWND pageWindow = page != nullptr ? page->m_hWnd : nullptr;
    CommandResult result = RunCommandRunner(context);
    const bool goesOn = result == CommandResult::Taken && IsOneOf(id, kForwardedAfterwards);
    // The commands up to the operator's home page never reach the page: without a runner they end.
    if (result == CommandResult::NotMine && id > kOperatorHomeCommand)
        result = ForwardToPage(pageWindow, id);
    else if (goesOn)
        ForwardToPage(pageWindow, id);
    if (result == CommandResult::NotMine && source.kind != CommandSource::Kind::Code)
        ::MessageBeep(MB_ICONWARNING);
    return result;
}

BOOL CUOChildFrame::CanRunCommand(UINT id) {
    if (kPageSwitchCommands.Contains(id))
        return CanRunPageSwitchCommand(id);
    if (HasCommandRunner(id))
        return TRUE;
    CViewCutPage* page = GetCurrentPage();
    if (page == nullptr)
        return IsOneOf(id, kWebViewCommands) && WebViewOf(this) != nullptr;
    return id > kOperatorHomeCommand && PageHasHandler(page, id);
}

CViewCutPage* CUOChildFrame::OpenCodeInNewFrame(CViewCutPage* page) {
    CViewCutPage* source = page != nullptr ? page : GetCurrentPage();
    const StockUserInfo* stock = source != nullptr ? source->GetStock() : nullptr;
    CUOChildFrame* frame = ::OpenPageFrame(-1, 1);
    CViewCutPage* shown = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (shown != nullptr)
        shown->ShowTechPage(stock, 1);
    return shown;
}

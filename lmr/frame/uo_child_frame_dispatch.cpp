// The central switch of the menu commands 29794-30294: in a fixed order each command is carried out
// by the frame, handed to the current page as a command or a simulated key, or ends. The command
// families whose dialogs and windows are not part of the program yet end without effect until
// they are; the commands that a family also hands to the page are handed on already.
#include "lmr/frame/main_frame.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/views/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "platform/window/input_api.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <cstring>

namespace {
int g_menuInput = 0;

struct CommandSpan {
    UINT first;
    UINT last;
};

template <size_t N> bool InTable(UINT id, const CommandSpan (&spans)[N]) {
    for (const CommandSpan& span : spans)
        if (id >= span.first && id <= span.last)
            return true;
    return false;
}

// The commands tested before the main table, in their families' order.
constexpr CommandSpan kPreDispatchCommands[] = {
    {29816, 29816}, {29824, 29825}, {29882, 29882}, {30016, 30016}, {30020, 30022}, {30075, 30076},
    {30081, 30083}, {30096, 30096}, {30098, 30098}, {30085, 30088}, {30105, 30105}, {30232, 30242},
    {29795, 29825}, {30079, 30079}, {29887, 29889}, {29891, 29893}, {30131, 30231}, {29844, 29853},
    {29906, 29912}, {29948, 29950}, {29952, 29956}, {29858, 29858}, {29937, 29947}};

// Pre-dispatch commands whose work is followed by the rest of the routing.
constexpr CommandSpan kContinuingPreDispatchCommands[] = {{30075, 30076}, {30081, 30083}, {30096, 30096},
                                                          {30098, 30098}, {29887, 29889}, {29891, 29893}};

// The identifiers of the main table that the other families handle, family by family.
constexpr CommandSpan kColourStyleCommands[] = {{29883, 29883}, {29885, 29885}, {29993, 29993},
                                                {30000, 30000}, {30063, 30063}, {30114, 30114}};
constexpr CommandSpan kMainWindowCommands[] = {
    {29884, 29884}, {29934, 29934}, {29974, 29974}, {29996, 29996}};
constexpr CommandSpan kPeriodCommands[] = {{29856, 29857}, {29899, 29899}, {30062, 30062}};
constexpr CommandSpan kChartCommands[] = {{29801, 29801}, {29803, 29803}, {29859, 29860}, {29881, 29881},
                                          {29925, 29929}, {29982, 29987}, {30058, 30058}, {30065, 30065},
                                          {30070, 30070}, {30073, 30074}, {30078, 30078}, {30080, 30080}};
constexpr CommandSpan kFormulaCommands[] = {
    {29808, 29808}, {29810, 29810}, {29812, 29814}, {29862, 29862}, {29864, 29870}, {29872, 29874},
    {29876, 29876}, {29880, 29880}, {29886, 29886}, {29895, 29898}, {29900, 29901}, {29903, 29904},
    {29913, 29921}, {29935, 29936}, {30006, 30006}, {30054, 30054}, {30084, 30084}, {30093, 30093}};
constexpr CommandSpan kBlockCommands[] = {{29878, 29879}, {29890, 29890}, {29988, 29992}, {29997, 29999},
                                          {30023, 30023}, {30027, 30029}, {30031, 30032}, {30039, 30039},
                                          {30044, 30045}, {30049, 30049}, {30064, 30064}, {30066, 30066},
                                          {30072, 30072}, {30089, 30091}, {30103, 30104}};
constexpr CommandSpan kConnectionCommands[] = {
    {29809, 29809}, {29811, 29811}, {29818, 29818}, {29894, 29894}, {29905, 29905},
    {29930, 29930}, {29933, 29933}, {30001, 30005}, {30019, 30019}, {30025, 30026},
    {30034, 30035}, {30040, 30040}, {30046, 30046}, {30055, 30055}, {30057, 30057},
    {30059, 30060}, {30067, 30067}, {30071, 30071}, {30077, 30077}, {30117, 30117}};
constexpr CommandSpan kWebCommands[] = {{30092, 30092}, {30094, 30095}, {30097, 30097}, {30099, 30102},
                                        {30106, 30106}, {30108, 30113}, {30115, 30116}};

bool IsFamilyCommand(UINT id) {
    return InTable(id, kColourStyleCommands) || InTable(id, kMainWindowCommands) ||
           InTable(id, kPeriodCommands) || InTable(id, kChartCommands) || InTable(id, kFormulaCommands) ||
           InTable(id, kBlockCommands) || InTable(id, kConnectionCommands) || InTable(id, kWebCommands);
}

// Commands that end without any action.
constexpr CommandSpan kCommandsWithoutEffect[] = {
    {29795, 29795}, {29800, 29800}, {29805, 29805}, {29807, 29807}, {29817, 29817},
    {29819, 29819}, {30018, 30018}, {30052, 30052}, {30056, 30056}, {29875, 29875},
    {29877, 29877}, {29902, 29902}, {29931, 29932}};

// The keys the chart commands stand for.
struct CommandKey {
    UINT id;
    WPARAM key;
    LPARAM lParam;
};
constexpr CommandKey kCommandKeys[] = {
    {29882, VK_DELETE, 0},   {29863, VK_DELETE, 0}, {29975, VK_UP, 0},    {29976, VK_DOWN, 0},
    {29977, VK_LEFT, 0},     {29978, VK_RIGHT, 0},  {29979, VK_PRIOR, 0}, {29980, VK_NEXT, 0},
    {30014, VK_F10, 0x1000}, {30015, VK_F9, 0},     {30118, VK_PRIOR, 0}, {30119, VK_NEXT, 0},
};
constexpr UINT kPanCommand = 29981;
constexpr UINT kPanMessage = WM_USER + 101;
constexpr WPARAM kPanStyle = 0x8000;
constexpr UINT kHistoryReplayCommand = 30050;
constexpr UINT kDrawingAlarmCommand = 30079;
constexpr UINT kDrawingAlarmTool = 30157;
constexpr UINT kEraserCommand = 30105;
constexpr UINT kEraserTool = 30229;
constexpr UINT kWebPageFrameCommand = 30241;
// The report tabs' "更多" menu: delete, add, move left, move right.
constexpr UINT kFirstReportTabCommand = 30085;
constexpr UINT kLastReportTabCommand = 30088;
constexpr UINT kBackCommand = 30017;
constexpr UINT kEscapeCommand = 30009;
constexpr UINT kReportTypeCommand = 29806;
// The display fields of a page's table grid, which lands with the report pages.
constexpr UINT kGridFieldsCommand = 30033;

const CommandKey* FindCommandKey(UINT id) {
    for (const CommandKey& entry : kCommandKeys)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

void SendKeyToPage(CWnd* page, const CommandKey& entry) {
    page->SendMessage(WM_KEYDOWN, entry.key, entry.lParam);
}

// The commands tested before the main table that end there.
void RunPreDispatchCommand(UINT id, CViewCutPage* page) {
    if (id == kWebPageFrameCommand) {
        OpenPageFrame(static_cast<int>(kWebPageFrameCommand), 1);
        return;
    }
    if (page == nullptr)
        return;
    const bool mainFrameThere = GetMainFrameObject() != nullptr;
    if (id >= kFirstReportTabCommand && id <= kLastReportTabCommand) {
        // The page's table host edits its tabs; a page without one lets the command end here.
        if (auto* host = dynamic_cast<ReportTableHost*>(page->m_pTableWnd))
            host->EditReportTabs(static_cast<int>(id - kFirstReportTabCommand) + 1);
    } else if (id >= 30131 && id <= 30231)
        page->SendMessage(WM_COMMAND, id, 0);
    else if (id == kDrawingAlarmCommand && mainFrameThere)
        page->SendMessage(WM_COMMAND, kDrawingAlarmTool, 0);
    else if (id == kEraserCommand && mainFrameThere)
        page->SendMessage(WM_COMMAND, kEraserTool, 0);
    else if (id == kReportTypeCommand && IsWindowOfClassNamed(page, "CViewReport"))
        page->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    else if (const CommandKey* key = FindCommandKey(id))
        SendKeyToPage(page, *key);
}

// The own-selection commands of the report pages' menus and the HTML dialog's command go to the
// report grid of the page.
constexpr UINT kReportGridCommands[] = {29811, 30044, 30064, 30103, 30104};

bool IsReportGridCommand(UINT id) {
    return std::find(std::begin(kReportGridCommands), std::end(kReportGridCommands), id) !=
           std::end(kReportGridCommands);
}

// The main table: true when a handler took the command (also one that does nothing yet).
bool RunTableCommand(UINT id, CViewCutPage* page, CMDIFrameWnd* main) {
    if (IsReportGridCommand(id)) {
        if (auto* report = dynamic_cast<CViewReport*>(page))
            report->SendToContent(WM_COMMAND, id, 0);
        return true;
    }
    if (InTable(id, kCommandsWithoutEffect) || IsFamilyCommand(id) || id == kGridFieldsCommand)
        return true;
    if (id == kPanCommand) {
        if (page != nullptr)
            page->SendMessage(kPanMessage, kPanStyle, 0);
        return true;
    }
    if (id == kHistoryReplayCommand) {
        if (page != nullptr)
            SendMenuInput(page, WM_KEYDOWN, VK_SPACE, 0);
        return true;
    }
    if (id == kEscapeCommand || id == kBackCommand) {
        if (page != nullptr && IsWindowOfClassNamed(page, "CViewMenuPage"))
            page->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        else if (page != nullptr && id == kBackCommand && main != nullptr)
            main->MDINext();
        return true;
    }
    if (const CommandKey* key = FindCommandKey(id)) {
        if (page != nullptr)
            SendKeyToPage(page, *key);
        return true;
    }
    return false;
}
} // namespace

int GetMenuInputFlag() {
    return g_menuInput;
}

void SendMenuInput(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam) {
    g_menuInput = 1;
    target->SendMessage(message, wParam, lParam);
    g_menuInput = 0;
}

void CUOChildFrame::OnMenuCommand(UINT id) {
    CViewCutPage* page = GetCurrentPage();
    if (page == nullptr && (id == 30012 || id == 30013 || id == 30038)) {
        // A frame that shows a web page hands the page commands to its web view.
        if (CView* web = GetActiveView(); web != nullptr && IsWindowOfClassNamed(web, "CUOHtmlView"))
            web->SendMessage(WM_COMMAND, id, 0);
        return;
    }
    if (InTable(id, kPreDispatchCommands)) {
        if (!InTable(id, kContinuingPreDispatchCommands)) {
            if (RunWindowCommand(id) == 0)
                RunPreDispatchCommand(id, page);
            return;
        }
        // The tray menu's exit may close the frame and its page on the way.
        const HWND pageWindow = page != nullptr ? page->m_hWnd : nullptr;
        if (RunWindowCommand(id) < 0)
            return;
        if (pageWindow != nullptr && ::IsWindow(pageWindow))
            ::SendMessage(pageWindow, WM_COMMAND, id, 0);
        return;
    } else if (id >= 29808 && id <= 30119 &&
               (RunWindowCommand(id) != 0 || RunTableCommand(id, page, GetMDIFrame()))) {
        return;
    }
    if (page != nullptr)
        page->SendMessage(WM_COMMAND, id, 0);
}

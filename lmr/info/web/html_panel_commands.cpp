/*
 * Carries out the links clicked in a dialog's page. RunPanelCommand is the way in: it offers the
 * address for express download, splits it into pieces and picks a handler by piece 1 (the word)
 * and piece 2 (the action); the pieces from 3 on are arguments. Many handlers pass a request to
 * the active page frame or its page through one registered message, with a pointer to data that
 * lives just for the call, so these sends have to stay synchronous. A result of 1 means the link
 * was dealt with, even if nothing could be done, and 0 that it was not recognised.
 */
#include "lmr/info/web/html_panel_commands.h"

#include "lmr/account/account_login_state.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/info/web/html_info_dlg.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/self_menu_manager.h"
#include "lmr/info/web/service_centre_request.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/settings/favorite_groups.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_quote.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/controls/menu_items_state.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
using Pieces = std::vector<std::string>;

constexpr int kPanelSelfMenuFolder = 6;
// These requests travel as wParam of the same registered message, and each fixes what lParam
// points to: a CExpression for a formula, a vector of ZovWizardData pointers for groups, a
// PageOpenParam for the rest. A mismatch would compile, since lParam is cast.
constexpr WPARAM kApplyFormulaRequest = 4101;
constexpr WPARAM kApplyGroupsRequest = 4105;
constexpr WPARAM kShowInstrumentRequest = 4096;
constexpr WPARAM kInstrumentPeriodRequest = 4119;
constexpr WPARAM kNamedSetRequest = 4116;
constexpr BYTE kPanelFormulaKind = 1;
constexpr UINT kPanelMenuFlags = 0x801;

// The tool-bar actions of the panels.
enum ToolBarAction : long {
    // The values are negative to keep them apart from command ids: a number not listed here is
    // sent to the main window as WM_COMMAND.
    kServiceCentre = -113,
    kMultiPeriodMenu = -112,
    kDrawToolMenu = -111,
    kAlarmInstrument = -110,
    kHideAndClose = -109,
    kConnectionMenu = -108,
    kIndexSettings = -107,
    kLayoutMenu = -106,
    kRefreshPage = -105,
    kApplyNamedSet = -104,
    kMainSubMenu = -103,
    kMinimise = -102,
    kMaximiseOrRestore = -101,
    kCloseMain = -100,
    kNothing = -1,
};

// The callbacks may be unset, so each is tested before it is called.
StatusBarLinks g_statusBarLinks;

// Keeps the run log to one line about password templates, however many pages ask for one.
bool g_passwordNoted = false;
// The first function reports the flag as text, empty when at rest; the second clears it, after
// which the next password template is logged again.
const platform::RestingState kPasswordNoteState(
    "password template noted", [] { return g_passwordNoted ? std::string("noted") : std::string(); },
    [] { g_passwordNoted = false; });

// A missing piece reads as empty text, so callers can parse optional arguments without checking
// the count; HasPiece tells missing from empty.
std::string Piece(const Pieces& pieces, size_t n) {
    return n < pieces.size() ? pieces[n] : std::string();
}

bool HasPiece(const Pieces& pieces, size_t n) {
    return n < pieces.size();
}

CString ReplaceAll(CString text, LPCSTR from, LPCSTR to) {
    text.Replace(from, to);
    return text;
}

// The click left the focus in the dialog's page. It goes back to the active frame first and then
// to that frame's current page, if it has one.
void ReturnFocusToPage() {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    frame->SetFocus();
    if (CViewCutPage* page = frame->GetCurrentPage())
        frame->ActivatePage(page);
}

// The name is checked before the frame is opened, so a refused link leaves the open pages as they
// are.
int OpenSelfMenuPage(const Pieces& pieces) {
    // The page's own name stays inside the self-made menus' folder, whatever the link says.
    if (!HasPiece(pieces, 3) || !IsPathBelowFolder(pieces[3].c_str()))
        return 1;
    CUOChildFrame* frame = OpenPageFrame(kMenuPageCommand, 1);
    auto* view = frame != nullptr ? dynamic_cast<CUOHtmlView*>(frame->GetActiveView()) : nullptr;
    if (view != nullptr)
        view->Navigate2(GetUserPath(kPanelSelfMenuFolder, 0) + pieces[3].c_str());
    return 1;
}

// The link gives just a key, in piece 5; the address itself is read from the "RemoteTech" section
// of "TopTitleButton.cfg". Piece 3 says which browser page opens it, and piece 4 is not read. An
// unknown key opens nothing.
int OpenRemoteTech(const Pieces& pieces) {
    const int kind = ParseBrowserCommandUrl(Piece(pieces, 3).c_str());
    if (kind <= 0 || pieces.size() < 6)
        return 1;
    const CString file = GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg";
    const CString address = ReadIniText("RemoteTech", pieces[5].c_str(), "", file);
    if (!address.IsEmpty())
        OpenAddressInPageFrame(kind, static_cast<LPCSTR>(address));
    return 1;
}

// The menu point: the cursor, with x and y replaced by the offsets from the corners given.
CPoint MenuPoint(const Pieces& pieces, int left, int top) {
    CPoint at;
    ::GetCursorPos(&at);
    // -1 or a missing piece keeps the cursor's coordinate, while 0 is a real offset. With left at
    // 100, "30" gives x = 130 and "0" gives x = 100.
    if (HasPiece(pieces, 4) && ReadDecimal(pieces[4]) != -1)
        at.x = left + static_cast<int>(ReadDecimal(pieces[4]));
    if (HasPiece(pieces, 5) && ReadDecimal(pieces[5]) != -1)
        at.y = top + static_cast<int>(ReadDecimal(pieces[5]));
    return at;
}

int ShowSectionMenu(CHtmlInfoDlg& dialog, CMainFrame* main, const Pieces& pieces, long action) {
    CRect own;
    CRect frame;
    dialog.GetWindowRect(&own);
    main->GetWindowRect(&frame);
    // The two offsets have different origins: x counts from the dialog's left edge, y from the
    // main window's top.
    const CPoint at = MenuPoint(pieces, own.left, frame.top);
    const int number = static_cast<int>(ReadDecimal(Piece(pieces, 6)));
    CString section;
    if (action == kLayoutMenu) {
        section.Format("多图组合页面名称%i", number);
        return static_cast<int>(ShowLayoutMenu(&dialog.GetMenuManager(), at.x, at.y, section));
    }
    if (action == kDrawToolMenu) {
        section.Format("画线工具条%i", number);
        return static_cast<int>(ShowDrawToolMenu(&dialog.GetMenuManager(), at.x, at.y, section));
    }
    // What is left is kMultiPeriodMenu, as the caller passes just three actions. Piece 6 numbers
    // the section: "2" gives "多周期2".
    section.Format("多周期%i", number);
    return static_cast<int>(ShowMultiPeriodMenu(&dialog.GetMenuManager(), at.x, at.y, section));
}

void ShowMainSubMenu(CMainFrame* main, const Pieces& pieces) {
    CPageFrameBase* frame = GetActiveChildFrame();
    CMenu* bar = main->GetMenuBarMenu();
    // GetSubMenu gives null for a position out of range or an item without a sub-menu, so the one
    // test below covers those and a missing menu bar.
    CMenu* popup =
        bar != nullptr ? bar->GetSubMenu(static_cast<int>(ReadDecimal(Piece(pieces, 3)))) : nullptr;
    if (popup == nullptr || frame == nullptr)
        return;
    CRect window;
    main->GetWindowRect(&window);
    const CPoint at = MenuPoint(pieces, window.left, window.top);
    // The items' states are brought up to date against the active frame before the menu is shown.
    UpdateMenuItemsState(popup, frame, TRUE);
    TrackSkinnedPopupMenu(frame, popup, at.x, at.y, kPanelMenuFlags, 0);
}

void ShowAlarmInstrument(CHtmlInfoDlg& dialog) {
    CPageFrameBase* frame = GetActiveChildFrame();
    const AlartTextData* alarm = dialog.GetAlarmRecord();
    if (dialog.GetKind() != CHtmlInfoDlg::kAlarmKind || alarm == nullptr || frame == nullptr)
        return;
    PageOpenParam request{};
    request.Reset();
    request.SetKey(&alarm->code);
    frame->SendMessage(messages::CompileDragDataMessage(), kShowInstrumentRequest,
                       reinterpret_cast<LPARAM>(&request));
    // The second request reuses the first, so the instrument's key is still set. The name field
    // now carries the raw bytes of the period, not text, and has to be at least as large as the
    // period.
    std::memcpy(request.name, &alarm->period, sizeof alarm->period);
    frame->SendMessage(messages::CompileDragDataMessage(), kInstrumentPeriodRequest,
                       reinterpret_cast<LPARAM>(&request));
}

void ApplyNamedSet(const Pieces& pieces) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (pieces.size() < 4 || frame == nullptr)
        return;
    PageOpenParam request{};
    request.Reset();
    // The request number goes both into the record and into wParam.
    request.pageId = static_cast<LONG>(kNamedSetRequest);
    request.SetName(pieces[3].c_str());
    frame->SendMessage(messages::CompileDragDataMessage(), kNamedSetRequest,
                       reinterpret_cast<LPARAM>(&request));
}

void RunToolBarAction(CHtmlInfoDlg& dialog, CMainFrame* main, const Pieces& pieces) {
    // Piece 2 is read unchecked: RunPanelCommand has already turned away addresses with fewer than
    // three pieces.
    const long action = ReadDecimal(pieces[2]);
    switch (action) {
    case kServiceCentre:
        SendServiceCentreRequest(MakeServiceCentreRecord(static_cast<int>(ReadDecimal(Piece(pieces, 3))),
                                                         HasPiece(pieces, 4) ? pieces[4].c_str() : nullptr));
        return;
    case kMultiPeriodMenu:
    case kDrawToolMenu:
    case kLayoutMenu:
        ShowSectionMenu(dialog, main, pieces, action);
        return;
    case kAlarmInstrument:
        ShowAlarmInstrument(dialog);
        return;
    case kHideAndClose:
        dialog.HideAndClose();
        return;
    case kConnectionMenu:
        if (g_statusBarLinks.connectionMenu) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            g_statusBarLinks.connectionMenu(cursor);
        }
        return;
    case kIndexSettings:
        if (g_statusBarLinks.indexSettings)
            g_statusBarLinks.indexSettings();
        return;
    case kRefreshPage:
        // The cast gives null for no frame as well as for a frame of another class, and then the
        // refresh does nothing.
        if (auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
            frame->RequestPageData();
        return;
    case kApplyNamedSet:
        ApplyNamedSet(pieces);
        return;
    case kMainSubMenu:
        ShowMainSubMenu(main, pieces);
        return;
    case kMinimise:
        main->ShowWindow(SW_MINIMIZE);
        return;
    case kMaximiseOrRestore:
        main->ShowWindow(main->IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
        return;
    case kCloseMain:
        // Closing may destroy the main window and this dialog before SendMessage returns, so
        // nothing may touch either of them afterwards.
        main->SendMessage(WM_CLOSE);
        return;
    // Has to be listed, or -1 would reach the default branch and go out as a command.
    case kNothing:
        return;
    default:
        main->SendMessage(WM_COMMAND, static_cast<WPARAM>(action));
        // The command may have changed the active page, so the focus is set again although
        // RunPanelCommand did so before.
        ReturnFocusToPage();
        return;
    }
}
} // namespace

StatusBarLinks& GetStatusBarLinks() {
    return g_statusBarLinks;
}

// Fills in the login's user name and blanks the password: for the user "demo",
// "u=%username%&p=%password%" becomes "u=demo&p=".
CString ExpandUserTemplate(const CString& text) {
    CString expanded = ReplaceAll(text, "%username%", CurrentAccountLogin().userName);
    if (expanded.Find("%password%") >= 0 && !g_passwordNoted) {
        g_passwordNoted = true;
        WriteRunLog("页面模板要求密码，已留空");
    }
    return ReplaceAll(expanded, "%password%", "");
}

// Mode 1 applies the favourite groups of that name, mode 2 a single formula; another mode gives 0,
// as does a name that is not found. A null name counts as empty.
int ApplyFormulaToChart(int mode, LPCSTR name) {
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (frame == nullptr)
        return 0;
    CViewCutPage* target = frame->GetCurrentPage();
    auto* quote = dynamic_cast<CViewQuote*>(target);
    // Just a quote view in display mode 4 or 5 is used as it stands. For another page, or none, a
    // new one is opened, which can fail too.
    if (quote == nullptr || !(quote->IsDisplayMode(4) || quote->IsDisplayMode(5)))
        target = frame->OpenCodeInNewFrame(nullptr);
    if (target == nullptr)
        return 0;
    const CString formulaName = name != nullptr ? name : "";
    if (mode == 1) {
        std::vector<ZovWizardData*> groups;
        const int count = LoadFavoriteGroups(formulaName, &groups);
        if (count > 0)
            target->SendMessage(messages::CompileDragDataMessage(), kApplyGroupsRequest,
                                reinterpret_cast<LPARAM>(&groups));
        // The groups belong to this function and are freed once the send has returned, so a
        // receiver that wants to keep them has to copy them.
        for (ZovWizardData* group : groups)
            delete group;
        return count > 0 ? 1 : 0;
    }
    // Unlike the groups, the formula is not freed here: it is looked up in the public data.
    CExpression* formula = mode == 2 && GetPublicData() != nullptr
                               ? GetPublicData()->FindFormula(formulaName, kPanelFormulaKind)
                               : nullptr;
    if (formula == nullptr)
        return 0;
    target->SendMessage(messages::CompileDragDataMessage(), kApplyFormulaRequest,
                        reinterpret_cast<LPARAM>(formula));
    return 1;
}

void OpenAddressInPageFrame(int kind, const std::string& address) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    // Normalising comes before the template is filled in, so the user name goes in as it is and is
    // not normalised with the address.
    const CString expanded = ExpandUserTemplate(NormalizeCommandArgument(address, true).c_str());
    PageOpenParam request{};
    request.Reset();
    request.pageId = kind;
    request.SetName(expanded);
    frame->SendMessage(messages::CompileDragDataMessage(), CUOChildFrame::kDragInfoItem,
                       reinterpret_cast<LPARAM>(&request));
}

LRESULT RunPanelCommand(CHtmlInfoDlg& dialog, LPCSTR address) {
    CMainFrame* main = GetMainFrameObject();
    // Commands run only while the frame object is also the application's main window; otherwise
    // the link is swallowed.
    if (main == nullptr || AfxGetMainWnd() != main || address == nullptr)
        return 1;
    ReturnFocusToPage();
    // Asked first, because it needs the whole address, before it is cut into pieces.
    if (dialog.TryExpressDownload(address) != 0)
        return 1;
    Pieces pieces = SplitCommandPieces(address);
    // With just two pieces the second is the rest of the command in hex. "x&612662" decodes to
    // "x&a&b", which splits into the three pieces x, a and b.
    if (pieces.size() == 2)
        pieces = SplitCommandPieces(pieces[0] + "&" + static_cast<LPCSTR>(DecodeHexText(pieces[1].c_str())));
    if (pieces.size() < 3)
        return 0;
    // Both refer into the pieces, so the vector must not be changed from here on.
    const std::string& word = pieces[1];
    const std::string& action = pieces[2];
    if (action == "page")
        return OpenSelfMenuPage(pieces);
    if (word == "OpenTechSys") {
        // "group" becomes mode 1 and "tech" mode 2, matched with letter case; another action
        // becomes 0, which applies nothing.
        if (GetActiveChildFrame() != nullptr)
            ApplyFormulaToChart(action == "group" ? 1 : action == "tech" ? 2 : 0, Piece(pieces, 3).c_str());
        return 1;
    }
    if (action == "RemoteTech")
        return OpenRemoteTech(pieces);
    // The address words ignore letter case, so "URL" too opens in the information browser page and
    // nothing of a page is handed to the desktop's opener.
    if (const int kind = ParseBrowserCommandUrl(action.c_str()); kind > 0) {
        // A browser word without an address still counts as dealt with, but opens nothing.
        if (HasPiece(pieces, 3))
            OpenAddressInPageFrame(kind, pieces[3]);
        return 1;
    }
    // Links of the left information tree are accepted here without any action.
    if (word == "左边资讯树")
        return 1;
    if (word == "工具条") {
        RunToolBarAction(dialog, main, pieces);
        return 1;
    }
    return 0;
}

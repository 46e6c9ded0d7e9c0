// The tabbed web page's menus: the browser menu (navigation, copy, print, save, font size, the
// always-activate flag, close), the tab-bar menu with the association item, and the favourites.
#include "lmr/info/web/favourites_menu.h"
#include "lmr/info/web/ie_relation_str_set_dlg.h"
#include "lmr/info/web/uo_dialog_fav_his.h"
#include "lmr/info/web/uo_html_man_view.h"
#include "lmr/info/web/uo_ie_view.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/layout_design_menu.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/skinned_popup_menu.h"

#include "common/controls/menu_xp.h"
#include "platform/base/native_path.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/input_api.h"
#include "platform/window/win_app.h"

#include <vector>

namespace {
constexpr char kProfileSection[] = "ZovViewTab";
constexpr char kOpenNewTabsKey[] = "ActiveNewWnd";
// Negative markers in the command column cannot clash with real command numbers, which are
// positive.
constexpr int kSeparator = -1;
constexpr int kFontSizePopup = -2;
// These row numbers must equal the commands in kBrowserRows, because the greying of rows and the
// command switch both compare against them.
constexpr UINT kBackRow = 1;
constexpr UINT kForwardRow = 2;
constexpr UINT kStopRow = 3;
constexpr UINT kRefreshRow = 4;
constexpr UINT kCopyCommand = 17;
constexpr UINT kEditCopy = 57634;
constexpr UINT kPrintCommand = 6;
constexpr UINT kSaveAsCommand = 7;
constexpr UINT kCloseTabRow = 10;
constexpr UINT kAlwaysActivateCommand = 16;
constexpr UINT kFavouritesTrackFlags = 3713;
// Rows past this one exist only on a view that shows its tab bar.
constexpr int kRowsWithoutTabBar = 13;

struct MenuRow {
    const char* text;
    int command;
};

// The first 13 rows end with the always-activate row, and the last separator and the close row
// follow. A row added before them means raising kRowsWithoutTabBar too. Commands 11 to 15 are
// taken by the font rows and must not be used here.
constexpr MenuRow kBrowserRows[] = {
    {"后退(&B)", 1},
    {"前进(&F)", 2},
    {nullptr, kSeparator},
    {"停止(&P)", 3},
    {"刷新(&R)", 4},
    {nullptr, kSeparator},
    {"复制(&C)", 17},
    {"打印", 6},
    {"另存为(&A)...", 7},
    {nullptr, kSeparator},
    {"字体大小(&X)", kFontSizePopup},
    {nullptr, kSeparator},
    {"总是激活最后一个窗口(&W)", 16},
    {nullptr, kSeparator},
    {"关闭(&C)", 10},
};

// From the smallest font (level 0) to the largest; the command of level n is 15 - n.
constexpr const char* kFontSizeRows[] = {"最小(&A)", "较小(&S)", "中(&M)", "较大(&L)", "最大(&G)"};
constexpr int kFontSizeLevels = static_cast<int>(sizeof kFontSizeRows / sizeof kFontSizeRows[0]);

UINT FontCommandOfLevel(int level) {
    return CUOHtmlManView::kSmallestFontCommand - static_cast<UINT>(level);
}

POINT CursorPoint() {
    POINT at{};
    ::GetCursorPos(&at);
    return at;
}

// Compares the exact runtime class name, so a class derived from CDlgPrompt does not count.
bool IsPromptDialog(CWnd* window) {
    return window != nullptr && window->GetRuntimeClass() != nullptr &&
           CString(window->GetRuntimeClass()->m_lpszClassName) == "CDlgPrompt";
}
} // namespace

// Builds the menu afresh on each call from the browser's zoom and history state, then runs the
// chosen command at once. The result is 0 without a browser or when the menu is dismissed.
int CUOHtmlManView::ShowBrowserMenu() {
    CUOIEView* browser = GetHtmlView();
    if (browser == nullptr)
        return 0;
    platform::WebView* web = browser->GetWebView();
    // Without a web view the middle size, level 2, is ticked. Otherwise the nearest level is, so a
    // zoom that is not in the table still ticks one row.
    const int zoom = web != nullptr ? ZoomLevelOfFactor(web->Zoom()) : 2;
    CMenu sizes;
    sizes.CreatePopupMenu();
    for (int level = 0; level < kFontSizeLevels; ++level)
        sizes.AppendMenu(MF_STRING | (level == zoom ? MF_CHECKED : 0), FontCommandOfLevel(level),
                         kFontSizeRows[level]);
    BYTE back = 0;
    BYTE forward = 0;
    browser->GetNavigationState(&back, &forward);
    CMenu menu;
    menu.CreatePopupMenu();
    const int rows =
        TestState(kStyleTabBarShown) ? static_cast<int>(std::size(kBrowserRows)) : kRowsWithoutTabBar;
    for (int i = 0; i < rows; ++i) {
        const MenuRow& row = kBrowserRows[i];
        if (row.command == kSeparator) {
            menu.AppendMenu(MF_SEPARATOR);
        } else if (row.command == kFontSizePopup) {
            // Detach hands the submenu to the outer menu, which destroys it with itself; otherwise
            // the CMenu object would destroy the same handle a second time. For that reason the
            // table can hold only one font-size row.
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sizes.Detach()), row.text);
        } else {
            UINT flags = MF_STRING;
            if ((row.command == static_cast<int>(kBackRow) && !back) ||
                (row.command == static_cast<int>(kForwardRow) && !forward))
                flags |= MF_GRAYED;
            if (row.command == static_cast<int>(kAlwaysActivateCommand) && m_bOpenNewTabs)
                flags |= MF_CHECKED;
            menu.AppendMenu(flags, static_cast<UINT_PTR>(row.command), row.text);
        }
    }
    // Called once all rows are in place and before the menu is shown.
    CMenuXP::OnInitMenuPopup(menu.GetSafeHmenu(), true);
    const POINT at = CursorPoint();
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it to this window;
    // 0 means that nothing was chosen.
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, this));
    return chosen != 0 ? RunBrowserMenuCommand(browser, chosen) : 0;
}

int CUOHtmlManView::RunBrowserMenuCommand(CUOIEView* browser, UINT command) {
    platform::WebView* web = browser->GetWebView();
    if (command == kAlwaysActivateCommand) {
        // The flag takes effect in EnsureHtmlTab with the next new tab, and is written to the
        // profile at once.
        m_bOpenNewTabs = !m_bOpenNewTabs;
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt(kProfileSection, kOpenNewTabsKey, m_bOpenNewTabs);
        return 1;
    }
    if (command >= kLargestFontCommand && command <= kSmallestFontCommand) {
        // Reverses FontCommandOfLevel: command 12 gives level 15 - 12 = 3, which is zoom 1.15.
        // Without a web view the command still counts as handled.
        if (web != nullptr)
            web->SetZoom(ZoomFactorOfLevel(static_cast<int>(kSmallestFontCommand - command)));
        return 1;
    }
    switch (command) {
    case kBackRow:
        browser->GoBack();
        break;
    case kForwardRow:
        browser->GoForward();
        break;
    case kStopRow:
        browser->Stop();
        break;
    case kRefreshRow:
        browser->Refresh();
        break;
    case kCopyCommand:
        // The menu's own copy number is translated here into the command the browser view
        // receives.
        browser->SendMessage(WM_COMMAND, kEditCopy, 0);
        break;
    case kPrintCommand:
        browser->PrintPage();
        break;
    case kSaveAsCommand: {
        CFileDialog dialog(FALSE, "htm", nullptr, OFN_OVERWRITEPROMPT, "网页 (*.htm)|*.htm||", this);
        if (dialog.DoModal() == IDOK && web != nullptr)
            web->SaveAs(platform::NativePath(static_cast<LPCSTR>(dialog.GetPathName())));
        break;
    }
    case kCloseTabRow:
        // The browser pointer must not be used after this call, since its tab has just been
        // closed.
        CloseCurrentTab();
        break;
    default:
        break;
    }
    return 0;
}

// Shows one of three menus. With no frame, on a split page or on a fixed page it is the tab menu
// plus the association item; elsewhere it is the browser menu if the view's style asks for it, or
// else a menu cut down to one item. Under a prompt dialog nothing is shown.
void CUOHtmlManView::ShowTabBarMenu() {
    if (IsPromptDialog(GetParent()))
        return;
    CPageFrameBase* frame = GetActiveChildFrame();
    const BOOL fixed = frame != nullptr && frame->IsFixedPage();
    // The null test must come first, as it guards the GetPageId call.
    if (frame == nullptr || frame->GetPageId() == static_cast<int>(kSplitPageId) || fixed) {
        RegisterTabMenu();
        CMenu menu;
        if (!menu.LoadMenu(kTabMenuId))
            return;
        CMenu* popup = menu.GetSubMenu(0);
        if (popup == nullptr)
            return;
        if (fixed) {
            // The two deletions by command come before the one by position, because position 1 is
            // counted in the menu they leave behind.
            popup->DeleteMenu(kCloseUnitContentCommand, MF_BYCOMMAND);
            popup->DeleteMenu(kTabsAtTopCommand, MF_BYCOMMAND);
            popup->DeleteMenu(1, MF_BYPOSITION);
        } else {
            BuildLayoutDesignMenu(popup, this, 1);
        }
        popup->AppendMenu(MF_SEPARATOR);
        popup->AppendMenu(MF_STRING, kAssociationCommand, "设置关联字串...");
        const POINT at = CursorPoint();
        const UINT chosen =
            TrackSkinnedPopupMenu(this, popup, at.x, at.y, TPM_RIGHTBUTTON | TPM_RETURNCMD, 0);
        // The association item is carried out by this view and so works without a frame. Other
        // choices go to the frame, after the parent view has been made active, and are dropped
        // when there is none.
        if (chosen == kAssociationCommand) {
            EditAssociation();
        } else if (chosen != 0 && frame != nullptr) {
            if (auto* holder = dynamic_cast<CView*>(GetParent()))
                frame->SetActiveViewEx(holder, TRUE);
            frame->SendMessage(WM_COMMAND, chosen, 0);
        }
        return;
    }
    if (TestState(kStyleBrowserMenuOnTabs)) {
        ShowBrowserMenu();
        return;
    }
    RegisterTabMenu();
    CMenu menu;
    if (!menu.LoadMenu(kTabMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // Deletes position 1 until only the first item remains; the items behind move up each time, so
    // the position stays the same.
    while (popup->GetMenuItemCount() > 1)
        popup->DeleteMenu(1, MF_BYPOSITION);
    const POINT at = CursorPoint();
    if (TrackSkinnedPopupMenu(this, popup, at.x, at.y, TPM_RIGHTBUTTON | TPM_RETURNCMD, 0) == kEscapeCommand)
        OnEscape(1);
}

void CUOHtmlManView::EditAssociation() {
    // The dialog edits a local copy through a pointer, so cancelling leaves m_association
    // untouched. The copy is declared before the dialog and therefore outlives it.
    BrowserRelation relation{m_association[0], m_association[1]};
    CUOIERelationStrSetDlg dialog(this);
    dialog.m_pRelation = &relation;
    if (dialog.DoModal() != IDOK)
        return;
    SetAssociation(relation.name, relation.text);
    SetOwnTabText(m_association[0]);
}

void CUOHtmlManView::ShowFavouritesMenu() {
    CMenu links;
    links.CreatePopupMenu();
    CStringArray addresses;
    // Fills the menu and the address list together; the two must stay in step, as the chosen
    // number is used to look up the address.
    BuildFavoritesMenu(UserFavouritesFolder(), 0, &links, &addresses);
    CMenu outer;
    outer.CreatePopupMenu();
    outer.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(links.Detach()), "新建");
    const POINT at = CursorPoint();
    const UINT chosen = TrackSkinnedPopupMenu(this, &outer, at.x, at.y, kFavouritesTrackFlags, 0);
    // Command numbers start at 1 and the list at 0, so choice 3 opens addresses[2]. The range test
    // rejects 0, a dismissed menu, and numbers beyond the list. OpenUrlInTab does not reload a
    // link that is already shown.
    if (chosen >= 1 && static_cast<INT_PTR>(chosen) <= addresses.GetSize())
        OpenUrlInTab(addresses[static_cast<INT_PTR>(chosen) - 1]);
}

void CUOHtmlManView::AddCurrentPageToFavourites() {
    // The link takes both its address and its name from the active browser, so nothing is added
    // when another kind of view is active.
    CUOIEView* browser = GetHtmlView();
    if (browser == nullptr)
        return;
    AddFavouriteLink(UserFavouritesFolder(), browser->GetLocationURL(), browser->GetLocationName());
}

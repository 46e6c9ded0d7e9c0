/*
 * Runs the window that lists favourites or visited pages and opens the chosen address through the
 * active page frame. The tree's m_mode decides what a selection means: a history record, a folder
 * or shortcut, or nothing while the tree is being refilled. Both kinds of address end in
 * OpenAddress, which sends the frame a request. The window's place goes through the same four
 * profile keys when it is read at the start and written at closing.
 */
#include "lmr/info/web/uo_dialog_fav_his.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/web/favourites_menu.h"
#include "lmr/info/web/uo_html_man_view.h"
#include "lmr/info/web/uo_ie_view.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/base/registry.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <unistd.h>

namespace {
constexpr LPCSTR kPlaceSection = "Favorite";
constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

// The tree begins at 18, under the row of buttons, and fills the rest of the template: 18 + 245 =
// 263.
const platform::DialogResource favouritesTemplate(TerminalDialogTable(
    CUODialogFavHis::kTemplateId, "收藏夹", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 166, 263,
    {
        {CUODialogFavHis::kFavouritesButton, "Button", "收藏", kButtonStyle, 2, 2, 38, 14},
        {CUODialogFavHis::kHistoryButton, "Button", "历史", kButtonStyle, 42, 2, 38, 14},
        {CUODialogFavHis::kOrganiseButton, "Button", "整理收藏", kButtonStyle, 82, 2, 40, 14},
        // The browser of this platform keeps no Internet options of its own to show.
        {CUODialogFavHis::kOptionsButton, "Button", "IE设置", kButtonStyle | WS_DISABLED, 124, 2, 40, 14},
        {CUODialogFavHis::kTree, "SysTreeView32", "",
         TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP |
             WS_VISIBLE,
         0, 18, 166, 245},
    }));

struct PlaceKey {
    LPCSTR key;
    int fallback;
};
// These are edges, not a size, in the order left, top, right, bottom that OnInitDialog and OnClose
// index by. The fallbacks give a window 250 wide and 300 high.
constexpr PlaceKey kPlaceKeys[] = {
    {"NormalLeft", 400}, {"NormalTop", 200}, {"NormalRight", 650}, {"NormalBottom", 500}};
} // namespace

CString UserFavouritesFolder() {
    HKEY key = nullptr;
    char value[MAX_PATH] = {};
    // One byte less than the zeroed buffer is offered, so a registry string stored without its
    // terminator still ends in a zero.
    DWORD size = sizeof value - 1;
    if (RegOpenKeyEx(HKEY_CURRENT_USER,
                     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0, KEY_READ,
                     &key) == ERROR_SUCCESS) {
        // A failed query may leave the buffer in an unknown state; emptying it leads to the
        // fallback folder.
        if (RegQueryValueEx(key, "Favorites", nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size) !=
            ERROR_SUCCESS)
            value[0] = '\0';
        RegCloseKey(key);
    }
    if (value[0] != '\0')
        return value;
    // If the folder exists already, creating it changes nothing, so the result is not looked at.
    const CString folder = GetUserPath(kUserPathUserSettings, 0) + "Favorites\\";
    ::CreateDirectory(folder, nullptr);
    return folder;
}

BEGIN_MESSAGE_MAP(CUODialogFavHis, CZovBaseDialog)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_COMMAND(CUODialogFavHis::kFavouritesButton, &CUODialogFavHis::OnFavourites)
ON_COMMAND(CUODialogFavHis::kHistoryButton, &CUODialogFavHis::OnHistory)
ON_COMMAND(CUODialogFavHis::kOrganiseButton, &CUODialogFavHis::OnOrganise)
ON_NOTIFY(TVN_SELCHANGED, CUODialogFavHis::kTree, &CUODialogFavHis::OnSelChanged)
END_MESSAGE_MAP()

CUODialogFavHis::CUODialogFavHis(CWnd* parent, CUODialogFavHis** ownerSlot)
    : CZovBaseDialog(kTemplateId, parent) {
    // The base class gets the address of the owner's pointer, which reads null once the window has
    // closed. That pointer must outlive the window.
    SetExtraData(reinterpret_cast<CZovBaseDialog**>(ownerSlot));
}

BOOL CUODialogFavHis::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The control has to be attached to m_tree before anything is filled or selected in it.
    m_tree.SubclassDlgItem(kTree, this);
    m_tree.FillTree(m_rootFolder, 1);
    CWinApp* app = AfxGetApp();
    int place[4];
    for (int i = 0; i < 4; ++i)
        place[i] = app != nullptr
                       ? app->GetProfileInt(kPlaceSection, kPlaceKeys[i].key, kPlaceKeys[i].fallback)
                       : kPlaceKeys[i].fallback;
    // The stored edges become a size here: 650 - 400 = 250 wide and 500 - 200 = 300 high by
    // default.
    MoveWindow(place[0], place[1], place[2] - place[0], place[3] - place[1]);
    char folder[256] = {};
    // The process's working folder is preselected. A path that does not fit the buffer makes
    // getcwd return null, and then nothing is selected.
    if (::getcwd(folder, sizeof folder) != nullptr)
        m_tree.SelectFolder(platform::WindowsPathFromNative(folder).c_str());
    return TRUE;
}

void CUODialogFavHis::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has attached the tree.
    if (m_tree.m_hWnd == nullptr)
        return;
    CRect rect;
    m_tree.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // SWP_NOMOVE makes the two zeros irrelevant: the tree keeps its corner and reaches the bottom
    // of the client area. With its top at 30 and a client height of 400 it becomes 370 high.
    m_tree.SetWindowPos(nullptr, 0, 0, cx - 1, cy - rect.top, SWP_NOMOVE | SWP_NOZORDER);
}

void CUODialogFavHis::OnClose() {
    // The rectangle of a minimised window is not its normal place, so the values stored earlier
    // are kept.
    if (!IsIconic()) {
        CRect rect;
        GetWindowRect(&rect);
        const int place[4] = {rect.left, rect.top, rect.right, rect.bottom};
        if (CWinApp* app = AfxGetApp())
            for (int i = 0; i < 4; ++i)
                app->WriteProfileInt(kPlaceSection, kPlaceKeys[i].key, place[i]);
    }
    DestroyWindow();
}

void CUODialogFavHis::OnOrganise() {
    // With a parent of another kind the cast gives null and the button does nothing.
    if (auto* view = dynamic_cast<CUOHtmlManView*>(m_pParentWnd))
        OrganizeFavorites(view);
}

void CUODialogFavHis::OnFavourites() {
    // Refilling can move the selection. This mode matches neither branch of OnSelChanged, so no
    // page opens by itself; the final mode is set only after the fill.
    m_tree.m_mode = CUODirTreeCtrl::kRefilling;
    m_tree.FillTree(m_rootFolder, 1);
    m_tree.m_mode = CUODirTreeCtrl::kFavourites;
}

void CUODialogFavHis::OnHistory() {
    m_tree.m_mode = CUODirTreeCtrl::kRefilling;
    m_tree.FillHistory();
    m_tree.m_mode = CUODirTreeCtrl::kHistory;
}

void CUODialogFavHis::OpenAddress(const CString& address) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    PageOpenParam request{};
    request.Reset();
    request.SetName(address);
    // The request lives on this stack frame, which works because SendMessage returns only after
    // the frame has handled it. A posted message would find it gone.
    frame->SendMessage(messages::CompileDragDataMessage(), CUOChildFrame::kDragInfoItem,
                       reinterpret_cast<LPARAM>(&request));
}

void CUODialogFavHis::OnSelChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // The new item is null when the selection is cleared.
    HTREEITEM item = reinterpret_cast<const NMTREEVIEW*>(header)->itemNew.hItem;
    if (item == nullptr)
        return;
    if (m_tree.m_mode == CUODirTreeCtrl::kHistory) {
        if (const ZovHistoryUrl* page = m_tree.HistoryOf(item))
            OpenAddress(page->address);
        return;
    }
    if (m_tree.m_mode != CUODirTreeCtrl::kFavourites)
        return;
    // Non-zero item data marks a folder, which is only expanded; zero marks a shortcut file, whose
    // address is read from disk at each choice.
    if (m_tree.GetItemData(item) != 0) {
        m_tree.Expand(item, TVE_EXPAND);
        return;
    }
    const CString address = ReadInternetShortcutUrl(m_tree.ItemPath(item));
    if (address.IsEmpty()) {
        MessageBox("不能打开！", nullptr, MB_OK);
        return;
    }
    OpenAddress(address);
}

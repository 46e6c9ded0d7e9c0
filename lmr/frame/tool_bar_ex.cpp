/*
 * Runs a tool bar whose buttons, button texts and picture size the user can change, and keeps the
 * result in the registry and the program's profile. The text and icon options live in one state
 * shared by the bars, while the button table, drop-down menus and child controls belong to the
 * single bar. RebuildButtonInfo fills the table from the control, and the customise notifications
 * answer from it. RunCustomize wraps the control's own dialog and saves afterwards. Saving and
 * restoring use the control's SaveState and RestoreState, whose notifications come back to OnSave
 * and OnRestore.
 */
#include "lmr/frame/tool_bar_ex.h"

#include <algorithm>
#include <cstring>

#include "common/controls/zov_edit.h"
#include "common/controls/zov_menu.h"
#include "common/controls/zov_shade_button.h"
#include "lmr/frame/customize_dialog.h"
#include "lmr/frame/tool_bar_layout_copy.h"
#include "lmr/frame/uo_dock_context.h"
#include "platform/base/global_memory.h"
#include "platform/base/registry.h"
#include "platform/base/resting_state.h"
#include "platform/base/string_table.h"
#include "platform/controls/combo_box.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/dock_bar.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNAMIC(CToolBarEx, CToolBar)

BEGIN_MESSAGE_MAP(CToolBarEx, CToolBar)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_NCPAINT()
ON_MESSAGE(WM_NCCALCSIZE, &CToolBarEx::OnNcCalcSize)
ON_WM_NCHITTEST()
ON_WM_SYSCOLORCHANGE()
ON_WM_CONTEXTMENU()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_SIZEPARENT, &CToolBarEx::OnSizeParent)
ON_NOTIFY_REFLECT(TBN_DROPDOWN, &CToolBarEx::OnDropDown)
ON_NOTIFY_REFLECT(TBN_BEGINADJUST, &CToolBarEx::OnNothing)
ON_NOTIFY_REFLECT(TBN_ENDADJUST, &CToolBarEx::OnNothing)
ON_NOTIFY_REFLECT(TBN_CUSTHELP, &CToolBarEx::OnNothing)
ON_NOTIFY_REFLECT(TBN_INITCUSTOMIZE, &CToolBarEx::OnInitCustomize)
ON_NOTIFY_REFLECT(TBN_QUERYINSERT, &CToolBarEx::OnQueryInsert)
ON_NOTIFY_REFLECT(TBN_QUERYDELETE, &CToolBarEx::OnQueryDelete)
ON_NOTIFY_REFLECT(TBN_GETBUTTONINFO, &CToolBarEx::OnGetButtonInfo)
ON_NOTIFY_REFLECT(TBN_TOOLBARCHANGE, &CToolBarEx::OnToolBarChange)
ON_NOTIFY_REFLECT(TBN_RESET, &CToolBarEx::OnReset)
ON_NOTIFY_REFLECT(TBN_SAVE, &CToolBarEx::OnSave)
ON_NOTIFY_REFLECT(TBN_RESTORE, &CToolBarEx::OnRestore)
END_MESSAGE_MAP()

int CToolBarEx::s_anchorTop = 0;
int CToolBarEx::s_anchorBottom = 0;
int CToolBarEx::s_anchorWidth = 0;

namespace {

constexpr char kRegistryKey[] =
    "Software\\Ostrelin Corp\\Client Software\\Quillmere股票分析软件\\Toolbar Settings";
constexpr char kOptionSection[] = "工具条";
constexpr char kOptionEntry[] = "工具条-DispText";
constexpr char kCopySection[] = "Toolbar Setting";
constexpr int kDefaultTextOption = 2;

// One user interface thread shares these among all tool bars.
struct SharedBarState {
    // 0 gives buttons their text, 1 gives it to chosen buttons in list style, and 2 shows none.
    int textOption = kDefaultTextOption;
    int iconOption = 0;
    CImageList* glyphs = nullptr;
    // Set while RunCustomize is running; it points to a dialog object owned there, not here.
    CCustomizeDialog* pendingDialog = nullptr;
    HHOOK hook = nullptr;
};

SharedBarState& Shared() {
    static SharedBarState state;
    return state;
}

// Clearing the pointer lets the next constructor load the strip again and makes a repeated call do
// nothing.
void FreeGlyphs() {
    delete Shared().glyphs;
    Shared().glyphs = nullptr;
}

// The first function names whatever differs from the resting values and gives an empty text when
// nothing does; the second puts the values back.
const platform::RestingState kSharedBarRest(
    "tool bar options",
    [] {
        const SharedBarState& s = Shared();
        std::string held;
        if (s.glyphs != nullptr)
            held += "glyph strip held; ";
        if (s.hook != nullptr || s.pendingDialog != nullptr)
            held += "customisation open; ";
        if (s.textOption != kDefaultTextOption || s.iconOption != 0)
            held += "options changed; ";
        if (CToolBarEx::s_anchorTop != 0 || CToolBarEx::s_anchorBottom != 0 || CToolBarEx::s_anchorWidth != 0)
            held += "anchor row kept";
        return held;
    },
    [] {
        // Must come before the state is overwritten, or the pointer to the strip would be lost
        // without a delete.
        FreeGlyphs();
        Shared() = SharedBarState{};
        CToolBarEx::s_anchorTop = CToolBarEx::s_anchorBottom = CToolBarEx::s_anchorWidth = 0;
    });

int ReadTextOption() {
    CWinApp* app = AfxGetApp();
    int option = app != nullptr
                     ? static_cast<int>(app->GetProfileInt(kOptionSection, kOptionEntry, kDefaultTextOption))
                     : kDefaultTextOption;
    // A stored 7 or -1 falls back to 2, so later code can rely on 0 to 2.
    return option < 0 || option > 2 ? kDefaultTextOption : option;
}

// The part of a command's string after its first line feed, the whole string without one.
CString ButtonTextOf(UINT nID, bool tipPart) {
    // For a string "Open a file\nOpen" the tip part is "Open" and the other part "Open a file".
    // Command 0 and a missing string give an empty text.
    char text[512] = {};
    if (nID == 0 || LoadString(AfxGetResourceHandle(), nID, text, sizeof text) == 0)
        return CString();
    const char* feed = std::strchr(text, '\n');
    if (feed == nullptr)
        return CString(text);
    return tipPart ? CString(feed + 1) : CString(text, static_cast<int>(feed - text));
}

// Compares field by field, because TBBUTTON also has reserved padding bytes whose content says
// nothing about the button.
bool SameButton(const TBBUTTON& a, const TBBUTTON& b) {
    return a.iBitmap == b.iBitmap && a.idCommand == b.idCommand && a.fsState == b.fsState &&
           a.fsStyle == b.fsStyle && a.dwData == b.dwData && a.iString == b.iString;
}

// While the customise dialog is being opened, the first window created is tied to the waiting
// dialog object. From then on its handle is set, so later windows, such as the dialog's own
// controls, are left alone. The call is passed on to the next hook in either case.
LRESULT CALLBACK AttachCustomizeDialog(int code, WPARAM wParam, LPARAM lParam) {
    SharedBarState& s = Shared();
    HHOOK hook = s.hook;
    if (code == HCBT_CREATEWND && s.pendingDialog != nullptr && s.pendingDialog->m_hWnd == nullptr)
        s.pendingDialog->SubclassWindow(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

CToolBarEx::CToolBarEx()
    : m_strRegKey(kRegistryKey), m_clrBtnHilight(::GetSysColor(COLOR_BTNFACE)),
      m_clrBtnShadow(::GetSysColor(COLOR_BTNFACE)), m_clrBtnFace(::GetSysColor(COLOR_BTNFACE)) {
    // The options are shared, so constructing a bar reads the text option again and returns the
    // icon option to 0 for the other bars as well.
    Shared().textOption = ReadTextOption();
    Shared().iconOption = 0;
    if (Shared().glyphs == nullptr) {
        auto glyphs = std::make_unique<CImageList>();
        // Ownership passes to the shared state only when the strip was made; after a failure the
        // pointer stays null and the next bar tries again.
        if (glyphs->Create(kGlyphBitmap, kGlyphWidth, 0, RGB(255, 0, 255)))
            Shared().glyphs = glyphs.release();
    }
    // The end inset follows the side the bar starts on.
    CRect ignored;
    AdjustInsideRect(ignored, TRUE);
}

CToolBarEx::~CToolBarEx() {
    // Written back under the entry that ReadTextOption reads, so the next bar constructed starts
    // with this option.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kOptionSection, kOptionEntry, Shared().textOption);
    // The windows are destroyed first, while their C++ objects still exist to receive the closing
    // messages.
    for (auto& control : m_controls)
        if (control->m_hWnd != nullptr)
            control->DestroyWindow();
    m_controls.clear();
    FreeGlyphs();
}

// The strip stays owned by the shared state, so callers must not delete it; it is null when it
// could not be loaded.
CImageList* CToolBarEx::SharedGlyphs() {
    return Shared().glyphs;
}

int CToolBarEx::GetTextOption() {
    return Shared().textOption;
}

int CToolBarEx::GetIconOption() {
    return Shared().iconOption;
}

CSize CToolBarEx::ImageSizeOf(int iconOption) {
    return iconOption == 1 ? CSize(24, 24) : CSize(16, 15);
}

BOOL CToolBarEx::HasButtonText(UINT) {
    return TRUE;
}

BOOL CToolBarEx::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    if (!CToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    // Sets the flat bit on the finished window when the caller asked for it, whatever the base
    // class did with it.
    ModifyStyle(0, dwCtrlStyle & TBSTYLE_FLAT);
    return TRUE;
}

int CToolBarEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

// Catches TB_CUSTOMIZE whoever sends it, so Customize and a message from elsewhere both get the
// extended dialog and the save after it.
LRESULT CToolBarEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TB_CUSTOMIZE) {
        RunCustomize();
        return 0;
    }
    return CToolBar::WindowProc(message, wParam, lParam);
}

void CToolBarEx::Customize() {
    SendMessage(TB_CUSTOMIZE);
}

void CToolBarEx::RunCustomize() {
    SharedBarState& s = Shared();
    // A second request while the dialog is open is dropped; it would otherwise replace the shared
    // hook and dialog pointer.
    if (s.pendingDialog != nullptr)
        return;
    auto dialog = std::make_unique<CCustomizeDialog>(this, s.textOption, s.iconOption);
    s.pendingDialog = dialog.get();
    s.hook = SetWindowsHookEx(WH_CBT, AttachCustomizeDialog, nullptr, 0);
    // Goes to the base class directly, since sending the message again would end in this method
    // once more. The hook has to be in place by now, because the dialog's window is created inside
    // this call.
    CToolBar::WindowProc(TB_CUSTOMIZE, 0, 0);
    if (s.hook != nullptr)
        UnhookWindowsHookEx(s.hook);
    s.hook = nullptr;
    s.pendingDialog = nullptr;
    // The dialog object goes after the shared pointer is cleared, so the hook cannot find a dead
    // object.
    dialog.reset();
    SaveLayoutToProfile();
}

// ---- the button table and the text options ----

void CToolBarEx::RebuildButtonInfo(const std::vector<CToolBarButtonInfo>* extra) {
    // The table is emptied before anything is read, so extra must not point to this same table.
    m_buttonInfo.clear();
    CToolBarCtrl& control = GetToolBarCtrl();
    const int count = control.GetButtonCount();
    // With the table empty this sets just the bar's styles and row limit; the buttons get their
    // text one by one in the loop.
    ApplyTextOptions(Shared().textOption, FALSE);
    for (int i = 0; i < count; ++i) {
        CToolBarButtonInfo info;
        control.GetButton(i, &info.tbinfo);
        info.btnText = ButtonTextOf(static_cast<UINT>(info.tbinfo.idCommand), true);
        info.bInitiallyVisible = TRUE;
        m_buttonInfo.push_back(info);
        ApplyTextRules(m_buttonInfo.back(), i);
    }
    // Counts the buttons found on the bar and leaves out the extra ones, which are appended behind
    // them.
    m_nButtonInfoCount = static_cast<int>(m_buttonInfo.size());
    if (extra != nullptr)
        m_buttonInfo.insert(m_buttonInfo.end(), extra->begin(), extra->end());
    m_buttonInfo.shrink_to_fit();
    ModifyStyle(0, CCS_ADJUSTABLE);
    control.SetMaxTextRows(Shared().textOption == 2 ? 0 : 1);
}

// Works out a button's string and style in the table entry, then replaces the button on the
// control if the two differ. An index below 0, meaning the button is not on the bar, leaves the
// entry unchanged, as does a separator.
void CToolBarEx::ApplyTextRules(CToolBarButtonInfo& info, int index) {
    const int option = Shared().textOption;
    TBBUTTON& b = info.tbinfo;
    if (option == -1 || index < 0 || (b.fsStyle & TBSTYLE_SEP))
        return;
    CToolBarCtrl& control = GetToolBarCtrl();
    INT_PTR stringIndex = -1;
    if (option == 0 || option == 1) {
        // Strings added to the control are remembered by text, so buttons with equal text share
        // one index and repeated calls do not lengthen the control's list.
        auto found = m_stringMap.find(info.btnText);
        if (info.btnText.IsEmpty()) {
            stringIndex = -1;
        } else if (found != m_stringMap.end()) {
            stringIndex = found->second;
        } else {
            // AddStrings expects a list closed by a second zero, hence two bytes more than the
            // text: "Buy" takes 5 bytes.
            std::vector<char> list(static_cast<size_t>(info.btnText.GetLength()) + 2, '\0');
            std::memcpy(list.data(), static_cast<LPCSTR>(info.btnText),
                        static_cast<size_t>(info.btnText.GetLength()));
            stringIndex = control.AddStrings(list.data());
            if (stringIndex != -1)
                m_stringMap[info.btnText] = static_cast<int>(stringIndex);
        }
    }
    const bool showText =
        option == 0 || (option == 1 && stringIndex != -1 && HasButtonText(static_cast<UINT>(b.idCommand)));
    b.iString = showText ? stringIndex : -1;
    // BTNS_SHOWTEXT is cleared first and set again for option 1 alone, so nothing remains from an
    // earlier option.
    b.fsStyle = static_cast<BYTE>((b.fsStyle | BTNS_AUTOSIZE) & ~BTNS_SHOWTEXT);
    if (option == 1 && showText)
        b.fsStyle |= BTNS_SHOWTEXT;
    TBBUTTON now{};
    // An unchanged button is left in place, which avoids needless deleting and flicker when
    // options are applied again.
    if (!control.GetButton(index, &now) || SameButton(now, b))
        return;
    const bool wholeBar = (now.fsStyle & TBSTYLE_SEP) != (b.fsStyle & TBSTYLE_SEP) ||
                          ((b.fsStyle & TBSTYLE_SEP) && now.iBitmap != b.iBitmap);
    // The button is deleted and inserted at the same index, so the order and the number of buttons
    // stay as they were.
    control.DeleteButton(index);
    const int rows = control.GetTextRows();
    control.SetMaxTextRows(rows + 1);
    control.SetMaxTextRows(rows);
    control.InsertButton(index, &b);
    if (wholeBar) {
        Invalidate();
    } else {
        CRect item;
        control.GetItemRect(index, &item);
        InvalidateRect(&item);
    }
}

int CToolBarEx::ApplyTextOptions(int option, BOOL update) {
    // Stored even before the window exists; RebuildButtonInfo later applies it to the buttons.
    Shared().textOption = option;
    if (m_hWnd == nullptr)
        return option;
    CToolBarCtrl& control = GetToolBarCtrl();
    if (option == 1) {
        // List style puts text beside the picture, and the mixed-buttons style limits it to
        // buttons carrying BTNS_SHOWTEXT. The other options need both styles off.
        ModifyStyle(0, TBSTYLE_LIST);
        control.SetExtendedStyle(control.GetExtendedStyle() | TBSTYLE_EX_MIXEDBUTTONS);
    } else {
        ModifyStyle(TBSTYLE_LIST, 0);
        control.SetExtendedStyle(control.GetExtendedStyle() & ~TBSTYLE_EX_MIXEDBUTTONS);
    }
    for (CToolBarButtonInfo& info : m_buttonInfo)
        ApplyTextRules(info, CommandToIndex(static_cast<UINT>(info.tbinfo.idCommand)));
    // Zero rows hides texts altogether, which is what option 2 relies on.
    control.SetMaxTextRows(option == 2 ? 0 : 1);
    if (update)
        AfterButtonsChanged();
    return option;
}

// The bar's size has to be settled before the frame lays out its bars around it. The closing
// message refreshes the enabled and checked states of newly inserted buttons without waiting for
// idle time.
void CToolBarEx::AfterButtonsChanged() {
    GetToolBarCtrl().AutoSize();
    m_bDelayedButtonLayout = TRUE;
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    SendMessage(WM_IDLEUPDATECMDUI, TRUE);
}

// Unlike the text option, the icon option is not stored while the bar has no window.
int CToolBarEx::ApplyIconOptions(int option, BOOL update) {
    if (m_hWnd == nullptr)
        return option;
    Shared().iconOption = option;
    if (option == 0 || option == 1) {
        const CSize image = ImageSizeOf(option);
        // Buttons are 7 pixels larger than their picture each way: 16 by 15 gives 23 by 22, and 24
        // by 24 gives 31 by 31.
        SetSizes(CSize(image.cx + 7, image.cy + 7), image);
        RebuildImageStrip();
    }
    CToolBarCtrl& control = GetToolBarCtrl();
    const int rows = control.GetTextRows();
    // Drawing is off while the row limit goes up and back, so the state in between is not painted.
    SendMessage(WM_SETREDRAW, FALSE);
    control.SetMaxTextRows(rows + 1);
    control.SetMaxTextRows(rows);
    SendMessage(WM_SETREDRAW, TRUE);
    if (update)
        AfterButtonsChanged();
    return option;
}

// The bar's picture strip at the current picture size, its four greys in the system's colours.
void CToolBarEx::RebuildImageStrip() {
    if (m_nBitmapResource == 0)
        return;
    CBitmap source;
    if (!source.LoadBitmap(m_nBitmapResource))
        return;
    BITMAP info{};
    source.GetBitmap(&info);
    // Plain separators have command 0 and no picture, so they are not counted. The table and the
    // bitmap must therefore agree on the number of pictures.
    const int pictures =
        static_cast<int>(std::count_if(m_buttonInfo.begin(), m_buttonInfo.end(),
                                       [](const CToolBarButtonInfo& b) { return b.tbinfo.idCommand != 0; }));
    if (pictures == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    // Ten pictures at 16 by 15 make a strip of 160 by 15, into which the whole source bitmap is
    // stretched.
    const CSize size(pictures * m_sizeImage.cx, m_sizeImage.cy);
    CDC sourceDC, targetDC;
    sourceDC.CreateCompatibleDC(nullptr);
    targetDC.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    CBitmap* oldSource = sourceDC.SelectObject(&source);
    const struct {
        COLORREF from;
        int to;
    } remap[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},
                 {RGB(128, 128, 128), COLOR_BTNSHADOW},
                 {RGB(192, 192, 192), COLOR_BTNFACE},
                 {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x) {
            // The colour is read once before the replacements, so a pixel just changed to a system
            // colour is not matched again by a later entry.
            const COLORREF c = sourceDC.GetPixel(x, y);
            for (const auto& r : remap)
                if (c == r.from)
                    sourceDC.SetPixel(x, y, ::GetSysColor(r.to));
        }
    CBitmap* oldTarget = targetDC.SelectObject(&target);
    targetDC.StretchBlt(0, 0, size.cx, size.cy, &sourceDC, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // Both bitmaps leave their device contexts here, because an image list cannot take in a bitmap
    // that is still selected into one.
    targetDC.SelectObject(oldTarget);
    sourceDC.SelectObject(oldSource);
    CImageList images;
    if (!images.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR32 | ILC_MASK, pictures, 0))
        return;
    // Magenta marks the transparent parts of the pictures.
    images.Add(&target, RGB(255, 0, 255));
    // The control is switched to the new list before the old one is deleted, so it does not hold a
    // dead handle in between. Detach then hands the list to m_images, which keeps it alive after
    // the local object ends.
    GetToolBarCtrl().SetImageList(&images);
    m_images.DeleteImageList();
    m_images.Attach(images.Detach());
    GetToolBarCtrl().SetBitmapSize(m_sizeImage);
}

// Records which table entries are on the bar now, and OnReset brings back exactly those. A
// separator without a command cannot be looked up, so it counts as present.
BOOL CToolBarEx::MarkPresentButtons() {
    for (CToolBarButtonInfo& info : m_buttonInfo) {
        const bool plainSeparator = (info.tbinfo.fsStyle & TBSTYLE_SEP) && info.tbinfo.idCommand == 0;
        info.bInitiallyVisible =
            plainSeparator || CommandToIndex(static_cast<UINT>(info.tbinfo.idCommand)) >= 0;
    }
    return TRUE;
}

// ---- saving and restoring ----

CString CToolBarEx::GetLayoutValueName() const {
    CString name;
    if (m_nResourceId != -1)
        name.Format("ToolBars-%i", m_nResourceId);
    return name;
}

void CToolBarEx::SaveLayoutToProfile() {
    if (m_strRegKey.IsEmpty() || m_hWnd == nullptr)
        return;
    const CString value = GetLayoutValueName();
    // SaveState calls OnSave on the way, so the registry value starts with the two options and the
    // button records follow.
    GetToolBarCtrl().SaveState(HKEY_CURRENT_USER, m_strRegKey, value);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, m_strRegKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    CWinApp* app = AfxGetApp();
    BYTE bytes[kLayoutCopyMaxBytes] = {};
    DWORD size = sizeof bytes, type = 0;
    // The value is read back and its encoded copy goes to the profile. A value larger than the
    // buffer fails the query, and the earlier copy stays.
    if (RegQueryValueEx(key, value, nullptr, &type, bytes, &size) == ERROR_SUCCESS && app != nullptr)
        app->WriteProfileString(kCopySection, value, EncodeLayoutCopy(bytes, static_cast<int>(size)));
    if (app != nullptr) {
        app->WriteProfileInt(kCopySection, "TextOptions", Shared().textOption);
        app->WriteProfileInt(kCopySection, "IconOptions", Shared().iconOption);
    }
    RegCloseKey(key);
}

int CToolBarEx::RestoreLayoutFromProfile() {
    CWinApp* app = AfxGetApp();
    if (m_strRegKey.IsEmpty() || m_hWnd == nullptr || app == nullptr)
        return 0;
    // Taken before RestoreState, because OnRestore stores the options without applying them to the
    // bar. Comparing with these older values below still notices the change: with 2 before and 1
    // in the profile, ApplyTextOptions runs even if the shared option is already 1.
    const int textBefore = Shared().textOption;
    const int iconBefore = Shared().iconOption;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, m_strRegKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS)
        return 0;
    const CString value = GetLayoutValueName();
    // A copy edited by hand that no longer holds the options and whole button records is left
    // alone: the bar keeps its buttons.
    const std::optional<std::vector<BYTE>> copy =
        DecodeLayoutCopy(app->GetProfileString(kCopySection, value));
    // RestoreState reads from the registry alone, so the profile's copy is written there first.
    if (copy && RegSetValueEx(key, value, 0, REG_BINARY, copy->data(), static_cast<DWORD>(copy->size())) ==
                    ERROR_SUCCESS)
        GetToolBarCtrl().RestoreState(HKEY_CURRENT_USER, m_strRegKey, value);
    RegCloseKey(key);
    const int text = static_cast<int>(app->GetProfileInt(kCopySection, "TextOptions", 0));
    const int icon = static_cast<int>(app->GetProfileInt(kCopySection, "IconOptions", 0));
    if (text != textBefore && text >= 0 && text <= 2)
        ApplyTextOptions(text, TRUE);
    if (icon != iconBefore && (icon == 0 || icon == 1))
        ApplyIconOptions(icon, TRUE);
    // 1 says that a readable copy was found; the options may have been applied even when this is
    // 0.
    return copy ? 1 : 0;
}

// ---- drop-down buttons and controls ----

const CToolBarEx::DropDown* CToolBarEx::FindDropDown(UINT nID) const {
    for (const DropDown& d : m_dropDowns)
        if (d.command == nID)
            return &d;
    return nullptr;
}

// Registers the menu for a command, or replaces the one it had. When the command is not on the
// bar, just the menu is recorded and no button style changes.
BOOL CToolBarEx::SetDropDownMenu(UINT nID, UINT nMenuId, DWORD dwStyle) {
    auto found = std::find_if(m_dropDowns.begin(), m_dropDowns.end(),
                              [&](const DropDown& d) { return d.command == nID; });
    if (found != m_dropDowns.end())
        found->menu = nMenuId;
    else
        m_dropDowns.push_back({nID, nMenuId});
    const int index = CommandToIndex(nID);
    if (index < 0)
        return TRUE;
    CToolBarCtrl& control = GetToolBarCtrl();
    TBBUTTONINFO info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STYLE;
    // The present style is read first, so the drop-down bits are added to it and the other bits
    // survive.
    control.GetButtonInfo(static_cast<int>(nID), &info);
    info.fsStyle |= BTNS_DROPDOWN;
    // The high word makes the whole button open the menu and the low word asks for arrows: 0x10000
    // gives the first alone, 1 the second alone. The arrow style applies to the entire bar.
    if (dwStyle >= 0x10000)
        info.fsStyle |= BTNS_WHOLEDROPDOWN;
    control.SetButtonInfo(static_cast<int>(nID), &info);
    if (LOWORD(dwStyle) != 0)
        control.SetExtendedStyle(control.GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
    return TRUE;
}

void CToolBarEx::OnDropDown(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMTOOLBAR*>(pNMHDR);
    *pResult = TBDDRET_DEFAULT;
    const DropDown* drop = FindDropDown(static_cast<UINT>(nm->iItem));
    if (drop == nullptr || drop->menu == 0)
        return;
    CRect rect;
    GetToolBarCtrl().GetRect(nm->iItem, &rect);
    ClientToScreen(&rect);
    CZovMenu menu;
    // On failure the default answer set above stands, as it does for a button without a menu.
    if (!menu.LoadMenu(drop->menu))
        return;
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_VERTICAL, rect.left, rect.bottom, AfxGetMainWnd(), &rect);
    *pResult = TBDDRET_NODEFAULT;
}

// The class given selects one of four kinds of window; no object of that class itself is created.
// The order matters, since CWnd would match the special kinds too. The bar owns the result, so
// callers must not delete it, and it is null when creation failed.
CWnd* CToolBarEx::CreateControl(CRuntimeClass* pClass, LPCTSTR lpszText, const CRect& rect, UINT nID,
                                DWORD dwStyle) {
    if (pClass == nullptr || m_hWnd == nullptr)
        return nullptr;
    const DWORD style = dwStyle | WS_CHILD | WS_VISIBLE;
    std::unique_ptr<CWnd> control;
    BOOL made = FALSE;
    if (pClass->IsDerivedFrom(RUNTIME_CLASS(CComboBox))) {
        auto combo = std::make_unique<CComboBox>();
        made = combo->Create(style, rect, this, nID);
        control = std::move(combo);
    } else if (pClass->IsDerivedFrom(RUNTIME_CLASS(CEdit))) {
        auto edit = std::make_unique<CZovEdit>();
        made = edit->Create(style, rect, this, nID);
        control = std::move(edit);
    } else if (pClass->IsDerivedFrom(RUNTIME_CLASS(CZovShadeButton))) {
        auto button = std::make_unique<CZovShadeButton>();
        made = button->Create(lpszText, style, rect, this, nID);
        control = std::move(button);
    } else if (pClass->IsDerivedFrom(RUNTIME_CLASS(CWnd))) {
        control = std::make_unique<CWnd>();
        made = control->Create(nullptr, lpszText, style, rect, this, nID);
    }
    if (!made)
        return nullptr;
    CWnd* placed = control.get();
    m_controls.push_back(std::move(control));
    return PlaceControl(placed, rect, nID);
}

// Turns the button of this command into a gap as wide as the control and lays the control over it.
// Without such a button the control stays where it was created.
CWnd* CToolBarEx::PlaceControl(CWnd* pControl, const CRect& rect, UINT nID) {
    const int index = CommandToIndex(nID);
    if (pControl == nullptr || index < 0)
        return pControl;
    CToolBarCtrl& control = GetToolBarCtrl();
    TBBUTTONINFO info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STYLE | TBIF_IMAGE;
    info.fsStyle = TBSTYLE_SEP;
    // For a separator the image field holds the width in pixels.
    info.iImage = rect.Width();
    control.SetButtonInfo(static_cast<int>(nID), &info);
    CRect item;
    // Asked after the width was set, because that moves the items.
    control.GetItemRect(index, &item);
    CRect window;
    pControl->GetWindowRect(&window);
    // Centres the control: an item 22 high and a control 18 high give an offset of 2. A taller
    // control starts at the item's top instead of above it.
    const int top = item.top + std::max(0, (item.Height() - window.Height()) / 2);
    pControl->SetWindowPos(nullptr, item.left, top, rect.Width(), window.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    pControl->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT));
    const bool hide = IsDockedVertically() && m_bHideChildWndOnVertical;
    const int state = control.GetState(static_cast<int>(nID));
    // The gap and the control are hidden together, so a vertical bar keeps no empty space for a
    // control it does not show.
    control.SetState(static_cast<int>(nID), hide ? (state | TBSTATE_HIDDEN) : (state & ~TBSTATE_HIDDEN));
    pControl->ShowWindow(hide ? SW_HIDE : SW_SHOW);
    ModifyStyle(0, WS_CLIPCHILDREN);
    return pControl;
}

BOOL CToolBarEx::IsDockedVertically() const {
    if (m_pDockBar == nullptr || m_pDockBar->m_hWnd == nullptr)
        return FALSE;
    const UINT id = static_cast<UINT>(m_pDockBar->GetDlgCtrlID());
    return id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT;
}

void CToolBarEx::EnableBarDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle;
    if (m_pDockContext == nullptr)
        m_pDockContext = new CUODockContext(this);
    // The parent becomes the owner only if none was chosen before.
    if (GetOwner() == nullptr)
        SetOwner(GetParent());
}

void CToolBarEx::OnSysColorChange() {
    m_clrBtnHilight = m_clrBtnShadow = m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    // Applying the same option again rebuilds the picture strip, whose greys were replaced by the
    // former system colours.
    ApplyIconOptions(Shared().iconOption, TRUE);
}

// Handled with nothing to do, so a right click does not travel on to the parent.
void CToolBarEx::OnContextMenu(CWnd*, CPoint) {}

// ---- customisation ----

void CToolBarEx::OnNothing(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}

void CToolBarEx::OnInitCustomize(NMHDR*, LRESULT* pResult) {
    *pResult = TBNRF_HIDEHELP;
}

void CToolBarEx::OnQueryInsert(NMHDR*, LRESULT* pResult) {
    *pResult = TRUE;
}

// A hidden button may not be removed in the dialog. PlaceControl hides buttons on a vertical bar,
// and the user could not see what was being taken away.
void CToolBarEx::OnQueryDelete(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* nm = reinterpret_cast<const NMTOOLBAR*>(pNMHDR);
    const int id = nm->tbButton.idCommand;
    *pResult = !(id != 0 && GetToolBarCtrl().IsButtonHidden(id));
}

// The control asks for entries by rising index until the answer is FALSE, so the end of the table
// also ends its list of available buttons.
void CToolBarEx::OnGetButtonInfo(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMTOOLBAR*>(pNMHDR);
    *pResult = FALSE;
    if (nm->iItem < 0 || static_cast<size_t>(nm->iItem) >= m_buttonInfo.size())
        return;
    const CToolBarButtonInfo& info = m_buttonInfo[static_cast<size_t>(nm->iItem)];
    nm->tbButton = info.tbinfo;
    if (nm->pszText != nullptr && nm->cchText > 0) {
        // One place is kept for the closing zero: a text of 10 characters in a buffer of 8 is cut
        // to 7.
        const int n = std::min(info.btnText.GetLength(), nm->cchText - 1);
        std::memcpy(nm->pszText, static_cast<LPCSTR>(info.btnText), static_cast<size_t>(n));
        nm->pszText[n] = '\0';
    }
    *pResult = TRUE;
}

void CToolBarEx::OnToolBarChange(NMHDR*, LRESULT* pResult) {
    // Buttons the user has just inserted do not have the current text rules yet.
    ApplyTextOptions(Shared().textOption, FALSE);
    AfterButtonsChanged();
    *pResult = 0;
}

void CToolBarEx::OnReset(NMHDR*, LRESULT* pResult) {
    CToolBarCtrl& control = GetToolBarCtrl();
    // Deleting at index 0 until none is left avoids indexes that shift; the table then supplies
    // the buttons in its own order.
    while (control.GetButtonCount() > 0)
        control.DeleteButton(0);
    for (CToolBarButtonInfo& info : m_buttonInfo)
        if (info.bInitiallyVisible)
            control.AddButtons(1, &info.tbinfo);
    // Neither call updates the layout, so that happens once at the end. An open dialog is told the
    // values, or its choices would still show the former options.
    ApplyTextOptions(2, FALSE);
    ApplyIconOptions(0, FALSE);
    if (CCustomizeDialog* dialog = Shared().pendingDialog) {
        dialog->SetTextOption(2);
        dialog->SetIconOption(0);
    }
    AfterButtonsChanged();
    *pResult = TRUE;
}

void CToolBarEx::OnSave(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMTBSAVE*>(pNMHDR);
    *pResult = 0;
    // The control reports -1 once before the single buttons; the options go in front at that
    // point, and the later calls need nothing.
    if (nm->iItem != -1)
        return;
    const UINT bytes = nm->cbData + kLayoutCopyPrefixBytes;
    auto* block = static_cast<DWORD*>(GlobalAlloc(GPTR, bytes));
    if (block == nullptr)
        return;
    // The order is icon, then text, and OnRestore reads it the same way; changing one side alone
    // would swap the options in stored layouts.
    block[0] = static_cast<DWORD>(Shared().iconOption);
    block[1] = static_cast<DWORD>(Shared().textOption);
    nm->pData = block;
    // The control writes its button records from here on, behind the two options.
    nm->pCurrent = block + 2;
    nm->cbData = bytes;
}

void CToolBarEx::OnRestore(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMTBRESTORE*>(pNMHDR);
    *pResult = 0;
    if (nm->iItem != -1)
        return;
    // Too little data for the options, or a record size that cannot be divided by, restores no
    // buttons.
    if (nm->cbData < kLayoutCopyPrefixBytes || nm->cbBytesPerRecord <= 0) {
        nm->cButtons = 0;
        return;
    }
    // The options are taken off before dividing, and an incomplete record at the end is dropped by
    // the whole-number division.
    nm->cButtons =
        static_cast<int>((nm->cbData - kLayoutCopyPrefixBytes) / static_cast<UINT>(nm->cbBytesPerRecord));
    const int icon = static_cast<int>(nm->pData[0]);
    const int text = static_cast<int>(nm->pData[1]);
    // A value outside the range leaves the shared option as it is. The options are merely stored
    // here, and RestoreLayoutFromProfile applies them later.
    if (icon == 0 || icon == 1)
        Shared().iconOption = icon;
    if (text >= 0 && text <= 2)
        Shared().textOption = text;
    nm->pCurrent = nm->pData + 2;
}

/*
 * Extends the tool bar's customise dialog with a row for choosing how buttons show their text.
 * When the dialog starts, OnInitDialog creates the row below the existing content, makes the
 * window taller and adds the bar's caption to the title. A choice in the combo box goes to the
 * tool bar at once through ApplyTextOptions, while the setters bring a value from outside into the
 * dialog.
 */
#include "lmr/frame/customize_dialog.h"

#include "lmr/frame/tool_bar_ex.h"
#include "platform/controls/toolbar_customize.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_map.h"

BEGIN_MESSAGE_MAP(CCustomizeDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CCustomizeDialog::OnInitDialog)
ON_CONTROL(CBN_SELENDOK, CCustomizeDialog::kTextOptionList, &CCustomizeDialog::OnTextOptionChosen)
ON_WM_SYSCOLORCHANGE()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {

// The position of a name is the option number itself, passed on to SetCurSel and ApplyTextOptions:
// 0, 1 and 2. Reordering the names changes what a stored number means.
constexpr const char* kTextOptionNames[] = {"显示文字标签", "选择性地将文字置于右侧", "无文字标签"};

// A rectangle in dialog units, in pixels of this dialog, below what the dialog already holds.
CRect BelowDialog(HWND dialog, int left, int top, int right, int bottom, int clientHeight) {
    CRect rect(left, top, right, bottom);
    ::MapDialogRect(dialog, &rect);
    // The shift comes after the conversion because clientHeight is already in pixels.
    rect.OffsetRect(0, clientHeight);
    return rect;
}

} // namespace

CCustomizeDialog::CCustomizeDialog(CToolBarEx* pToolBar, int textOption, int iconOption)
    : m_pToolBar(pToolBar), m_nTextOption(textOption), m_nIconOption(iconOption) {
    ReadSystemColours();
}

CCustomizeDialog::~CCustomizeDialog() {
    // A window still attached is let go first, so its messages do not reach a destroyed object.
    if (m_hWnd != nullptr)
        UnsubclassWindow();
}

LRESULT CCustomizeDialog::OnInitDialog(WPARAM, LPARAM) {
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    const LRESULT font = SendMessage(WM_GETFONT);
    // Taken before the window grows, so the row starts where the old content ended.
    const int height = client.Height();
    if (m_textLabel.Create("文字选项:", WS_CHILD | WS_VISIBLE, BelowDialog(m_hWnd, 4, 2, 49, 8, height),
                           this))
        m_textLabel.SendMessage(WM_SETFONT, static_cast<WPARAM>(font));
    // The height of 50 units includes the list that drops down, not just the closed box.
    if (m_textOptions.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                             BelowDialog(m_hWnd, 52, 0, 123, 50, height), this, kTextOptionList)) {
        m_textOptions.SendMessage(WM_SETFONT, static_cast<WPARAM>(font));
        for (const char* name : kTextOptionNames)
            m_textOptions.AddString(name);
        m_textOptions.SetCurSel(m_nTextOption);
    }
    CRect grow(0, 0, 0, 24);
    ::MapDialogRect(m_hWnd, &grow);
    // The outer size grows by 24 dialog units in pixels plus 3, and the frame stays as it is, so
    // the client area gains the same amount.
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + grow.bottom + 3,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CString caption;
    m_pToolBar->GetWindowText(caption);
    if (!caption.IsEmpty()) {
        CString title;
        GetWindowText(title);
        SetWindowText(title + " - " + caption);
    }
    return Default();
}

void CCustomizeDialog::OnTextOptionChosen() {
    const int chosen = m_textOptions.GetCurSel();
    // No entry is selected, so the earlier option stays.
    if (chosen < 0)
        return;
    m_nTextOption = chosen;
    m_pToolBar->ApplyTextOptions(chosen, TRUE);
}

void CCustomizeDialog::SetTextOption(int option) {
    m_nTextOption = option;
    // Setting the selection by code sends no CBN_SELENDOK, so this does not run
    // OnTextOptionChosen.
    if (m_textOptions.m_hWnd != nullptr)
        m_textOptions.SetCurSel(option);
}

void CCustomizeDialog::SetIconOption(int option) {
    m_nIconOption = option;
    if (m_iconOptions.m_hWnd == nullptr)
        return;
    m_iconOptions.SetCurSel(option);
    SetListItemHeights();
}

void CCustomizeDialog::SetListItemHeights() {
    // Leaves 6 pixels beyond the picture: one 16 pixels high gives rows of 22.
    const int height = CToolBarEx::ImageSizeOf(m_nIconOption).cy + 6;
    for (int id : {platform::kCustomizeAvailableList, platform::kCustomizeCurrentList})
        if (CWnd* list = GetDlgItem(id)) {
            list->SendMessage(LB_SETITEMHEIGHT, 0, height);
            list->Invalidate();
        }
}

/*
 * Runs one modal dialog in four modes, with m_mode choosing the kind of name box, the icon, the
 * height and which checks OK makes. The caller sets m_mode and m_page before the modal run;
 * OnInitDialog copies the record into the controls and OnOK copies them back before it judges the
 * name. In the open mode the list of saved pages drives the other fields through OnNameSelChange,
 * while in the other modes typing a name drives the shortcut through OnNameEditChange. Refusals
 * leave the dialog open, with m_page already holding the refused input.
 */
#include "lmr/frame/zov_dlg_new_page.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/page_type_maps.h"

#include "common/controls/shell_dialog_table.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNCREATE(CZovDlgNewPage, CZovBaseDialog)

namespace {

constexpr UINT kNewPageIcon = 10157;
constexpr UINT kSaveAsIcon = 10112;
constexpr UINT kOpenPageIcon = 10113;
constexpr int kCutHeight = 148;
constexpr int kDropDownExtra = 300;
constexpr int kShortcutLimit = 6;
constexpr int kAbbreviationBytes = 16;
constexpr char kRefusalCaption[] = "提示";

// The combo box here only marks a place, as CreateNameBox swaps it for one of the style the mode
// needs. The delete button lacks WS_VISIBLE, so it stays hidden until FillSavedPages has found a
// page to list.
const platform::DialogResource newPageTemplate(ShellDialogTable(
    CZovDlgNewPage::kTemplateId, "新建页面", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240, 150,
    {
        {-1, "Static", "名称：", WS_VISIBLE | SS_LEFT, 8, 10, 50, 10},
        {CZovDlgNewPage::kNameBox, "ComboBox", "", WS_VISIBLE | CBS_SIMPLE, 60, 8, 120, 14},
        {-1, "Static", "键盘精灵：", WS_VISIBLE | SS_LEFT, 8, 28, 50, 10},
        {CZovDlgNewPage::kShortcutEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_UPPERCASE, 60,
         26, 120, 12},
        {-1, "Static", "描述：", WS_VISIBLE | SS_LEFT, 8, 44, 50, 10},
        {CZovDlgNewPage::kDescriptionEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 60, 42, 120, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 186, 8, 48, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 186, 26, 48, 14},
        {CZovDlgNewPage::kDeleteButton, "Button", "删除", WS_TABSTOP, 186, 44, 48, 14},
        {CZovDlgNewPage::kModeIcon, "Static", "", WS_VISIBLE | SS_ICON, 8, 58, 20, 20},
        {-1, "Button", "其他选项：", WS_VISIBLE | BS_GROUPBOX, 4, 84, 232, 62},
        {CZovDlgNewPage::kNotOverwritableCheck, "Button", "页面关闭时，不自动保存。",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 96, 200, 12},
        {CZovDlgNewPage::kFixedPanesCheck, "Button", "不允拆分窗口大小拖动。",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 110, 200, 12},
        {10369, "Static", "报价分类名：", WS_VISIBLE | SS_LEFT, 10, 128, 60, 10},
        {CZovDlgNewPage::kCategoryTabEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 72, 126, 100, 12},
    }));

// The characters a page name may not hold (the brackets because it also names a settings section).
bool HoldsRefusedCharacter(const CString& name) {
    return !IsSafePageName(name);
}

// Case is ignored because the name box is made with CBS_UPPERCASE: an opening name "Page1" may
// come back as "PAGE1" and must still count as the same page.
bool SameName(const CString& a, const CString& b) {
    return a.CompareNoCase(b) == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CZovDlgNewPage, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, CZovDlgNewPage::kNameBox, &CZovDlgNewPage::OnNameSelChange)
ON_CONTROL(CBN_EDITCHANGE, CZovDlgNewPage::kNameBox, &CZovDlgNewPage::OnNameEditChange)
ON_COMMAND(CZovDlgNewPage::kDeleteButton, &CZovDlgNewPage::OnDelete)
END_MESSAGE_MAP()

CZovDlgNewPage::CZovDlgNewPage(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

UINT CZovDlgNewPage::GetModeIcon() const {
    switch (m_mode) {
    case kSaveAs:
        return kSaveAsIcon;
    case kOpenPage:
        return kOpenPageIcon;
    default:
        return kNewPageIcon;
    }
}

// The kind of a combo box is fixed when it is created, so the template's one gives up its
// rectangle and is destroyed before another takes its id.
void CZovDlgNewPage::CreateNameBox() {
    CRect rect;
    if (CWnd* placeholder = GetDlgItem(kNameBox)) {
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
        placeholder->DestroyWindow();
    }
    DWORD kind = CBS_DROPDOWN;
    if (m_mode == kNewPage || m_mode == kSaveAs || m_mode == kProperties)
        kind = CBS_SIMPLE;
    else if (m_mode == kOpenPage)
        kind = CBS_DROPDOWNLIST;
    // The height of a drop-down combo box includes its opened list; without the extra the list
    // would have no room to open.
    if (kind != CBS_SIMPLE)
        rect.bottom += kDropDownExtra;
    m_nameBox.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL | CBS_SORT |
                         CBS_UPPERCASE | kind,
                     rect, this, kNameBox);
    m_nameBox.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT, 0, 0), 0);
}

// Lists the pages flagged for the main menu, except the one the active frame shows. With no active
// page frame, shown stays empty and excludes nothing that has a name.
void CZovDlgNewPage::FillSavedPages() {
    CString shown;
    if (auto* active = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
        shown = active->GetPageName();
    const CStringArray names = GetPageInfoSetting().SectionNames();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        PageDefineItem page;
        if (GetPageInfoSetting().GetPageInfo(names[i], &page) != 0 && page.showInMainMenu != 0 &&
            !SameName(names[i], shown))
            m_nameBox.AddString(names[i]);
    }
    // The early return leaves the delete button hidden and OK disabled, so an empty list can only
    // be cancelled.
    if (m_nameBox.GetCount() == 0) {
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return;
    }
    m_nameBox.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the first page's shortcut and description are filled in
    // by a direct call.
    OnNameSelChange();
    GetDlgItem(kDeleteButton)->ShowWindow(SW_SHOW);
}

BOOL CZovDlgNewPage::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (!m_title.IsEmpty())
        SetWindowText(m_title);
    CreateNameBox();
    if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(GetModeIcon())))
        SendDlgItemMessage(kModeIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    if (m_mode == kNewPage || m_mode == kOpenPage) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), kCutHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
    const bool options = m_mode == kNewPage || m_mode == kProperties;
    SetDlgItemText(kShortcutEdit, m_page.shortcut);
    SetDlgItemText(kDescriptionEdit, m_page.description);
    // The new-page mode fills these controls even though its window is cut short, since OnOK reads
    // them back in the same two modes; unfilled, they would overwrite the caller's values with
    // blanks.
    if (options) {
        CheckDlgButton(kNotOverwritableCheck, m_page.notOverwritable != 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kFixedPanesCheck, m_page.fixedPaneSizes != 0 ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(kCategoryTabEdit, m_page.fixedCategoryTab);
    }
    // OnOK overwrites m_page.name, so the opening name is kept apart for the rename check.
    if (m_mode == kProperties)
        m_openingName = m_page.name;
    // The shortcut is made from the name's pinyin initials as the user types it; the table is read
    // as the dialog opens, so an edited "pyjc.dat" counts at once.
    if (m_mode != kOpenPage)
        LoadPinyinTable();
    if (m_mode == kOpenPage) {
        SendDlgItemMessage(kShortcutEdit, EM_SETREADONLY, TRUE, 0);
        SendDlgItemMessage(kDescriptionEdit, EM_SETREADONLY, TRUE, 0);
        FillSavedPages();
    } else {
        m_nameBox.SetWindowText(m_page.name);
    }
    SendDlgItemMessage(kShortcutEdit, EM_LIMITTEXT, kShortcutLimit, 0);
    m_nameBox.SetFocus();
    m_nameBox.SetEditSel(0, -1);
    // FALSE tells the dialog manager to leave the focus set above where it is.
    return FALSE;
}

// Each edit replaces the shortcut, even one typed by hand, so the user's own shortcut has to be
// entered after the name.
void CZovDlgNewPage::OnNameEditChange() {
    CString name;
    m_nameBox.GetWindowText(name);
    if (name.IsEmpty()) {
        SetDlgItemText(kShortcutEdit, "");
        return;
    }
    char initials[kAbbreviationBytes + 1] = {};
    GetPinyinAbbreviation(name, initials, name.GetLength());
    SetDlgItemText(kShortcutEdit, initials);
}

CString CZovDlgNewPage::SelectedName() {
    CString name;
    const int selected = m_nameBox.GetCurSel();
    if (selected >= 0)
        m_nameBox.GetLBText(selected, name);
    return name;
}

void CZovDlgNewPage::OnNameSelChange() {
    PageDefineItem page;
    if (GetPageInfoSetting().GetPageInfo(SelectedName(), &page) != 1)
        return;
    SetDlgItemText(kShortcutEdit, page.shortcut);
    SetDlgItemText(kDescriptionEdit, page.description);
}

void CZovDlgNewPage::Refuse(const CString& text) {
    ::MessageBox(m_hWnd, text, kRefusalCaption, MB_OK | MB_ICONWARNING);
    m_nameBox.SetFocus();
}

// Whether the name may name a page; a refusal has been shown when not.
BOOL CZovDlgNewPage::CheckName(const CString& name) {
    if (name.IsEmpty()) {
        Refuse("页面名称不能为空，请输入。");
        return FALSE;
    }
    if (HoldsRefusedCharacter(name)) {
        Refuse("页面名称不能包含下列任何字符之一:\r\\/:*\"<>|");
        return FALSE;
    }
    // The shortcut is judged from m_page, so OnOK must read the edit box before it calls this
    // method.
    if (m_page.shortcut.IsEmpty()) {
        Refuse("键盘精灵不能为空，请输入。");
        // Refuse has just put the focus on the name box, so this has to follow it.
        GetDlgItem(kShortcutEdit)->SetFocus();
        return FALSE;
    }
    CStringArray list;
    if (IsSystemPageName(name, &list)) {
        CString all;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            all += list[i];
        CString text;
        text.Format("\r\n1、抱歉！\" %s \"是系统页面名称，请换一个名称。\r\n\r\n2、%s",
                    static_cast<LPCSTR>(name), static_cast<LPCSTR>(all));
        Refuse(text);
        return FALSE;
    }
    return TRUE;
}

void CZovDlgNewPage::OnOK() {
    // The record is filled before any check, so after a refusal and a cancel it holds the rejected
    // input; the caller may rely on it only after IDOK. The option fields are left as they came in
    // the save-as and open modes.
    GetDlgItemText(kShortcutEdit, m_page.shortcut);
    GetDlgItemText(kDescriptionEdit, m_page.description);
    if (m_mode == kNewPage || m_mode == kProperties) {
        m_page.notOverwritable = IsDlgButtonChecked(kNotOverwritableCheck) ? 1 : 0;
        m_page.fixedPaneSizes = IsDlgButtonChecked(kFixedPanesCheck) ? 1 : 0;
        GetDlgItemText(kCategoryTabEdit, m_page.fixedCategoryTab);
    }
    CString name;
    m_nameBox.GetWindowText(name);
    m_page.name = name;
    if (m_mode == kOpenPage) {
        EndWithResult(IDOK);
        return;
    }
    if (!CheckName(name))
        return;
    if (m_mode == kProperties) {
        PageDefineItem existing;
        // A name that differs from the opening one only in case skips the store, where the page
        // could otherwise find itself and block its own saving.
        if (!SameName(name, m_openingName) && GetPageInfoSetting().GetPageInfo(name, &existing) != 0) {
            CString text;
            text.Format("页面 [%s] 已经存在,请换个名称。", static_cast<LPCSTR>(name));
            ::MessageBox(m_hWnd, text, nullptr, MB_OK);
            m_nameBox.SetFocus();
            return;
        }
        EndWithResult(IDOK);
        return;
    }
    // Reached for a new page and save-as only. It looks at open frames, not at the saved pages.
    if (CUOChildFrame::FindFrameByPageName(name) != nullptr) {
        Refuse("该页面已经打开,无法产生");
        return;
    }
    EndWithResult(IDOK);
}

void CZovDlgNewPage::OnDelete() {
    const CString name = SelectedName();
    if (name.IsEmpty())
        return;
    if (IsPageClosed(name) == 0) {
        Refuse("当前页面不能删除!");
        return;
    }
    CString question;
    question.Format("您确定删除页面\" %s \"吗？", static_cast<LPCSTR>(name));
    if (::MessageBox(m_hWnd, question, kRefusalCaption, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    // The record is read before the deletion, because withdrawing the shortcut needs it and the
    // store no longer has it afterwards.
    PageDefineItem page;
    const int found = GetPageInfoSetting().GetPageInfo(name, &page);
    if (!page.IsOverwritable()) {
        Refuse("系统页面，不能删除!");
        return;
    }
    if (found == 1)
        GetPageInfoSetting().WithdrawPageShortcut(page);
    if (GetPageInfoSetting().DeletePageByName(name) != 1)
        return;
    m_nameBox.DeleteString(static_cast<UINT>(m_nameBox.GetCurSel()));
    if (m_nameBox.GetCount() == 0) {
        m_nameBox.Invalidate();
        GetDlgItem(kDeleteButton)->EnableWindow(FALSE);
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        SetDlgItemText(kShortcutEdit, "");
        SetDlgItemText(kDescriptionEdit, "");
        return;
    }
    // Deleting the selected entry leaves no selection, so the first one is chosen and its details
    // loaded.
    m_nameBox.SetCurSel(0);
    OnNameSelChange();
}

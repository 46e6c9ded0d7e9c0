#include "lmr/views/zov_dlg_new_page.h"

#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/page_type_maps.h"

#include "common/store/pinyin_abbreviation.h"
#include "platform/base/string_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kLabelStyle = SS_LEFT | WS_VISIBLE;
constexpr DWORD kEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kCheckStyle = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;

const platform::DialogResource newPageTemplate(platform::DialogTemplate{
    CZovDlgNewPage::kTemplateId,
    "新建页面",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    230,
    150,
    "MS Shell Dlg",
    8,
    {
        {CZovDlgNewPage::kModeIcon, "Static", "", SS_ICON | WS_VISIBLE, 8, 8, 20, 20},
        {IDC_STATIC, "Static", "名称：", kLabelStyle, 34, 10, 44, 10},
        {CZovDlgNewPage::kNameBox, "ComboBox", "", CBS_SIMPLE | WS_TABSTOP | WS_VISIBLE, 80, 8, 142, 13},
        {IDC_STATIC, "Static", "键盘精灵：", kLabelStyle, 34, 28, 44, 10},
        {CZovDlgNewPage::kShortcutEdit, "Edit", "", kEditStyle | ES_UPPERCASE, 80, 26, 142, 13},
        {IDC_STATIC, "Static", "描述：", kLabelStyle, 34, 46, 44, 10},
        {CZovDlgNewPage::kDescriptionEdit, "Edit", "", kEditStyle, 80, 44, 142, 13},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 62, 66, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 116, 66, 50, 14},
        {CZovDlgNewPage::kDeleteButton, "Button", "删除", BS_PUSHBUTTON | WS_TABSTOP, 170, 66, 50, 14},
        {IDC_STATIC, "Button", "其他选项：", BS_GROUPBOX | WS_VISIBLE, 8, 88, 214, 56},
        {CZovDlgNewPage::kNotOverwritableCheck, "Button", "页面关闭时，不自动保存。", kCheckStyle, 16, 100,
         198, 10},
        {CZovDlgNewPage::kFixedPanesCheck, "Button", "不允拆分窗口大小拖动。", kCheckStyle, 16, 114, 198, 10},
        {CZovDlgNewPage::kCategoryTabLabel, "Static", "报价分类名：", kLabelStyle, 16, 130, 50, 10},
        {CZovDlgNewPage::kCategoryTabEdit, "Edit", "", kEditStyle, 68, 128, 146, 13},
    }});

// The icon of each mode.
constexpr UINT kNewPageIcon = 10157;
constexpr UINT kSaveAsIcon = 10112;
constexpr UINT kOpenIcon = 10113;
// Without the options group the dialog is this high, in pixels.
constexpr int kShortHeight = 148;
constexpr int kDropDownExtra = 300;
constexpr int kShortcutLimit = 6;
constexpr int kInitialsLimit = 16;
constexpr char kForbiddenNameText[] = "页面名称不能包含下列任何字符之一:\r\\/:*\"<>|";

UINT IconOfMode(int mode) {
    switch (mode) {
    case CZovDlgNewPage::kSaveAs:
        return kSaveAsIcon;
    case CZovDlgNewPage::kOpen:
        return kOpenIcon;
    default:
        return kNewPageIcon;
    }
}

DWORD NameBoxKind(int mode) {
    switch (mode) {
    case CZovDlgNewPage::kNewPage:
    case CZovDlgNewPage::kSaveAs:
    case CZovDlgNewPage::kProperties:
        return CBS_SIMPLE;
    case CZovDlgNewPage::kOpen:
        return CBS_DROPDOWNLIST;
    default:
        return CBS_DROPDOWN;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CZovDlgNewPage, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, CZovDlgNewPage::kNameBox, &CZovDlgNewPage::OnNameSelChange)
ON_CONTROL(CBN_EDITCHANGE, CZovDlgNewPage::kNameBox, &CZovDlgNewPage::OnNameEditChange)
ON_CONTROL(CBN_EDITUPDATE, CZovDlgNewPage::kNameBox, &CZovDlgNewPage::OnNameEditUpdate)
ON_CONTROL(CBN_KILLFOCUS, CZovDlgNewPage::kNameBox, &CZovDlgNewPage::OnNameKillFocus)
ON_COMMAND(CZovDlgNewPage::kDeleteButton, &CZovDlgNewPage::OnDelete)
END_MESSAGE_MAP()

CZovDlgNewPage::CZovDlgNewPage(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CZovDlgNewPage::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kShortcutEdit, m_page.shortcut);
    DDX_Text(pDX, kDescriptionEdit, m_page.description);
    if (!TakesOptions())
        return;
    DDX_Check(pDX, kNotOverwritableCheck, m_page.notOverwritable);
    DDX_Check(pDX, kFixedPanesCheck, m_page.fixedPaneSizes);
    DDX_Text(pDX, kCategoryTabEdit, m_page.fixedCategoryTab);
}

BOOL CZovDlgNewPage::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (!m_title.IsEmpty())
        SetWindowText(m_title);
    CreateNameBox();
    if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IconOfMode(m_mode))))
        SendDlgItemMessage(kModeIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    if (m_mode != kSaveAs && m_mode != kProperties) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), kShortHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
    if (m_mode == kProperties)
        m_openingName = m_page.name;
    // The shortcut is made from the name's pinyin initials as the user types it; the table is read
    // as the dialog opens, so an edited "pyjc.dat" counts at once.
    if (m_mode != kOpen)
        LoadPinyinTable();
    if (m_mode == kNewPage || m_mode == kProperties)
        m_nameBox.SetWindowText(m_page.name);
    if (m_mode == kOpen) {
        SendDlgItemMessage(kShortcutEdit, EM_SETREADONLY, TRUE, 0);
        SendDlgItemMessage(kDescriptionEdit, EM_SETREADONLY, TRUE, 0);
        FillSavedPages();
    }
    SendDlgItemMessage(kShortcutEdit, EM_LIMITTEXT, kShortcutLimit, 0);
    m_nameBox.SetFocus();
    m_nameBox.SetEditSel(0, -1);
    return FALSE;
}

void CZovDlgNewPage::CreateNameBox() {
    CWnd* placeholder = GetDlgItem(kNameBox);
    CRect rect;
    placeholder->GetWindowRect(&rect);
    ScreenToClient(&rect);
    placeholder->DestroyWindow();
    const DWORD kind = NameBoxKind(m_mode);
    if (kind != CBS_SIMPLE)
        rect.bottom += kDropDownExtra;
    m_nameBox.Create(kind | WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL | CBS_SORT |
                         CBS_UPPERCASE,
                     rect, this, kNameBox);
    m_nameBox.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT, 0, 0), FALSE);
}

void CZovDlgNewPage::FillSavedPages() {
    CUOPageInfoSetting& store = GetPageInfoSetting();
    CStringArray names;
    names.Copy(store.SectionNames());
    auto* active = GetActiveChildFrame();
    const CString shown = active != nullptr ? active->GetPageDefinition().name : CString();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        PageDefineItem page;
        if (store.GetPageInfo(names[i], &page) != 0 && page.showInMainMenu != 0 &&
            page.name.CompareNoCase(shown) != 0)
            m_nameBox.AddString(page.name);
    }
    if (m_nameBox.GetCount() == 0) {
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return;
    }
    m_nameBox.SetCurSel(0);
    OnNameSelChange();
    GetDlgItem(kDeleteButton)->ShowWindow(SW_SHOW);
}

void CZovDlgNewPage::OnNameEditChange() {
    CString name;
    m_nameBox.GetWindowText(name);
    char initials[kInitialsLimit + 1] = {};
    if (!name.IsEmpty())
        GetPinyinAbbreviation(name, initials, name.GetLength());
    SetDlgItemText(kShortcutEdit, CString(initials, static_cast<int>(strnlen(initials, kInitialsLimit))));
}

void CZovDlgNewPage::OnNameSelChange() {
    const int selected = m_nameBox.GetCurSel();
    if (selected < 0)
        return;
    CString name;
    m_nameBox.GetLBText(selected, name);
    PageDefineItem page;
    if (GetPageInfoSetting().GetPageInfo(name, &page) != 1)
        return;
    SetDlgItemText(kShortcutEdit, page.shortcut);
    SetDlgItemText(kDescriptionEdit, page.description);
}

void CZovDlgNewPage::Refuse(const CString& text, UINT focus) {
    ::MessageBox(m_hWnd, text, "提示", MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(static_cast<int>(focus)))
        control->SetFocus();
}

void CZovDlgNewPage::OnOK() {
    if (!UpdateData(TRUE))
        return;
    m_nameBox.GetWindowText(m_page.name);
    if (m_mode == kOpen) {
        EndWithResult(IDOK);
        return;
    }
    if (m_page.name.IsEmpty()) {
        Refuse("页面名称不能为空，请输入。", kNameBox);
        return;
    }
    // Names that cannot be file names are refused whole: separators, "..", control characters.
    if (!IsSafePageName(m_page.name)) {
        Refuse(kForbiddenNameText, kNameBox);
        return;
    }
    if (m_page.shortcut.IsEmpty()) {
        Refuse("键盘精灵不能为空，请输入。", kShortcutEdit);
        return;
    }
    CStringArray pageTypes;
    if (IsSystemPageName(m_page.name, &pageTypes)) {
        CString list;
        for (INT_PTR i = 0; i < pageTypes.GetSize(); ++i)
            list += pageTypes[i] + "\r\n";
        CString text;
        text.Format("\r\n1、抱歉！\" %s \"是系统页面名称，请换一个名称。\r\n\r\n2、%s",
                    static_cast<LPCSTR>(m_page.name), static_cast<LPCSTR>(list));
        Refuse(text, kNameBox);
        return;
    }
    if (m_mode == kProperties) {
        PageDefineItem existing;
        if (m_page.name.CompareNoCase(m_openingName) != 0 &&
            GetPageInfoSetting().GetPageInfo(m_page.name, &existing) != 0) {
            CString text;
            text.Format("页面 [%s] 已经存在,请换个名称。", static_cast<LPCSTR>(m_page.name));
            ::MessageBox(m_hWnd, text, "", MB_OK);
            m_nameBox.SetFocus();
            return;
        }
        EndWithResult(IDOK);
        return;
    }
    if (FindPageFrameShowing(m_page.name) != nullptr) {
        Refuse("该页面已经打开,无法产生", kNameBox);
        return;
    }
    EndWithResult(IDOK);
}

void CZovDlgNewPage::OnCancel() {
    EndWithResult(IDCANCEL);
}

void CZovDlgNewPage::OnDelete() {
    const int selected = m_nameBox.GetCurSel();
    if (selected < 0)
        return;
    CString name;
    m_nameBox.GetLBText(selected, name);
    if (FindPageFrameShowing(name) != nullptr) {
        ::MessageBox(m_hWnd, "当前页面不能删除!", "提示", MB_ICONWARNING);
        return;
    }
    CString question;
    question.Format("您确定删除页面\" %s \"吗？", static_cast<LPCSTR>(name));
    if (::MessageBox(m_hWnd, question, "提示", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    CUOPageInfoSetting& store = GetPageInfoSetting();
    PageDefineItem page;
    const int found = store.GetPageInfo(name, &page);
    if (!page.IsOverwritable()) {
        ::MessageBox(m_hWnd, "系统页面，不能删除!", "提示", MB_ICONWARNING);
        return;
    }
    if (found == 1)
        store.WithdrawPageShortcut(page);
    if (store.DeletePageByName(name) != 1)
        return;
    m_nameBox.DeleteString(static_cast<UINT>(selected));
    if (m_nameBox.GetCount() > 0) {
        m_nameBox.SetCurSel(0);
        OnNameSelChange();
        return;
    }
    m_nameBox.Invalidate();
    GetDlgItem(kDeleteButton)->EnableWindow(FALSE);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    SetDlgItemText(kShortcutEdit, "");
    SetDlgItemText(kDescriptionEdit, "");
}

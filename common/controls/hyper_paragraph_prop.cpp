#include "common/controls/hyper_paragraph_prop.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"

namespace {
using P = CHyperParagraphProp;

const platform::DialogResource kParagraphTemplate(TerminalDialogTable(
    P::kTemplateId, "段落属性", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 220, 116,
    {
        {-1, "BUTTON", "空白", BS_GROUPBOX | WS_VISIBLE, 6, 4, 208, 42},
        {-1, "STATIC", "段前", WS_VISIBLE, 14, 16, 36, 10},
        {P::kMarginTopId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 52, 14, 50, 13},
        {-1, "STATIC", "段后", WS_VISIBLE, 112, 16, 36, 10},
        {P::kMarginBottomId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 156, 14, 50, 13},
        {-1, "STATIC", "文本左边", WS_VISIBLE, 14, 31, 36, 10},
        {P::kMarginLeftId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 52, 29, 50, 13},
        {-1, "STATIC", "文本右边", WS_VISIBLE, 112, 31, 36, 10},
        {P::kMarginRightId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 156, 29, 50, 13},
        {-1, "BUTTON", "其他", BS_GROUPBOX | WS_VISIBLE, 6, 48, 208, 44},
        {-1, "STATIC", "对齐方式", WS_VISIBLE, 14, 60, 36, 10},
        {P::kAlignId, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP, 52, 58, 50,
         80},
        {-1, "STATIC", "首行缩进", WS_VISIBLE, 112, 60, 36, 10},
        {P::kTextIndentId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 156, 58, 50, 13},
        {-1, "STATIC", "单字间距", WS_VISIBLE, 14, 76, 36, 10},
        {P::kLetterSpacingId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 52, 74, 50, 13},
        {-1, "STATIC", "行距大小", WS_VISIBLE, 112, 76, 36, 10},
        {P::kLineHeightId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 156, 74, 34, 13},
        {P::kLineHeightPresetsId, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP,
         190, 74, 16, 80},
        {IDOK, "BUTTON", "确定", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 106, 98, 50, 14},
        {IDCANCEL, "BUTTON", "取消", WS_VISIBLE | WS_TABSTOP, 162, 98, 50, 14},
    }));

const char* const kAlignTexts[] = {"默认", "左对齐", "右对齐", "居中对齐", "两端对齐"};
const char* const kLineHeightPresets[] = {"多倍行距", "默认", "单倍行距", "1.5 倍行距", "2 倍行距"};
// What each preset writes into the line height; null keeps what is there.
const char* const kLineHeightValues[] = {nullptr, "", "1", "1.5", "2"};
} // namespace

CHyperParagraphProp::CHyperParagraphProp(CWnd* pParent) : CZovBaseDialog(kTemplateId, pParent) {}

BOOL CHyperParagraphProp::OnInitDialog() {
    for (const char* text : kAlignTexts)
        SendDlgItemMessage(kAlignId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const char* text : kLineHeightPresets)
        SendDlgItemMessage(kLineHeightPresetsId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    const BOOL result = CZovBaseDialog::OnInitDialog();
    CRect edit;
    m_lineHeightEdit.GetWindowRect(&edit);
    SendDlgItemMessage(kLineHeightPresetsId, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(edit.Width()), 0);
    m_lineHeightEdit.SetWindowText(m_strLineHeight);
    return result;
}

void CHyperParagraphProp::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kMarginTopId, m_strMarginTop);
    DDX_Text(pDX, kMarginBottomId, m_strMarginBottom);
    DDX_Text(pDX, kMarginLeftId, m_strMarginLeft);
    DDX_Text(pDX, kMarginRightId, m_strMarginRight);
    DDX_CBIndex(pDX, kAlignId, m_nAlign);
    DDX_Text(pDX, kTextIndentId, m_strTextIndent);
    DDX_Text(pDX, kLetterSpacingId, m_strLetterSpacing);
    DDX_CBIndex(pDX, kLineHeightPresetsId, m_nLineHeightPreset);
    DDX_Control(pDX, kLineHeightId, m_lineHeightEdit);
}

BOOL CHyperParagraphProp::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != kLineHeightPresetsId)
        return CZovBaseDialog::OnCommand(wParam, lParam);
    switch (HIWORD(wParam)) {
    case CBN_SELCHANGE:
        OnPresetChosen();
        return TRUE;
    case CBN_DROPDOWN:
        OnPresetsDropDown();
        return TRUE;
    case CBN_CLOSEUP:
        OnPresetsClosed();
        return TRUE;
    default:
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
}

void CHyperParagraphProp::ShowLineHeight() {
    m_lineHeightEdit.SetWindowText(m_strLineHeight);
    m_lineHeightEdit.SetFocus();
}

void CHyperParagraphProp::OnPresetChosen() {
    UpdateData(TRUE);
    // What the user typed stays unless a preset says otherwise.
    m_lineHeightEdit.GetWindowText(m_strLineHeight);
    if (m_nLineHeightPreset >= 0 && m_nLineHeightPreset < static_cast<int>(std::size(kLineHeightValues)) &&
        kLineHeightValues[m_nLineHeightPreset] != nullptr)
        m_strLineHeight = kLineHeightValues[m_nLineHeightPreset];
    SendDlgItemMessage(kLineHeightPresetsId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ShowLineHeight();
    UpdateData(TRUE);
}

void CHyperParagraphProp::OnPresetsDropDown() {
    UpdateData(TRUE);
    m_lineHeightEdit.GetWindowText(m_strLineHeight);
    SendDlgItemMessage(kLineHeightPresetsId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ShowLineHeight();
    UpdateData(TRUE);
}

void CHyperParagraphProp::OnPresetsClosed() {
    UpdateData(TRUE);
    SetDlgItemText(kLineHeightPresetsId, m_strLineHeight);
    ShowLineHeight();
    UpdateData(TRUE);
}

void CHyperParagraphProp::OnOK() {
    UpdateData(TRUE);
    m_lineHeightEdit.GetWindowText(m_strLineHeight);
    CZovBaseDialog::OnOK();
}

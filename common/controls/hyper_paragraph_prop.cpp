#include "common/controls/hyper_paragraph_prop.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"

namespace {
using P = CHyperParagraphProp;

const platform::DialogResource kParagraphTemplate(platform::DialogTemplate{
    P::kTemplateId,
    "段落属性",
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    0,
    220,
    150,
    "宋体",
    9,
    {
        {-1, "STATIC", "段前", WS_VISIBLE, 10, 12, 40, 10},
        {P::kMarginTopId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 52, 10, 50, 13},
        {-1, "STATIC", "段后", WS_VISIBLE, 112, 12, 40, 10},
        {P::kMarginBottomId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 156, 10, 50, 13},
        {-1, "STATIC", "文本左边", WS_VISIBLE, 10, 30, 40, 10},
        {P::kMarginLeftId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 52, 28, 50, 13},
        {-1, "STATIC", "文本右边", WS_VISIBLE, 112, 30, 40, 10},
        {P::kMarginRightId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 156, 28, 50, 13},
        {-1, "STATIC", "对齐方式", WS_VISIBLE, 10, 48, 40, 10},
        {P::kAlignId, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP, 52, 46, 80,
         80},
        {-1, "STATIC", "首行缩进", WS_VISIBLE, 10, 66, 40, 10},
        {P::kTextIndentId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 52, 64, 50, 13},
        {-1, "STATIC", "单字间距", WS_VISIBLE, 112, 66, 40, 10},
        {P::kLetterSpacingId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 156, 64, 50, 13},
        {-1, "STATIC", "行距大小", WS_VISIBLE, 10, 84, 40, 10},
        {P::kLineHeightPresetsId, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP, 52,
         82, 50, 80},
        {P::kLineHeightId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 112, 82, 50, 13},
        {IDOK, "BUTTON", "确定", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 106, 128, 50, 14},
        {IDCANCEL, "BUTTON", "取消", WS_VISIBLE | WS_TABSTOP, 162, 128, 50, 14},
    }});

const char* const kAlignTexts[] = {"默认", "左对齐", "右对齐", "居中对齐", "两端对齐"};
const char* const kLineHeights[] = {"1", "1.5", "2", "2.5", "3"};
} // namespace

CHyperParagraphProp::CHyperParagraphProp() : CZovBaseDialog(kTemplateId, nullptr) {}

BOOL CHyperParagraphProp::OnInitDialog() {
    for (const char* text : kAlignTexts)
        SendDlgItemMessage(kAlignId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const char* text : kLineHeights)
        SendDlgItemMessage(kLineHeightPresetsId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return CZovBaseDialog::OnInitDialog();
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
    DDX_Text(pDX, kLineHeightId, m_strLineHeight);
}

BOOL CHyperParagraphProp::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A preset chosen becomes the line height typed.
    if (LOWORD(wParam) == kLineHeightPresetsId && HIWORD(wParam) == CBN_SELCHANGE) {
        const int chosen = static_cast<int>(SendDlgItemMessage(kLineHeightPresetsId, CB_GETCURSEL, 0, 0));
        if (chosen >= 0 && chosen < static_cast<int>(std::size(kLineHeights)))
            SetDlgItemText(kLineHeightId, kLineHeights[chosen]);
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

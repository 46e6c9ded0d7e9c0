#include "lmr/info/editor/hyper_hr_properties.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"

namespace {
using H = CHyperHrProperties;

const platform::DialogResource kRuleTemplate(TerminalDialogTable(
    H::kTemplateId, "分隔符属性", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 180, 100,
    {
        {-1, "STATIC", "长度（像素，％）", WS_VISIBLE, 10, 12, 70, 10},
        {H::kWidthId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 84, 10, 80, 13},
        {-1, "STATIC", "颜色", WS_VISIBLE, 10, 30, 70, 10},
        {H::kColorId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 84, 28, 80, 13},
        {-1, "STATIC", "高度（像素）", WS_VISIBLE, 10, 48, 70, 10},
        {H::kSizeId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 84, 46, 80, 13},
        {-1, "STATIC", "格式", WS_VISIBLE, 10, 66, 70, 10},
        {H::kShadingId, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP, 84, 64, 80,
         60},
        {IDOK, "BUTTON", "确定", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 114, 82, 50, 14},
    }));
} // namespace

CHyperHrProperties::CHyperHrProperties(CWnd* owner) : CZovBaseDialog(kTemplateId, owner) {}

BOOL CHyperHrProperties::OnInitDialog() {
    for (const char* text : {"阴影", "无阴影"})
        SendDlgItemMessage(kShadingId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return CZovBaseDialog::OnInitDialog();
}

void CHyperHrProperties::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kWidthId, m_strWidth);
    DDX_Text(pDX, kColorId, m_strColor);
    DDX_Text(pDX, kSizeId, m_strSize);
    DDX_CBIndex(pDX, kShadingId, m_nShading);
}

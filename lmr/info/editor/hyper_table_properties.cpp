#include "lmr/info/editor/hyper_table_properties.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/combo_box.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"

namespace {
using T = CHyperTableProperties;

const platform::DialogResource kTableTemplate(TerminalDialogTable(
    T::kTemplateId, "表格属性", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 230, 196,
    {
        {-1, "BUTTON", "大小", BS_GROUPBOX | WS_VISIBLE, 7, 4, 216, 32},
        {-1, "STATIC", "行数", WS_VISIBLE, 14, 18, 30, 10},
        {T::kRowsId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 48, 16, 50, 13},
        {-1, "STATIC", "列数", WS_VISIBLE, 112, 18, 30, 10},
        {T::kColumnsId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 148, 16, 50, 13},
        {-1, "BUTTON", "属性", BS_GROUPBOX | WS_VISIBLE, 7, 40, 216, 130},
        {-1, "STATIC", "边框宽度（像素）", WS_VISIBLE, 14, 54, 80, 10},
        {T::kBorderId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 100, 52, 60, 13},
        {-1, "STATIC", "边框颜色", WS_VISIBLE, 14, 70, 80, 10},
        {T::kBorderColorId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 100, 68, 60, 13},
        {-1, "STATIC", "背景色", WS_VISIBLE, 14, 86, 80, 10},
        {T::kBackgroundId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 100, 84, 60, 13},
        {-1, "STATIC", "单元格衬垫", WS_VISIBLE, 14, 102, 80, 10},
        {T::kCellPaddingId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 100, 100, 60, 13},
        {-1, "STATIC", "单元格间隔", WS_VISIBLE, 14, 118, 80, 10},
        {T::kCellSpacingId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 100, 116, 60, 13},
        {-1, "STATIC", "宽度（像素或％）", WS_VISIBLE, 14, 134, 80, 10},
        {T::kWidthId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 100, 132, 60, 13},
        {-1, "STATIC", "高度（像素或％）", WS_VISIBLE, 14, 150, 80, 10},
        {T::kHeightId, "EDIT", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 100, 148, 60, 13},
        {T::kRulesId, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP, 166, 52, 52,
         80},
        {IDOK, "BUTTON", "确定", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 173, 176, 50, 14},
    }));

const char* const kRulesTexts[] = {"所有的线和边框", "水平线和边框", "垂直线和边框", "仅仅边框"};
} // namespace

CHyperTableProperties::CHyperTableProperties(CWnd* owner) : CZovBaseDialog(kTemplateId, owner) {}

BOOL CHyperTableProperties::OnInitDialog() {
    for (const char* text : kRulesTexts)
        SendDlgItemMessage(kRulesId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    CZovBaseDialog::OnInitDialog();
    if (CWnd* rows = GetDlgItem(kRowsId))
        rows->EnableWindow(m_bInsertMode);
    if (CWnd* columns = GetDlgItem(kColumnsId))
        columns->EnableWindow(m_bInsertMode);
    return TRUE;
}

void CHyperTableProperties::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kBorderId, m_strBorder);
    DDX_Text(pDX, kBorderColorId, m_strBorderColor);
    DDX_Text(pDX, kBackgroundId, m_strBackground);
    DDX_Text(pDX, kCellPaddingId, m_strCellPadding);
    DDX_Text(pDX, kCellSpacingId, m_strCellSpacing);
    DDX_Text(pDX, kWidthId, m_strWidth);
    DDX_Text(pDX, kHeightId, m_strHeight);
    DDX_CBIndex(pDX, kRulesId, m_nRules);
    DDX_Text(pDX, kRowsId, m_strRows);
    DDX_Text(pDX, kColumnsId, m_strColumns);
}

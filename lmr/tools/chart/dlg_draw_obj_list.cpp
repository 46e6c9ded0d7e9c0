/*
 * Shows the lines of one figure in a modal list and turns button presses and double clicks into
 * commands on the figure's line host. FillList copies names and colours once, at opening; from
 * then on a row is tied to its line only by its index, which LineAt turns back into a pointer.
 * Whatever removes a line must therefore remove the row at the same position, as both delete
 * handlers do. The dialog frees no line itself but passes the host a code.
 */
#include "lmr/tools/chart/dlg_draw_obj_list.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/views/uo_base_view.h"

#include "common/stock/stock_user_info.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

// LBS_NOTIFY is what makes the list box send LBN_DBLCLK to the dialog; without it the double-click
// entry of the message map would never run.
const platform::DialogResource listTemplate(TerminalDialogTable(
    CDlgDrawObjList::kTemplateId, "画线列表", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 150,
    {
        {CDlgDrawObjList::kLineList, "ListBox", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 6, 6, 110, 138},
        {CDlgDrawObjList::kPropertiesButton, "Button", "属性...", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
         122, 6, 52, 14},
        {CDlgDrawObjList::kDeleteButton, "Button", "删除", WS_VISIBLE | WS_TABSTOP, 122, 26, 52, 14},
        {CDlgDrawObjList::kDeleteAllButton, "Button", "删除所有", WS_VISIBLE | WS_TABSTOP, 122, 46, 52, 14},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 122, 130, 52, 14},
    }));

// The figure's select-and-run codes.
constexpr int kOpenProperties = 0;
constexpr int kDeleteSelected = 2;
constexpr int kDeleteAll = 3;

// Gives null for a missing figure, a missing host and an index outside the lines, so the -1 of an
// empty selection can be passed straight in.
CDrawLine* LineAt(CDrawTechKLine* figure, int index) {
    DrawLineHost* host = figure != nullptr ? figure->GetLineHost() : nullptr;
    if (host == nullptr || index < 0 || index >= static_cast<int>(host->lines.size()))
        return nullptr;
    return host->lines[static_cast<size_t>(index)];
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgDrawObjList, CZovBaseDialog)
ON_CONTROL(BN_CLICKED, CDlgDrawObjList::kPropertiesButton, &CDlgDrawObjList::OnProperties)
ON_CONTROL(LBN_DBLCLK, CDlgDrawObjList::kLineList, &CDlgDrawObjList::OnProperties)
ON_CONTROL(BN_CLICKED, CDlgDrawObjList::kDeleteButton, &CDlgDrawObjList::OnDelete)
ON_CONTROL(BN_CLICKED, CDlgDrawObjList::kDeleteAllButton, &CDlgDrawObjList::OnDeleteAll)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CDlgDrawObjList::CDlgDrawObjList(CDrawTechKLine* figure, CUOView* view, CWnd* parent)
    : CZovBaseDialog(kTemplateId, parent), m_figure(figure), m_view(view) {}

BOOL CDlgDrawObjList::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Must come before FillList, which returns at once while the list has no window.
    m_lineList.SubclassDlgItem(kLineList, this);
    FillList();
    CenterWindow(GetParent());
    return TRUE;
}

void CDlgDrawObjList::FillList() {
    DrawLineHost* host = m_figure != nullptr ? m_figure->GetLineHost() : nullptr;
    if (host == nullptr || m_lineList.m_hWnd == nullptr)
        return;
    for (const CDrawLine* line : host->lines) {
        CUOListBox::ListData item;
        item.value1 = static_cast<int>(line->pen.lopnColor);
        item.text = line->GetToolName();
        m_lineList.AddItem(item);
    }
    m_lineList.SetCurSel(0);
}

void CDlgDrawObjList::OnProperties() {
    if (m_view == nullptr)
        return;
    if (CDrawLine* line = LineAt(m_figure, m_lineList.GetCurSel()))
        m_figure->GetLineHost()->SelectLine(line, m_view, kOpenProperties, 0);
}

void CDlgDrawObjList::OnDelete() {
    const int index = m_lineList.GetCurSel();
    // Checked before the row goes, so that no row is removed without a line to match it.
    if (m_view == nullptr || index < 0 || LineAt(m_figure, index) == nullptr)
        return;
    m_lineList.DeleteItemAt(index);
    // Removing the row left the host's lines untouched, so the index still finds the same line
    // here.
    m_figure->GetLineHost()->SelectLine(LineAt(m_figure, index), m_view, kDeleteSelected, 0);
    // With no row selected, a second press of the button stops at the index check instead of
    // taking the line that moved up.
    m_lineList.SetCurSel(-1);
}

void CDlgDrawObjList::OnDeleteAll() {
    if (m_view == nullptr || m_figure == nullptr || m_figure->GetLineHost() == nullptr)
        return;
    // Rows shift up after each removal, so row 0 is taken until none is left.
    while (m_lineList.GetCount() > 0)
        m_lineList.DeleteItemAt(0);
    m_figure->GetLineHost()->DoLineCommand(m_view, kDeleteAll, 1);
}

void CDlgDrawObjList::OnLButtonDown(UINT, CPoint point) {
    // The body drags the dialog as its caption does.
    ClientToScreen(&point);
    // Non-client mouse messages carry screen coordinates, hence the conversion first.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void ShowLineList(CUOBaseView* view, CDrawTechKLine* figure) {
    CDlgDrawObjList dialog(figure, view, view);
    // Blocks until the dialog closes; view and figure are held as plain pointers and must last
    // that long.
    dialog.DoModal();
}

/*
 * Edits the pen of an indicator's output lines directly in the indicator. On opening, the three
 * style lists are filled, the lines worth offering are listed, and the first one's style is
 * loaded. From then on OnCommand drives everything: choosing a line loads its style into the
 * lists, and choosing a style writes all three values into the selected line and repaints the
 * chart. The line list holds bare pointers to the indicator's lines, so these must outlive the
 * dialog.
 */
#include "lmr/tools/dialogs/express_style_page.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/output_line.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "platform/window/dialog_template.h"
#include "platform/window/window_api.h"

#include <cstring>

namespace {

using Page = CExpressStylePage;

// The three style lists are drawn by their own class, hence owner-drawn; the line list above them
// is a plain one.
constexpr DWORD kStyleCombo = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;

const platform::DialogResource styleTemplate(TerminalDialogTable(
    Page::kTemplateId, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 170, 104,
    {
        {0xFFFF, "Static", "线条：", WS_VISIBLE, 8, 10, 36, 10},
        {Page::kLineCombo, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 46, 8,
         116, 100},
        {0xFFFF, "Static", "宽度：", WS_VISIBLE, 8, 28, 36, 10},
        {Page::kWidthCombo, "ComboBox", "", kStyleCombo, 46, 26, 116, 100},
        {0xFFFF, "Static", "颜色：", WS_VISIBLE, 8, 46, 36, 10},
        {Page::kColourCombo, "ComboBox", "", kStyleCombo, 46, 44, 116, 120},
        {0xFFFF, "Static", "风格：", WS_VISIBLE, 8, 64, 36, 10},
        {Page::kStyleCombo, "ComboBox", "", kStyleCombo, 46, 62, 116, 100},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 46, 84, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 112, 84, 50, 14},
    }));

// The value is a COLORREF, with red in the lowest byte and blue in the third: 0xFF0000 is blue and
// 0x0000FF red.
struct NamedColour {
    const char* name;
    COLORREF value;
};

// The left column of the colour table, then its right column.
constexpr NamedColour kColours[] = {
    {"黑色", 0x000000},   {"蓝色", 0xFF0000},   {"藏青色", 0xFFFF00}, {"绿色", 0x00FF00},
    {"粉红色", 0xFF00FF}, {"红色", 0x0000FF},   {"黄色", 0x00FFFF},   {"白色", 0xFFFFFF},
    {"深蓝色", 0x800000}, {"深青色", 0x808000}, {"深绿色", 0x008000}, {"深粉红色", 0x800080},
    {"深红色", 0x000080}, {"褐色", 0x008080},   {"灰色", 0x808080},   {"亮灰色", 0xC0C0C0},
};

constexpr char kHiddenLinePrefix[] = "DEFAULTDRAWLINE";
constexpr char kForeignColourName[] = "当前";

LineStyleItem Named(int value, const char* name) {
    LineStyleItem item{value, {}, 0};
    // The text starts zeroed and at most kTextSize - 1 characters are copied, so it stays
    // terminated even when a long name is cut.
    std::strncpy(item.text, name, LineStyleItem::kTextSize - 1);
    return item;
}

// The item of the value, selected; one is added (named as given) when the list has none.
void SelectOrAdd(CLineStyleComboBox& combo, int value, const char* name) {
    if (combo.SelectByValue(value) >= 0)
        return;
    // If the item can't be added, the list keeps its former selection.
    const int added = combo.AddItem(Named(value, name));
    if (added >= 0)
        combo.SetCurSel(added);
}

} // namespace

CExpressStylePage::CExpressStylePage(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL CExpressStylePage::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Without an indicator there is neither a caption nor a line to show, so the dialog ends as
    // cancelled before any list is set up.
    if (m_indicator == nullptr) {
        EndWithResult(IDCANCEL);
        return TRUE;
    }
    CString caption;
    caption.Format("设置 \" %s \" 颜色...", m_indicator->GetLineDef().name.GetString());
    SetWindowText(caption);
    // The members must be attached to their controls before the fill below, which works through
    // them.
    m_lines.SubclassDlgItem(kLineCombo, this);
    m_widths.SubclassDlgItem(kWidthCombo, this);
    m_colours.SubclassDlgItem(kColourCombo, this);
    m_styles.SubclassDlgItem(kStyleCombo, this);
    FillStyleCombos();
    ListLines();
    return TRUE;
}

void CExpressStylePage::FillStyleCombos() {
    m_widths.SetKind(kLineWidthKind);
    m_colours.SetKind(kLineColorKind);
    m_styles.SetKind(kLineStyleKind);
    m_widths.AddPenWidths();
    for (const NamedColour& colour : kColours)
        m_colours.AddItem(Named(static_cast<int>(colour.value), colour.name));
    m_styles.AddPenStyles();
    // These start values come from the members. They stay visible only when no line is offered, as
    // ListLines otherwise loads the first line's style over them.
    m_widths.SelectByValue(m_width);
    m_colours.SelectByValue(static_cast<int>(m_colour));
    m_styles.SelectByValue(m_penStyle);
}

void CExpressStylePage::ListLines() {
    for (int i = 0; i < m_indicator->GetLinePropertyCount(); ++i) {
        CLineProperty* line = m_indicator->GetLineProperty(i);
        // Skipped are lines without values, lines not flagged as drawn, and those whose name
        // starts with the hidden prefix. sizeof counts the terminator, so one is taken off to
        // compare 15 characters.
        if (line == nullptr || line->IsEmpty() || !line->TestDrawFlag(kDrawnLineFlag) ||
            line->name.Left(static_cast<int>(sizeof(kHiddenLinePrefix) - 1)) == kHiddenLinePrefix)
            continue;
        const int index = m_lines.AddString(line->name);
        // The pointer is stored at the index AddString returned, which ties each name to its own
        // line wherever the list puts it.
        m_lines.SetItemDataPtr(index, line);
    }
    if (m_lines.GetCount() > 0) {
        m_lines.SetCurSel(0);
        // Index 0 has just been selected in a list that isn't empty, so SelectedLine can't return
        // null here.
        LoadLineStyle(*SelectedLine());
    }
}

CLineProperty* CExpressStylePage::SelectedLine() const {
    const int index = m_lines.GetCurSel();
    return index >= 0 ? static_cast<CLineProperty*>(m_lines.GetItemDataPtr(index)) : nullptr;
}

void CExpressStylePage::LoadLineStyle(const CLineProperty& line) {
    SelectOrAdd(m_widths, static_cast<int>(line.style.width), "");
    // A colour outside the table is added under the name 当前. Entries added for one line stay in
    // the list for the others.
    SelectOrAdd(m_colours, static_cast<int>(line.style.colour), kForeignColourName);
    SelectOrAdd(m_styles, static_cast<int>(line.style.penStyle), "");
}

void CExpressStylePage::ApplyStyle() {
    int width = 0, colour = 0, penStyle = 0;
    // All three values are needed, because the whole style is written each time; with one list
    // unselected nothing changes.
    if (!m_widths.SelectedValue(width) || !m_colours.SelectedValue(colour) ||
        !m_styles.SelectedValue(penStyle))
        return;
    // The members take the choice even when there is no line or no chart to apply it to.
    m_width = width;
    m_colour = static_cast<COLORREF>(colour);
    m_penStyle = penStyle;
    CLineProperty* line = SelectedLine();
    if (m_chart == nullptr || line == nullptr)
        return;
    // The line itself is changed, with no copy of the old style kept, so leaving with 取消 does not
    // undo it.
    line->style.colour = m_colour;
    line->style.width = m_width;
    line->style.penStyle = m_penStyle;
    m_chart->Invalidate();
}

BOOL CExpressStylePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        switch (LOWORD(wParam)) {
        case kLineCombo:
            // Selecting by program sends no CBN_SELCHANGE, so loading a line's style does not run
            // ApplyStyle on a half-loaded set of values.
            if (CLineProperty* line = SelectedLine())
                LoadLineStyle(*line);
            return TRUE;
        case kWidthCombo:
        case kColourCombo:
        case kStyleCombo:
            ApplyStyle();
            return TRUE;
        default:
            break;
        }
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

/*
 * Edits the twelve levels of a line on a page whose controls are built from id tables. The public
 * arrays are the working copy: the owner fills them first, OnInitDialog shows them, the colour
 * handlers change colours at once, and OnApply reads ticks and numbers back and passes everything
 * to ApplyLevelPage. One index stands for the same level in the id tables and in the arrays, so
 * their order must stay in step. Colours, brushes and swatches have a thirteenth slot for the
 * swatch that sets all levels.
 */
#include "lmr/tools/chart/dlg_set_stall.h"

#include "common/stock/stock_user_info.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_levels.h"

#include "platform/controls/color_dialog.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The fans whose later levels are fixed by the tool.
constexpr const char* kSpeedResistanceTool = "阻速线";
constexpr const char* kUpDownGannTool = "上下甘线";
// As a COLORREF this is pure red. OnDefaults leaves it in the slots that the default text does not
// reach.
constexpr COLORREF kUnsetColour = 255;

platform::DialogTemplate StallTemplate() {
    platform::DialogTemplate table{
        CDlgSetStall::kTemplateId, "档位", WS_CHILD | WS_CAPTION, 0, 0, 0, 240, 120, "宋体", 9, {}};
    for (int i = 0; i < CDlgSetStall::kLevels; ++i) {
        // Lays the levels out row by row, three to a row. Level index 7 falls in column 1 of row
        // 2, so x = 6 + 78 = 84 and y = 6 + 40 = 46.
        const short x = static_cast<short>(6 + (i % 3) * 78), y = static_cast<short>(6 + (i / 3) * 20);
        table.items.push_back({static_cast<int>(CDlgSetStall::kChecks[i]), "Button", "",
                               WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, x, y, 10, 12});
        table.items.push_back({static_cast<int>(CDlgSetStall::kEdits[i]), "Edit", "",
                               WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                               static_cast<short>(x + 12), y, 40, 12});
        table.items.push_back({static_cast<int>(CDlgSetStall::kSwatches[i]), "Static", "",
                               WS_VISIBLE | SS_NOTIFY | WS_BORDER, static_cast<short>(x + 56), y, 14, 12});
    }
    table.items.push_back({static_cast<int>(CDlgSetStall::kAllColoursLabel), "Static", "设置一种颜色",
                           WS_VISIBLE, 6, 92, 50, 10});
    table.items.push_back({static_cast<int>(CDlgSetStall::kSwatches[CDlgSetStall::kLevels]), "Static", "",
                           WS_VISIBLE | SS_NOTIFY | WS_BORDER, 60, 90, 14, 12});
    table.items.push_back({static_cast<int>(CDlgSetStall::kDefaultsButton), "Button", "恢复默认",
                           WS_VISIBLE | WS_TABSTOP, 170, 90, 56, 14});
    return table;
}

const platform::DialogResource stallTemplate(StallTemplate());

// Looks the id up instead of subtracting a base, because the swatch ids are not in sequence: 10598
// is at index 9 and 10564 at index 12. Other ids give -1.
int SwatchIndex(UINT id) {
    const auto* at = std::find(std::begin(CDlgSetStall::kSwatches), std::end(CDlgSetStall::kSwatches), id);
    return at == std::end(CDlgSetStall::kSwatches)
               ? -1
               : static_cast<int>(at - std::begin(CDlgSetStall::kSwatches));
}

} // namespace

// Each id table has one id outside its consecutive run (10564, 10137 and 10521), which needs an
// entry of its own. The numbers repeat those of the tables in the header and must change with
// them.
BEGIN_MESSAGE_MAP(CDlgSetStall, CZovPropertyPage)
ON_MESSAGE(WM_CTLCOLORSTATIC, &CDlgSetStall::OnCtlColorStatic)
ON_CONTROL_RANGE(STN_CLICKED, 10587, 10598, &CDlgSetStall::OnSwatch)
ON_CONTROL_RANGE(STN_CLICKED, 10564, 10564, &CDlgSetStall::OnSwatch)
ON_CONTROL(BN_CLICKED, CDlgSetStall::kDefaultsButton, &CDlgSetStall::OnDefaults)
ON_CONTROL_RANGE(BN_CLICKED, 10565, 10575, &CDlgSetStall::OnEdited)
ON_CONTROL(BN_CLICKED, 10137, &CDlgSetStall::OnEditedBox)
ON_CONTROL_RANGE(EN_CHANGE, 10576, 10586, &CDlgSetStall::OnEdited)
ON_CONTROL(EN_CHANGE, 10521, &CDlgSetStall::OnEditedBox)
END_MESSAGE_MAP()

CDlgSetStall::CDlgSetStall() : CZovPropertyPage(kTemplateId) {
    // The array has no initialiser in the class, so every level is set to "not shown" here.
    std::fill(std::begin(shown), std::end(shown), -1);
}

BOOL CDlgSetStall::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    for (int i = 0; i < kLevels; ++i) {
        m_edits[i].SubclassDlgItem(kEdits[i], this);
        CheckDlgButton(kChecks[i], shown[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
        CString text;
        // An unticked level with value 0 gets an empty field, while a ticked one shows "0.000". An
        // unticked 0.5 still shows "0.500", so its number is not lost on Apply, which reads the
        // fields back.
        if (shown[i] == 1 || values[i] != 0)
            text.Format("%.3f", values[i]);
        m_edits[i].SetWindowText(text);
    }
    const bool speed = line != nullptr && line->IsNamed(kSpeedResistanceTool);
    const bool gann = line != nullptr && line->IsNamed(kUpDownGannTool);
    // Limits which levels can be switched. For the first tool only the boxes at index 0 and 1 stay
    // enabled; the disabled ones keep the tick they were loaded with, and OnApply reads it like
    // the rest.
    const int usable = speed ? 2 : (gann ? 4 : kLevels);
    for (int i = usable; i < kLevels; ++i)
        GetDlgItem(kChecks[i])->EnableWindow(FALSE);
    if (!hasColours) {
        for (UINT id : kSwatches)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        GetDlgItem(kAllColoursLabel)->ShowWindow(SW_HIDE);
        GetDlgItem(kDefaultsButton)->ShowWindow(SW_HIDE);
    }
    RepaintSwatches();
    // Setting the edit texts above raises EN_CHANGE, which marks the page as modified. This clears
    // the mark so that the page opens unchanged.
    SetModified(FALSE);
    return TRUE;
}

// Must run after any change to colours, since painting takes the background from colours and the
// brush from m_brushes.
void CDlgSetStall::RepaintSwatches() {
    for (int i = 0; i < kColours; ++i) {
        m_brushes[i].DeleteObject();
        m_brushes[i].CreateSolidBrush(colours[i]);
        if (CWnd* swatch = GetDlgItem(kSwatches[i]))
            swatch->Invalidate();
    }
}

LRESULT CDlgSetStall::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    const LRESULT standard = Default();
    const int index = SwatchIndex(static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam))));
    if (index < 0)
        return standard;
    ::SetBkColor(reinterpret_cast<HDC>(wParam), colours[index]);
    return reinterpret_cast<LRESULT>(m_brushes[index].GetSafeHandle());
}

void CDlgSetStall::OnSwatch(UINT id) {
    const int index = SwatchIndex(id);
    if (index < 0)
        return;
    CColorDialog dialog(colours[index], CC_FULLOPEN, this);
    if (dialog.DoModal() == IDOK) {
        // The last swatch overwrites every slot, its own included.
        if (index == kLevels)
            std::fill(std::begin(colours), std::end(colours), dialog.GetColor());
        else
            colours[index] = dialog.GetColor();
        RepaintSwatches();
    }
    SetModified();
}

void CDlgSetStall::OnDefaults() {
    if (line == nullptr)
        return;
    std::fill(std::begin(colours), std::end(colours), kUnsetColour);
    const CString text = CDrawLine::GetDefaultLevelColors();
    int at = 0;
    // Reads decimal colours separated by semicolons, one per slot. From "255;65280" the first pass
    // takes "255" and moves to position 4, the second finds no semicolon, takes "65280" and stops;
    // the other eleven slots keep kUnsetColour. An empty piece also ends the loop.
    for (int i = 0; i < kColours; ++i) {
        const int end = text.Find(';', at);
        const CString piece = end < 0 ? text.Mid(at) : text.Mid(at, end - at);
        if (piece.IsEmpty())
            break;
        colours[i] = static_cast<COLORREF>(std::strtoul(piece, nullptr, 10));
        if (end < 0)
            break;
        at = end + 1;
    }
    RepaintSwatches();
    SetModified();
}

BOOL CDlgSetStall::OnApply() {
    bool ticked[kLevels] = {};
    for (int i = 0; i < kLevels; ++i) {
        ticked[i] = IsDlgButtonChecked(kChecks[i]) == BST_CHECKED;
        shown[i] = ticked[i] ? 1 : -1;
        CString text;
        m_edits[i].GetWindowText(text);
        // An empty field counts as 0, and so does text that does not begin with a number.
        values[i] = text.IsEmpty() ? 0 : std::atof(text);
    }
    // A null colour array tells ApplyLevelPage that this line's levels have no colours. Without a
    // line only the page's own arrays are updated.
    if (line != nullptr)
        ApplyLevelPage(line, values, ticked, hasColours ? colours : nullptr);
    return CZovPropertyPage::OnApply();
}

/*
 * Edits a copy of a pen on two property pages that share one base. CLinePenPage fills the lists,
 * paints the swatch and runs the colour dialog; a picked colour enters the pen at once, while
 * width and style enter it only through TakePen. Both pages refuse Apply when TakePen fails.
 * CDlgSetLType then passes fill, open ends and pen on to its line, whereas CDlgSetLTypeEX leaves
 * the pen for the sheet. The owner must set the pen and the other public fields before
 * OnInitDialog, which loads the controls from them.
 */
#include "lmr/tools/chart/dlg_set_ltype.h"

#include "common/stock/stock_user_info.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/profile.h"
#include "platform/controls/color_dialog.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

// With CBS_SORT on an owner-drawn list that has no CBS_HASSTRINGS, Windows orders the items by
// WM_COMPAREITEM and not by the order of adding. CDlgSetLType selects and tests index 0, so it
// depends on that ordering.
constexpr DWORD kSampleList =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// Holds one key per tool name, with 0 or 1 as its value.
constexpr const char* kFillSection = "线属性_FILL";

// The control ids come from the caller because each page has its own set; the layout is the same
// for both.
std::vector<platform::DialogItem> PenItems(const CLinePenPage::Controls& c) {
    return {
        {0, "Static", "宽度：", WS_VISIBLE, 8, 10, 30, 10},
        {static_cast<int>(c.width), "ComboBox", "", kSampleList, 40, 8, 70, 100},
        {0, "Static", "风格：", WS_VISIBLE, 8, 30, 30, 10},
        {static_cast<int>(c.style), "ComboBox", "", kSampleList, 40, 28, 70, 100},
        {0, "Static", "颜色：", WS_VISIBLE, 8, 50, 30, 10},
        {static_cast<int>(c.swatch), "Static", "", WS_VISIBLE | SS_NOTIFY | WS_BORDER, 40, 48, 70, 12},
        {static_cast<int>(c.more), "Button", "...", WS_VISIBLE | WS_TABSTOP, 114, 48, 16, 12},
    };
}

platform::DialogTemplate PageTemplate(UINT id, const char* caption, std::vector<platform::DialogItem> items) {
    return TerminalDialogTable(id, caption, WS_CHILD | WS_CAPTION, 200, 110, std::move(items));
}

platform::DialogTemplate StyleTemplate() {
    std::vector<platform::DialogItem> items = PenItems({CDlgSetLType::kWidthList, CDlgSetLType::kStyleList,
                                                        CDlgSetLType::kSwatch, CDlgSetLType::kMoreButton});
    items.push_back({0, "Static", "延伸：", WS_VISIBLE, 8, 70, 30, 10});
    items.push_back({CDlgSetLType::kLeftBox, "Button", "向左", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 40,
                     69, 36, 12});
    items.push_back({CDlgSetLType::kRightBox, "Button", "向右", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 80,
                     69, 36, 12});
    items.push_back({CDlgSetLType::kFillBox, "Button", "使用填充", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                     8, 88, 60, 12});
    return PageTemplate(CDlgSetLType::kTemplateId, "线条风格", std::move(items));
}

const platform::DialogResource styleTemplate(StyleTemplate());
const platform::DialogResource
    commonTemplate(PageTemplate(CDlgSetLTypeEX::kTemplateId, "常用",
                                PenItems({CDlgSetLTypeEX::kWidthList, CDlgSetLTypeEX::kStyleList,
                                          CDlgSetLTypeEX::kSwatch, CDlgSetLTypeEX::kMoreButton})));

} // namespace

// The map names the ids of both pages, and a page only receives notifications from the controls it
// has. OnWidthChanged is virtual, so the entry here also reaches the override in CDlgSetLType.
BEGIN_MESSAGE_MAP(CLinePenPage, CZovPropertyPage)
ON_MESSAGE(WM_CTLCOLORSTATIC, &CLinePenPage::OnCtlColorStatic)
ON_CONTROL(STN_CLICKED, CDlgSetLType::kSwatch, &CLinePenPage::OnSwatchClicked)
ON_CONTROL(STN_CLICKED, CDlgSetLTypeEX::kSwatch, &CLinePenPage::OnSwatchClicked)
ON_CONTROL(CBN_SELCHANGE, CDlgSetLType::kWidthList, &CLinePenPage::OnWidthChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgSetLTypeEX::kWidthList, &CLinePenPage::OnWidthChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgSetLType::kStyleList, &CLinePenPage::OnStyleChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgSetLTypeEX::kStyleList, &CLinePenPage::OnStyleChanged)
END_MESSAGE_MAP()

CLinePenPage::CLinePenPage(UINT templateId, const Controls& controls)
    : CZovPropertyPage(templateId), m_controls(controls) {}

BOOL CLinePenPage::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    // OnCtlColorStatic returns this brush for the swatch, so it has to match the pen's colour from
    // the first paint on.
    m_swatch.CreateSolidBrush(pen.lopnColor);
    m_width.SubclassDlgItem(m_controls.width, this);
    m_style.SubclassDlgItem(m_controls.style, this);
    m_width.SetKind(kLineWidthKind);
    m_style.SetKind(kLineStyleKind);
    m_width.AddPenWidths();
    m_style.AddPenStyles();
    m_width.SelectByValue(static_cast<int>(pen.lopnWidth.x));
    m_style.SelectByValue(static_cast<int>(pen.lopnStyle));
    // The "..." button has no handler in the map; the colour dialog opens from a click on the
    // swatch.
    if (CWnd* more = GetDlgItem(m_controls.more))
        more->ShowWindow(SW_HIDE);
    return TRUE;
}

// Both selections are read before the pen is touched, so a false result leaves the pen as it was.
bool CLinePenPage::TakePen() {
    int width = 0, style = 0;
    if (!m_width.SelectedValue(width) || !m_style.SelectedValue(style))
        return false;
    pen.lopnWidth.x = width;
    pen.lopnWidth.y = 0;
    pen.lopnStyle = static_cast<UINT>(style);
    return true;
}

void CLinePenPage::OnSwatchClicked() {
    CColorDialog dialog(pen.lopnColor, CC_FULLOPEN, this);
    if (dialog.DoModal() != IDOK)
        return;
    pen.lopnColor = dialog.GetColor();
    // The old brush is released before a new one is created, since the member holds one GDI handle
    // at a time.
    m_swatch.DeleteObject();
    m_swatch.CreateSolidBrush(pen.lopnColor);
    if (CWnd* swatch = GetDlgItem(m_controls.swatch))
        swatch->Invalidate();
    SetModified();
}

// Every static control on the page sends this message, the captions included, so the control id
// picks out the swatch and the others get the standard answer. The returned brush stays the page's
// own: Windows paints with it but does not delete it.
LRESULT CLinePenPage::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    const LRESULT standard = Default();
    if (static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam))) != m_controls.swatch)
        return standard;
    ::SetBkColor(reinterpret_cast<HDC>(wParam), pen.lopnColor);
    return reinterpret_cast<LRESULT>(m_swatch.GetSafeHandle());
}

BEGIN_MESSAGE_MAP(CDlgSetLType, CLinePenPage)
ON_CONTROL(BN_CLICKED, CDlgSetLType::kFillBox, &CDlgSetLType::OnFill)
ON_CONTROL(BN_CLICKED, CDlgSetLType::kLeftBox, &CDlgSetLType::OnExtension)
ON_CONTROL(BN_CLICKED, CDlgSetLType::kRightBox, &CDlgSetLType::OnExtension)
END_MESSAGE_MAP()

CDlgSetLType::CDlgSetLType() : CLinePenPage(kTemplateId, {kWidthList, kStyleList, kSwatch, kMoreButton}) {}

BOOL CDlgSetLType::OnInitDialog() {
    CLinePenPage::OnInitDialog();
    // A wide pen is shown with the first style whatever style it came with. A pen of width 3 with
    // PS_DASH opens on index 0 with the list disabled, and Apply then stores the style of that
    // item.
    if (pen.lopnWidth.x != 1) {
        m_style.SetCurSel(0);
        m_style.EnableWindow(FALSE);
    }
    // Both 0 and -1 show as an unticked box; only 1 ticks it.
    CheckDlgButton(kLeftBox, extendLeft == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kRightBox, extendRight == 1 ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(kLeftBox)->EnableWindow(extensionEnabled != 0);
    GetDlgItem(kRightBox)->EnableWindow(extensionEnabled != 0);
    if (fill == -1)
        GetDlgItem(kFillBox)->EnableWindow(FALSE);
    else
        CheckDlgButton(kFillBox, fill != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The width is judged by its position: index 0 counts as the thin pen, and no selection (-1)
// counts as wide. Going back to the thin pen unlocks the style list but does not bring back the
// style chosen before.
void CDlgSetLType::OnWidthChanged() {
    const bool thin = m_width.GetCurSel() == 0;
    if (!thin)
        m_style.SetCurSel(0);
    m_style.EnableWindow(thin);
    SetModified();
}

void CDlgSetLType::OnFill() {
    fill = IsDlgButtonChecked(kFillBox) == BST_CHECKED ? 1 : 0;
    SetModified();
}

// Copies the controls into the page's fields and then into the line. TakePen stands before the
// first change to the line, so an Apply refused for a missing selection leaves the line alone,
// though the two extension fields are already updated.
BOOL CDlgSetLType::OnApply() {
    extendLeft = IsDlgButtonChecked(kLeftBox) == BST_CHECKED ? 1 : 0;
    extendRight = IsDlgButtonChecked(kRightBox) == BST_CHECKED ? 1 : 0;
    if (!TakePen())
        return FALSE;
    // The fill goes to the line and also to the user's defaults file under the tool's name. With
    // fill at -1 neither is written.
    if (fill != -1 && line != nullptr) {
        fill = IsDlgButtonChecked(kFillBox) == BST_CHECKED ? 1 : 0;
        line->fill = fill;
        CString value;
        value.Format("%d", fill);
        ::WritePrivateProfileString(kFillSection, line->GetToolName(), value,
                                    CDrawLine::GetUserDefaultsFile());
    }
    // Apply reaches the line at once, as OK does through the sheet's request.
    if (extensionEnabled != 0 && line != nullptr)
        line->SetOpenEnds(extendLeft == 1, extendRight == 1);
    if (line != nullptr) {
        // The line shows the new pen at once and its figure's lines are stored with it; the sheet
        // hands the pen to its owner on OK.
        line->pen = pen;
        // Saving comes after fill, open ends and pen have been set on the line.
        line->SaveLines();
        if (CWnd* view = GetSheet() != nullptr ? GetSheet()->GetParent() : nullptr)
            view->Invalidate();
    }
    return CLinePenPage::OnApply();
}

CDlgSetLTypeEX::CDlgSetLTypeEX()
    : CLinePenPage(kTemplateId, {kWidthList, kStyleList, kSwatch, kMoreButton}) {}

// No line is touched here; the page ends with the selections in its own pen.
BOOL CDlgSetLTypeEX::OnApply() {
    if (!TakePen())
        return FALSE;
    return CLinePenPage::OnApply();
}

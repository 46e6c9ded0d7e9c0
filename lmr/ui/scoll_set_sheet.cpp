/*
 * Lets the user change the news bar's colours, font, speed and click mode on one property page.
 * The page keeps no copy of the values: handlers read and write the settings shared through
 * CScollNewsCtrl::Settings. Colour, font and speed handlers also call RestartAllTimers, while the
 * click mode is only stored. The slider runs opposite to the stored interval, and
 * PositionOfInterval and IntervalOfPosition translate between the two.
 */
#include "lmr/ui/scoll_set_sheet.h"

#include "lmr/ui/child_at_point.h"
#include "lmr/ui/scoll_news_ctrl.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/color_dialog.h"
#include "platform/controls/font_dialog.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstdlib>

namespace {

// Without SS_NOTIFY a static control lets mouse clicks through to its parent, which is how a click
// on a swatch reaches the page's OnLButtonDown.
constexpr DWORD kSwatchStyle = SS_LEFT | WS_VISIBLE | WS_BORDER;
constexpr DWORD kLabelStyle = SS_LEFT | WS_VISIBLE;
constexpr DWORD kRadioStyle = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kGroupStyle = BS_GROUPBOX | WS_VISIBLE;
constexpr UINT kSwatches[] = {CSetProperty::kScrollBackSwatch, CSetProperty::kScrollTextSwatch,
                              CSetProperty::kWindowBackSwatch};

// WS_GROUP on the first radio button opens the group that the second one joins, so the two exclude
// each other.
const platform::DialogResource kPageTemplate(platform::DialogTemplate{
    CSetProperty::kTemplateId,
    "外观设置",
    WS_CHILD | WS_CAPTION | DS_CONTROL,
    0,
    0,
    0,
    220,
    170,
    "宋体",
    9,
    {
        {IDC_STATIC, "Button", "配色放案", kGroupStyle, 7, 7, 206, 62},
        {IDC_STATIC, "Static", "滚动字体颜色", kLabelStyle, 15, 20, 70, 10},
        {CSetProperty::kScrollTextSwatch, "Static", "", kSwatchStyle, 95, 19, 40, 11},
        {IDC_STATIC, "Static", "滚动背景颜色", kLabelStyle, 15, 35, 70, 10},
        {CSetProperty::kScrollBackSwatch, "Static", "", kSwatchStyle, 95, 34, 40, 11},
        {IDC_STATIC, "Static", "窗口背景颜色", kLabelStyle, 15, 50, 70, 10},
        {CSetProperty::kWindowBackSwatch, "Static", "", kSwatchStyle, 95, 49, 40, 11},
        {IDC_STATIC, "Static", "设置显示字体", kLabelStyle, 15, 78, 70, 10},
        {CSetProperty::kFontButton, "Button", "字体", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 95, 76, 110,
         14},
        {IDC_STATIC, "Static", "文字滚动速度", kLabelStyle, 15, 99, 70, 10},
        {IDC_STATIC, "Static", "慢", kLabelStyle, 85, 99, 10, 10},
        {CSetProperty::kSpeedSlider, "msctls_trackbar32", "Slider1", WS_TABSTOP | WS_VISIBLE, 95, 96, 95, 15},
        {IDC_STATIC, "Static", "快", kLabelStyle, 194, 99, 10, 10},
        {IDC_STATIC, "Button", "查看详细内容方式", kGroupStyle, 7, 118, 206, 44},
        {CSetProperty::kSingleClick, "Button", "单击查看详细内容。", kRadioStyle | WS_GROUP, 15, 131, 150,
         12},
        {CSetProperty::kDoubleClick, "Button", "双击查看详细内容。", kRadioStyle, 15, 145, 150, 12},
    }});

// A LOGFONT height is negative when it means character height, so -14 is shown as 14.
int Absolute(int value) {
    return std::abs(value);
}

} // namespace

IMPLEMENT_DYNCREATE(CSetProperty, CZovPropertyPage)

BEGIN_MESSAGE_MAP(CSetProperty, CZovPropertyPage)
ON_MESSAGE(WM_CTLCOLORSTATIC, &CSetProperty::OnCtlColorStatic)
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_CONTROL(BN_CLICKED, CSetProperty::kFontButton, &CSetProperty::OnFontButton)
ON_CONTROL(BN_CLICKED, CSetProperty::kSingleClick, &CSetProperty::OnSingleClick)
ON_CONTROL(BN_CLICKED, CSetProperty::kDoubleClick, &CSetProperty::OnDoubleClick)
END_MESSAGE_MAP()

CSetProperty::CSetProperty() : CZovPropertyPage(kTemplateId) {}

// This is 101 - interval: 80 gives 21 and 1 gives 100. Interval 0 would give 101, past the
// slider's end, so OnInitDialog replaces it first; an interval over 100 comes out negative and the
// slider holds it at 0.
int CSetProperty::PositionOfInterval(int interval) {
    return kFastest - kSlowest + 1 - interval;
}

// The inverse of PositionOfInterval for positions 1 to 100, so 21 gives 80 again. Position 0 is
// set apart: the formula would give 101, but the slow end means no scrolling.
int CSetProperty::IntervalOfPosition(int position) {
    return position != 0 ? kFastest - kSlowest - position + 1 : 0;
}

void CSetProperty::DoDataExchange(CDataExchange* pDX) {
    CZovPropertyPage::DoDataExchange(pDX);
    DDX_ZovControl(pDX, kWindowBackSwatch, m_windowBack);
    DDX_ZovControl(pDX, kSpeedSlider, m_speed);
    DDX_ZovControl(pDX, kScrollBackSwatch, m_scrollBack);
    DDX_ZovControl(pDX, kScrollTextSwatch, m_scrollText);
}

BOOL CSetProperty::OnInitDialog() {
    // The base call comes first because it runs the data exchange that attaches m_speed, which is
    // used below.
    CZovPropertyPage::OnInitDialog();
    NewsBarSettings& settings = CScollNewsCtrl::Settings();
    m_speed.SetRange(kSlowest, kFastest, FALSE);
    // A bar standing still opens the page at a middling speed.
    if (settings.scrollInterval == 0)
        settings.scrollInterval = 51;
    // After the replacement above, 51 lands at 101 - 51 = 50, the middle of the range. That 51 is
    // written to the shared settings on opening, even if the slider is never touched.
    m_speed.SetPos(PositionOfInterval(settings.scrollInterval));
    LOGFONT face{};
    // Without a readable font the button keeps the caption from the template.
    if (CFont* font = CScollNewsCtrl::BarFont(); font != nullptr && font->GetLogFont(&face))
        ShowFontName(face);
    // CheckRadioButton clears the whole id range before marking one, so the two ids must stay
    // adjacent.
    CheckRadioButton(kSingleClick, kDoubleClick,
                     settings.singleClickOpens != 0 ? kSingleClick : kDoubleClick);
    return TRUE;
}

void CSetProperty::ShowFontName(const LOGFONT& face) {
    CString text;
    text.Format("%s,%i", face.lfFaceName, Absolute(face.lfHeight));
    SetDlgItemText(kFontButton, text);
}

// Returns a pointer into the shared settings, so writing through it changes the bar's colour
// directly. Null means the id is no swatch, which is how OnCtlColorStatic tells the plain labels
// apart.
COLORREF* CSetProperty::ColourOfSwatch(UINT id) {
    NewsBarSettings& settings = CScollNewsCtrl::Settings();
    switch (id) {
    case kWindowBackSwatch:
        return &settings.windowBackColour;
    case kScrollBackSwatch:
        return &settings.scrollBackColour;
    case kScrollTextSwatch:
        return &settings.scrollTextColour;
    default:
        return nullptr;
    }
}

LRESULT CSetProperty::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    // The standard handling runs first so that labels can return its brush unchanged.
    const LRESULT standard = Default();
    const auto control = reinterpret_cast<HWND>(lParam);
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(control));
    const COLORREF* colour = ColourOfSwatch(id);
    if (colour == nullptr)
        return standard;
    const auto dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, *colour);
    ::SetBkColor(dc, *colour);
    // The brush returned here is used after the handler ends, so it lives in the page. One per
    // swatch keeps the painting of one from deleting the brush of another, and the old one must be
    // deleted before a new one can be created in the same object.
    CBrush& brush = m_brushes[id == kWindowBackSwatch ? 0 : id == kScrollBackSwatch ? 1 : 2];
    brush.DeleteObject();
    brush.CreateSolidBrush(*colour);
    CRect client;
    ::GetClientRect(control, &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(brush.GetSafeHandle()));
    return reinterpret_cast<LRESULT>(brush.GetSafeHandle());
}

void CSetProperty::OnLButtonDown(UINT flags, CPoint point) {
    if (CWnd* swatch = ChildAtPoint(*this, kSwatches, point)) {
        // Only the ids in kSwatches are searched, and ColourOfSwatch knows all three, so the
        // pointer is not null here. An id added to that list needs a case there too.
        COLORREF* colour = ColourOfSwatch(static_cast<UINT>(swatch->GetDlgCtrlID()));
        CColorDialog dialog(*colour, 0, this);
        if (dialog.DoModal() == IDOK) {
            *colour = dialog.GetColor();
            swatch->Invalidate();
        }
        // Runs whether the dialog was confirmed or cancelled.
        CScollNewsCtrl::RestartAllTimers(-1);
        return;
    }
    CZovPropertyPage::OnLButtonDown(flags, point);
}

void CSetProperty::OnFontButton() {
    CFont* font = CScollNewsCtrl::BarFont();
    LOGFONT chosen{};
    if (font == nullptr || !font->GetLogFont(&chosen))
        return;
    // The same LOGFONT carries the current font into the dialog and the chosen one out.
    CFontDialog dialog(&chosen, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    if (dialog.DoModal() == IDOK) {
        dialog.GetCurrentFont(&chosen);
        // The settings take the font only once the bar's font has been remade from it, so a failed
        // attempt is not stored.
        if (CScollNewsCtrl::RemakeBarFont(chosen)) {
            CScollNewsCtrl::Settings().font = chosen;
            CScollNewsCtrl::RestartAllTimers(-1);
        }
        ShowFontName(chosen);
    }
}

void CSetProperty::OnHScroll(UINT code, UINT, CScrollBar*) {
    // The speed counts once the thumb is let go.
    if (code != TB_ENDTRACK)
        return;
    // The position is read from the slider itself, not from the message. Position 0 gives interval
    // 0, and passing that on stops the bars' timers.
    const int interval = IntervalOfPosition(m_speed.GetPos());
    CScollNewsCtrl::Settings().scrollInterval = interval;
    CScollNewsCtrl::RestartAllTimers(interval);
}

void CSetProperty::OnSingleClick() {
    // No timer restart is needed, since the click mode does not affect scrolling.
    CScollNewsCtrl::Settings().singleClickOpens = 1;
}

void CSetProperty::OnDoubleClick() {
    CScollNewsCtrl::Settings().singleClickOpens = 0;
}

CScollSetSheet::CScollSetSheet(LPCTSTR caption, CWnd* parent) : CUOPropertySheetBase(caption, parent) {
    // The page is a member of the sheet, so it lives as long as the sheet that refers to it.
    AddPage(&m_page);
}

/*
 * Runs a floating window that shows one record of the list behind GetUserItems. The window holds
 * only an index and looks the record up for each paint, so new values appear with the next
 * repaint. The record points back through popup; the static functions walk the list by these
 * pointers, and PostNcDestroy clears them before the object deletes itself. Sizing leads to
 * LayoutRects, whose rectangles the drawing methods use. m_bShown is kept apart from the system's
 * visibility: OnPaint hides a window whose flag is zero, so the flag must be set before the first
 * paint.
 */
#include "lmr/ui/dialog_float.h"

#include "lmr/ui/float_quote_text.h"
#include "lmr/ui/skinned_window_frame.h"
#include "lmr/ui/user_item_data.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/uo_tools.h"
#include "common/controls/customs_mem_dc.h"
#include "common/formula/output_line.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <cstdio>

namespace {

const platform::DialogResource floatTemplate(platform::DialogTemplate{
    CDialogFloat::kTemplateId, "", WS_POPUP, 0, 0, 0, 127, 97, "MS Shell Dlg", 8, {}});

constexpr char kFace[] = "微软雅黑";
constexpr int kTitleFontSize = 16;
constexpr int kPriceFontSize = 24;
constexpr int kLabelFontSize = 12;
constexpr char kFixedText[] = "报表固定文本";
constexpr char kBackground[] = "背景";
constexpr int kMiniWindowOption = 26224;
// The top-right corner of a floating window reaches 5 pixels in.
constexpr int kTopRightReach = 5;
constexpr int kLabelX = 10;
// Distance from a label to its value in the right column. The left column has the same distance:
// 40 - 10 = 30.
constexpr int kLabelLead = 30;
constexpr int kPriceBoxWidth = 130;
constexpr int kPriceBoxHeight = 26;
constexpr int kValueColumnLeft = 40;
// The right column starts 60 pixels before the client's right edge but never left of 130: a width
// of 250 gives 190, a width of 190 gives 130.
constexpr int kRightColumnLeast = 130;
constexpr int kRightColumnInset = 60;
constexpr int kFlashDrop = 3;

// Picture names of one skin. Both tables below are filled by position, so a field moved here must
// be moved in each of them too.
struct SchemeImages {
    const char* background;
    const char* closeAway;
    const char* closeOver;
    const char* settingsAway;
    const char* settingsOver;
};
constexpr SchemeImages kDarkImages{"悬浮窗_背景_黑.bmp", "悬浮窗_关闭前_黑.bmp", "悬浮窗_关闭后_黑.bmp",
                                   "悬浮窗_设置前_黑.bmp", "悬浮窗_设置后_黑.bmp"};
constexpr SchemeImages kLightImages{"悬浮窗_背景_白.bmp", "悬浮窗_关闭前_白.bmp", "悬浮窗_关闭后_白.bmp",
                                    "悬浮窗_设置前_白.bmp", "悬浮窗_设置后_白.bmp"};

// The skin is asked on each call and not remembered, which lets a changed skin take effect at the
// next paint.
const SchemeImages& Images() {
    return IsBlackSkin() ? kDarkImages : kLightImages;
}

// A record may carry no colour entry; the chart colour named by the fallback is used then.
COLORREF ColourOf(const ColorProperty* entry, const char* fallback) {
    return entry != nullptr ? entry->colour : ChartColor(fallback);
}

// The floating windows of the records whose window is visible.
template <typename Visit> void ForEachVisibleFloat(Visit visit) {
    // The visitor runs inside the loop over the list, so it must not add or remove records.
    for (UserItemData& record : GetUserItems()) {
        CDialogFloat* window = record.popup;
        if (window != nullptr && ::IsWindow(window->m_hWnd) && window->IsWindowVisible())
            visit(*window);
    }
}

CRect MainWindowRect() {
    CRect rect;
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && ::IsWindow(main->m_hWnd))
        main->GetWindowRect(&rect);
    return rect;
}

} // namespace

IMPLEMENT_DYNAMIC(CDialogFloat, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDialogFloat, CZovBaseDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CDialogFloat::OnEraseBackground)
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_NCLBUTTONDOWN()
ON_WM_SIZING()
END_MESSAGE_MAP()

CDialogFloat::CDialogFloat(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

// Defined here and not in the header, where CFont is only declared: the unique_ptr members need
// the complete type to delete their fonts.
CDialogFloat::~CDialogFloat() = default;

UserItemData* CDialogFloat::Record() const {
    // Can be null, so both callers test the result. They fetch it anew each time and keep no
    // pointer in the window.
    return GetUserItem(m_nIndex);
}

CString CDialogFloat::ChangeText(const UserItemData& record) {
    if (record.change == 0)
        return "-";
    char text[kFormattedValueSize] = {};
    FormatLongValue(record.change, 0, record.priceUnit, record.decimals, text, kFormatAbsolute);
    // The formatted text of a rise has one character in front that is not shown, and text + 1
    // skips it: 12 with two decimals ends as "0.12", while -12 keeps its sign as "-0.12". The test
    // for an empty text keeps the skip from passing the terminator.
    return record.change > 0 && text[0] != '\0' ? CString(text + 1) : CString(text);
}

CString CDialogFloat::PercentText(const UserItemData& record, const CString& change) {
    if (record.changePercent == 0)
        return "-";
    CString text;
    // The sign comes from the change text and not from the number, so changePercent has to be a
    // magnitude: 1.05 with the change "-0.12" gives "-1.05%".
    text.Format("%s%.2f%%", change.Find('-') >= 0 ? "-" : "", record.changePercent);
    return text;
}

CRect CDialogFloat::CloseBox(int width) {
    return CRect(width - 21, 1, width - 1, 24);
}

CRect CDialogFloat::SettingsBox(int width) {
    // For a width of 190 this box spans 149 to 169 and the close box 169 to 189. PtInRect leaves
    // out the right edge, so a point at 169 belongs to the close box alone.
    return CRect(width - 41, 1, width - 21, 24);
}

BOOL CDialogFloat::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ModifyStyle(WS_CAPTION, 0);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    m_titleFont.reset(CUOTools::CreateFontByName(kFace, kTitleFontSize, 0));
    m_priceFont.reset(CUOTools::CreateFontByName(kFace, kPriceFontSize, 0));
    m_labelFont.reset(CUOTools::CreateFontByName(kFace, kLabelFontSize, 0));
    SetSchemeImages();
    CRect client;
    GetClientRect(&client);
    // Gives the rows valid places for the first paint without waiting for a size message; OnSize
    // lays them out again later.
    LayoutRects(client);
    return TRUE;
}

// Called again by each paint, so the hover flags and the skin need no handling of their own beyond
// an Invalidate.
void CDialogFloat::SetSchemeImages() {
    const SchemeImages& images = Images();
    m_backgroundImage = images.background;
    m_closeImage = m_bCloseHover ? images.closeOver : images.closeAway;
    m_settingsImage = m_bSettingsHover ? images.settingsOver : images.settingsAway;
}

BOOL CDialogFloat::PreTranslateMessage(MSG* msg) {
    // No dialog keys: Enter and Escape leave the window as it is, and so do Alt and F10.
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(msg);
}

void CDialogFloat::PostNcDestroy() {
    // The search goes by pointer and not by m_nIndex, so no record keeps a pointer to the deleted
    // window even if the index no longer matches its place.
    for (UserItemData& record : GetUserItems())
        if (record.popup == this)
            record.popup = nullptr;
    // The window must therefore come from new, and nothing may touch a member after this line.
    delete this;
}

void CDialogFloat::OnCancel() {
    // The stock handler ends a modal dialog and would leave this modeless one undestroyed.
    // DestroyWindow leads on to PostNcDestroy, which frees the object.
    DestroyWindow();
}

void CDialogFloat::LayoutRects(const CRect& client) {
    const int height = client.Height();
    const int width = client.Width();
    // The rows share the height less 20: 4/15 for the title, 2/5 for the price and 1/6 for each of
    // the two detail rows, which adds up to one. A height of 180 gives 42, 64 and 26. Each row
    // also has a least height: at 64 the shares would be 11, 17 and 7, so 24, 30 and 18 are used.
    const int titleRow = std::max(24, (4 * height - 80) / 15);
    const int priceRow = std::max(30, (2 * height - 40) / 5);
    const int detailRow = std::max(18, (height - 20) / 6);
    const int rightColumn = std::max(kRightColumnLeast, static_cast<int>(client.right) - kRightColumnInset);
    int y = client.top + 10;
    // Reaches down to the client's bottom, but the name is drawn with DT_TOP and so stays in its
    // row.
    m_titleRect.SetRect(client.left, y, client.right, client.bottom);
    y += titleRow;
    const int centre = client.left + width / 2;
    // The box keeps its size and only its centre follows the width: a client 190 wide puts it from
    // 30 to 160.
    m_priceRect.SetRect(centre - kPriceBoxWidth / 2, y, centre + kPriceBoxWidth / 2, y + kPriceBoxHeight);
    y += priceRow;
    m_changeRect.SetRect(kValueColumnLeft, y, client.right, y + detailRow);
    m_percentRect.SetRect(rightColumn, y, client.right, y + detailRow);
    y += detailRow;
    m_highRect.SetRect(kValueColumnLeft, y, client.right, client.bottom);
    m_lowRect.SetRect(rightColumn, y, client.right, client.bottom);
}

void CDialogFloat::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    CRect client;
    GetClientRect(&client);
    // The rows are laid out before the repaint is asked for, so the paint does not use the old
    // size's rectangles.
    LayoutRects(client);
    Invalidate(FALSE);
}

void CDialogFloat::OnSizing(UINT edge, LPRECT rect) {
    ClampSizingRect(edge, rect, kMinimumSize, kMaximumSize);
}

LRESULT CDialogFloat::OnEraseBackground(WPARAM, LPARAM) {
    // Reports the background as erased. OnPaint covers the whole client area with its picture, and
    // an erase before that would flicker.
    return TRUE;
}

void CDialogFloat::OnPaint() {
    // Constructed even for a window that is about to be hidden: BeginPaint validates the update
    // region, and without it WM_PAINT would keep coming.
    CPaintDC paint(this);
    // A window the user closed stays hidden whatever asks it to paint.
    if (!m_bShown) {
        ShowWindow(SW_HIDE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Declared after paint and so destroyed before it, while the paint DC it was made on is still
    // open.
    CCustomsMemDC dc(&paint, client);
    dc.SetBkMode(TRANSPARENT);
    SetSchemeImages();
    // The background goes first since it spans the client area; the boxes and the text are drawn
    // over it.
    DrawSkinnedPicture(&dc, client, m_backgroundImage);
    DrawSkinnedPicture(&dc, CloseBox(client.Width()), m_closeImage);
    DrawSkinnedPicture(&dc, SettingsBox(client.Width()), m_settingsImage);
    if (const UserItemData* record = Record())
        DrawQuote(&dc, *record);
}

void CDialogFloat::DrawQuote(CDC* dc, const UserItemData& record) {
    // A newest price of zero means there is no quote: every value becomes "-", and the fill colour
    // is ignored, so nothing flashes.
    if (record.latest == 0) {
        DrawEmptyQuote(dc, record);
        return;
    }
    const COLORREF fixed = ChartColor(kFixedText);
    DrawQuoteLine(dc, m_titleFont.get(), fixed, record.name, m_titleRect, DT_CENTER | DT_TOP);
    // A changed price flashes: white on the rise or fall colour the page put behind it.
    const COLORREF fill = ColourOf(record.latestFillColour, kBackground);
    COLORREF priceColour = ColourOf(record.latestTextColour, kFixedText);
    // The colours are compared and not the pointers: no entry, or an entry with the background's
    // own colour, means no flash.
    if (fill != ChartColor(kBackground)) {
        CRect flash = m_priceRect;
        // Only the filled box moves down; the price below is still drawn in m_priceRect.
        flash.OffsetRect(0, kFlashDrop);
        dc->FillSolidRect(&flash, fill);
        priceColour = RGB(255, 255, 255);
    }
    DrawQuoteLine(dc, m_priceFont.get(), priceColour, FloatPriceText(record.latest, record), m_priceRect,
                  DT_CENTER | DT_VCENTER);
    DrawLabelledValue(dc, m_labelFont.get(), kLabelX, m_highRect,
                      "最高:", FloatPriceText(record.high, record), fixed);
    DrawLabelledValue(dc, m_labelFont.get(), m_lowRect.left - kLabelLead, m_lowRect,
                      "最低:", FloatPriceText(record.low, record), fixed);
    const COLORREF changeColour = ColourOf(record.changeColour, kFixedText);
    // Made once and used twice, as PercentText takes its sign from this text.
    const CString change = ChangeText(record);
    DrawLabelledValue(dc, m_labelFont.get(), kLabelX, m_changeRect, "涨跌:", change, changeColour);
    DrawLabelledValue(dc, m_labelFont.get(), m_percentRect.left - kLabelLead, m_percentRect,
                      "涨幅:", PercentText(record, change), changeColour);
}

void CDialogFloat::DrawEmptyQuote(CDC* dc, const UserItemData& record) {
    const COLORREF fixed = ChartColor(kFixedText);
    DrawQuoteLine(dc, m_titleFont.get(), fixed, record.name, m_titleRect, DT_CENTER | DT_TOP);
    DrawQuoteLine(dc, m_priceFont.get(), fixed, "-", m_priceRect, DT_CENTER | DT_VCENTER);
    DrawLabelledValue(dc, m_labelFont.get(), kLabelX, m_changeRect, "涨跌:", "-", fixed);
    DrawLabelledValue(dc, m_labelFont.get(), m_percentRect.left - kLabelLead, m_percentRect, "涨幅:", "-",
                      fixed);
    DrawLabelledValue(dc, m_labelFont.get(), kLabelX, m_highRect, "最高:", "-", fixed);
    DrawLabelledValue(dc, m_labelFont.get(), m_lowRect.left - kLabelLead, m_lowRect, "最低:", "-", fixed);
}

void CDialogFloat::OnMouseMove(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // Both flags are worked out on every move, so leaving one box for the other or for the body
    // resets the first. The repaint below turns them into pictures.
    m_bCloseHover = CloseBox(client.Width()).PtInRect(point) ? 1 : 0;
    m_bSettingsHover = SettingsBox(client.Width()).PtInRect(point) ? 1 : 0;
    Invalidate(FALSE);
    CZovBaseDialog::OnMouseMove(flags, point);
}

void CDialogFloat::OnLButtonDown(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (CloseBox(client.Width()).PtInRect(point)) {
        // The window is hidden, not destroyed, so the record keeps its pointer and the window can
        // be shown again.
        ShowDialogWindow(SW_HIDE);
        // Must be cleared here: CloseAllIfSet visits visible windows only and would skip this one.
        // With the flag still set, ReshowShownFloats would bring the window back.
        m_bShown = 0;
        CloseAllIfSet();
    }
    if (SettingsBox(client.Width()).PtInRect(point)) {
        // The command goes to the active page frame; without one the click does nothing here.
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(WM_COMMAND, kFloatingWatchCommand, 0);
    } else {
        // The window has no caption, so a press on its body starts the move that a caption would.
        StartCaptionDrag(this, point);
    }
    CZovBaseDialog::OnLButtonDown(flags, point);
}

void CDialogFloat::OnLButtonDblClk(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (!CloseBox(client.Width()).PtInRect(point)) {
        BringMainWindowBack();
        OpenInstrument();
    }
    CZovBaseDialog::OnLButtonDblClk(flags, point);
}

void CDialogFloat::OpenInstrument() {
    const UserItemData* record = Record();
    if (record == nullptr)
        return;
    PageOpenParam param;
    param.Reset();
    // With an unknown code the parameter stays as Reset left it, and the page frame is still
    // opened and sent the message.
    if (const StockUserInfo* stock = FindStockByCode(record->code, 0, SearchByCode, TRUE))
        param.SetKey(&stock->code);
    // The message carries the address of a local, which works because SendMessage returns only
    // after the frame has handled it. A posted message would arrive after param is gone.
    if (CUOChildFrame* frame = ::OpenPageFrame(-1, 1))
        frame->SendMessage(messages::CompileDragDataMessage(), drag_code::MakeCurrent,
                           reinterpret_cast<LPARAM>(&param));
}

UINT CDialogFloat::HitTestBorder(const CPoint& screen) const {
    CRect window;
    GetWindowRect(&window);
    return SkinnedBorderHit(screen, window, kTopRightReach);
}

LRESULT CDialogFloat::OnNcHitTest(CPoint point) {
    // Zero stands for the body and leaves the answer to the base class.
    if (const UINT hit = HitTestBorder(point))
        return hit;
    return CZovBaseDialog::OnNcHitTest(point);
}

void CDialogFloat::OnNcLButtonDown(UINT hit, CPoint point) {
    // A press that does not start border sizing goes on to the base class.
    if (!StartSkinnedBorderSizing(this, hit, point))
        CZovBaseDialog::OnNcLButtonDown(hit, point);
}

void CDialogFloat::PositionInGrid(int n, CRect area) {
    const CRect main = MainWindowRect();
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    // There must be room for one window right of the area. With area.right 700, a main window from
    // 0 to 800 and a width of 190, 898 pixels are needed, so the window stays where it is.
    if (main.right < area.right + main.left + width + 8)
        return;
    // A main window far left of the screen's origin would give no column at all: one column then.
    const int columns = std::max(1, (main.right + 8 - area.right + 20) / (width + 20));
    // n counts from zero, along a row first and then down. With two columns, n = 3 gives row 1 and
    // column 1. The least of one column also keeps this division defined.
    const int row = n / columns;
    const int column = n % columns;
    SetWindowPos(nullptr, area.right + main.left + column * (width + 20) + 8,
                 main.top + row * (height + 10) + 38, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialogFloat::PositionBesideMini(int n, CRect area) {
    CWnd* mini = CMainFrame::GetMiniWindow();
    if (mini != nullptr && GetPublicData()->GetOptionInt(kMiniWindowOption) != 0) {
        CRect beside;
        mini->GetClientRect(&beside);
        // SetWindowPos takes screen coordinates for this popup, so the mini window's client
        // rectangle is converted first.
        mini->ClientToScreen(&beside);
        CRect client;
        GetClientRect(&client);
        // The windows stack downwards with 10 pixels between them, their right edges 10 pixels
        // left of the mini window: at a height of 120, n = 1 lies 130 lower than n = 0.
        SetWindowPos(nullptr, beside.left - client.Width() - 10, beside.top + n * (client.Height() + 10), 0,
                     0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (area.left == 0 && area.top == 0 && area.right == 0 && area.bottom == 0)
        area.SetRect(0, 0, 328, 636);
    // Of the area, PositionInGrid uses only the right edge.
    PositionInGrid(n, area);
}

void CDialogFloat::PositionCascade(int n, CRect area) {
    CBitmap background;
    if (!LoadSkinBitmap(&background, GetSkinImagePath(Images().background, SkinnedWindowFace())))
        return;
    BITMAP size{};
    background.GetBitmap(&size);
    const CRect main = MainWindowRect();
    // No SWP_NOSIZE here: this placement also gives the window the picture's size. If the picture
    // cannot be loaded, the return above leaves both place and size alone.
    SetWindowPos(nullptr, area.right + main.left + 5 * n + 8, main.top + 5 * n + 38, size.bmWidth,
                 size.bmHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialogFloat::ReshowShownFloats() {
    for (UserItemData& record : GetUserItems()) {
        CDialogFloat* window = record.popup;
        // Goes by the flags, not by visibility: the windows to bring back are hidden at this
        // point, so ForEachVisibleFloat would pass them over. Those the user closed have m_bShown
        // zero and stay hidden.
        if (window != nullptr && ::IsWindow(window->m_hWnd) && window->m_bInUse && window->m_bShown)
            window->ShowWindow(SW_SHOW);
    }
}

void CDialogFloat::CloseAllIfSet() {
    CWinApp* app = AfxGetApp();
    // atoi gives zero for text without a leading number, so only an entry with a nonzero number
    // closes the others.
    if (app == nullptr || atoi(app->GetProfileString(kCloseAllFloatsSection, kCloseAllFloatsEntry, "")) == 0)
        return;
    // Hiding alone would not last, since ReshowShownFloats shows again whatever still has its flag
    // set.
    ForEachVisibleFloat([](CDialogFloat& window) {
        window.ShowWindow(SW_HIDE);
        window.m_bShown = 0;
    });
}

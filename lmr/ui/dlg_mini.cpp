/*
 * Creates, lays out, paints and drives the mini window. OnInitDialog takes the window's size from
 * the background picture and builds the button list, the tip and the hosted view, after which
 * LayoutButtons places them again at every size change. A row given to SetStockData is copied into
 * m_record and shows at the next paint through DrawHeader and MakeHeaderTexts, while data packets
 * go straight on to the hosted view. The buttons are only rectangles in m_buttons, addressed by
 * their position in the list, so hit testing, hover state and clicks all depend on that order.
 * Closing just hides the window; the object deletes itself once its window is destroyed.
 */
#include "lmr/ui/dlg_mini.h"

#include "lmr/ui/skinned_window_frame.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/pages/view_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/customs_mem_dc.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstring>

namespace {

// The size here is provisional, since OnInitDialog resizes the window to its picture. The one
// control reserves kViewId and the place where the hosted view is created.
const platform::DialogResource miniTemplate(platform::DialogTemplate{
    CDlgMini::kTemplateId,
    "",
    WS_POPUP,
    0,
    0,
    0,
    313,
    182,
    "MS Shell Dlg",
    8,
    {
        {CDlgMini::kViewId, "Static", "", 0, 0, 40, 313, 142},
    }});

constexpr char kSettingsSection[] = "MiniSetting";
constexpr char kSettingsFileName[] = "LoginPos.cfg";
constexpr char kMiniFixedText[] = "报表固定文本";
constexpr char kRise[] = "上涨";
constexpr char kFall[] = "下跌";
constexpr int kMiniTopRightReach = 10;
constexpr int kButtonWidth = 24;
constexpr UINT_PTR kMainWindowTool = 1;
// The kind of SendToMainFrame that shows a button's tip.
constexpr int kButtonTipKind = 1000;
// DT_NOPREFIX keeps an ampersand in a name from being drawn as an underline, and DT_VCENTER has an
// effect only together with DT_SINGLELINE.
constexpr UINT kMiniOneLine = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;

struct ButtonEntry {
    const char* key;
    UINT id;
};
// The order has to match the Button enum, because the list is later indexed by those values; the
// ids do not follow it. The keys name the entries in the settings file.
constexpr ButtonEntry kButtonEntries[CDlgMini::kButtonCount] = {
    {"Blank", 4100}, {"CLOSE", 4097}, {"MINI", 4098}, {"MAX", 4099}, {"SET", 4101}};

struct SchemePictures {
    const char* background;
    const char* strip;
    const char* hotStrip;
};
constexpr SchemePictures kDarkPictures{"Mini_black.bmp", "Mini_Button_black.bmp", "Mini_ButtonAdv_black.bmp"};
constexpr SchemePictures kLightPictures{"Mini.bmp", "Mini_Button.bmp", "Mini_ButtonAdv.bmp"};

// Asked anew at each paint, so a change of skin shows with the next one. The window's size stays
// as it was taken from the picture loaded at creation.
const SchemePictures& Pictures() {
    return IsBlackSkin() ? kDarkPictures : kLightPictures;
}

// The offset counts bytes from the start of the quote's body. The value is copied out because the
// quote is a plain byte array, in which a LONG need not be aligned.
LONG BodyField(const stTreeQuotedata& record, int offset) {
    LONG value = 0;
    std::memcpy(&value, record.quote + stTreeQuotedata::kBodyOffset + offset, sizeof value);
    return value;
}

// The first reference that is there: the quote's two, then the previous close of the code tables
// and of the record itself.
LONG ReferencePrice(const stTreeQuotedata& record) {
    // A price of 0 counts as absent here and in the steps below.
    if (const LONG first = record.FirstReference())
        return first;
    if (const LONG second = record.SecondReference())
        return second;
    if (const StockUserInfo* listed = GetStockUserInfo(&record.stock.code, FALSE);
        listed && listed->prevClose)
        return listed->prevClose;
    // This may be 0 as well; callers that divide by a previous close have to check it themselves.
    return record.stock.prevClose;
}

// An empty text is fine: its first character is then the terminator, and an empty string comes
// back.
CString WithoutLeadingMinus(const char* text) {
    return text[0] == '-' ? CString(text + 1) : CString(text);
}

// Draws the text on one line from the box's left, and answers where it ended.
int DrawMeasured(CDC* dc, CFont* font, COLORREF colour, const CString& text, CRect box) {
    // A null font leaves the one already selected in place. The box is a copy, so the measuring
    // call below can move its right edge to the end of the text without touching the caller's
    // rectangle.
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetTextColor(colour);
    ::DrawText(dc->GetSafeHdc(), text, text.GetLength(), &box, kMiniOneLine | DT_LEFT | DT_CALCRECT);
    ::DrawText(dc->GetSafeHdc(), text, text.GetLength(), &box, kMiniOneLine | DT_LEFT);
    if (old != nullptr)
        dc->SelectObject(old);
    // The measured right edge lets the caller put the next text directly behind this one, whatever
    // its width.
    return box.right;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgMini, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgMini, CZovBaseDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CDlgMini::OnEraseBackground)
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_NCLBUTTONDOWN()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDlgMini::OnCommData)
END_MESSAGE_MAP()

CDlgMini::CDlgMini(CWnd* owner) : CZovBaseDialog(kTemplateId, owner), m_owner(owner) {}

// Whether the main frame shows the window again when the main window is minimised is the main
// frame's one keep-shown flag; the window sets and clears it.
CDlgMini::~CDlgMini() {
    // Cleared here too, so that the main frame does not go on wanting a window that no longer
    // exists.
    CMainFrame::SetMiniWindowShown(FALSE);
    // The view belongs to this object. The pointer is null when the view could not be created or
    // the dialog was never opened, and delete accepts that.
    delete m_view;
    m_buttons.clear();
}

// The shared pointer is withdrawn while the view still exists; otherwise the page frames would be
// left with a pointer to the view that the destructor deletes.
void CDlgMini::OnDestroy() {
    SetMiniWindowView(nullptr);
    CZovBaseDialog::OnDestroy();
}

// An instance that gets a window therefore has to come from new, and no pointer to it may be used
// after DestroyWindow.
void CDlgMini::PostNcDestroy() {
    delete this;
}

CString CDlgMini::SettingsFile() {
    return GetUserPath(kUserPathSettings, 0) + kSettingsFileName;
}

BOOL CDlgMini::PreCreateWindow(CREATESTRUCT& cs) {
    cs.dwExStyle = 0;
    cs.style &= ~(WS_HSCROLL | WS_VSCROLL);
    return CZovBaseDialog::PreCreateWindow(cs);
}

BOOL CDlgMini::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetWindowText("迷你窗口");
    // Gives the window a taskbar button of its own even though it has an owner.
    ModifyStyleEx(0, WS_EX_APPWINDOW);
    // Without the picture there is no size to take, and the buttons, the tip and the view are not
    // made. The later methods therefore check for a missing view, tip window or button.
    if (!CUOTools::LoadBitmapFile(m_background, GetSkinImagePath(Pictures().background, SkinnedWindowFace()),
                                  nullptr))
        return FALSE;
    BITMAP size{};
    m_background.GetBitmap(&size);
    // The size change can call LayoutButtons at once, while the button list is still empty and the
    // tip has no window, which its checks allow for.
    SetWindowPos(nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    for (const ButtonEntry& entry : kButtonEntries)
        AddControlItem(this, entry.id, entry.key, m_buttons, 0);
    CRect client;
    GetClientRect(&client);
    m_tip.Create(this);
    const CRect noPlace;
    // Registered with an empty rectangle because the buttons have no place yet; LayoutButtons
    // moves the tool onto the main window button.
    m_tip.AddTool(this, kMainWindowTip, &noPlace, kMainWindowTool);
    m_tip.SetDelayTime(200);
    m_tip.SetTipTextColor(0xFF0000);
    m_tip.SetTipBkColor(0xFFFFFF);
    m_tip.Activate(TRUE);
    // One pixel stays free at the left, right and bottom. A client area of 300 by 420 gives the
    // view 298 by 339 at (1, 80).
    if (CWnd* placeholder = GetDlgItem(kViewId))
        placeholder->MoveWindow(1, kBandHeight, client.right - 2, client.bottom - 1 - kBandHeight);
    m_view = new CViewCtrl;
    if (m_view->CreateInDialog(kViewId, this)) {
        // The page frames ask the quotes of the hosted view's instruments with their own.
        SetMiniWindowView(m_view);
    } else {
        // The pointer is reset so that the destructor does not delete the view a second time and
        // the null checks elsewhere hold.
        delete m_view;
        m_view = nullptr;
    }
    // Needed even though the window was sized above, because at that time there were no buttons to
    // place.
    LayoutButtons(SIZE_RESTORED, client.Width(), client.Height());
    return TRUE;
}

CRect CDlgMini::ReadControlItemRect(ControlItem& item, LPCTSTR key, int* visible) {
    if (visible != nullptr)
        *visible = 1;
    const CString file = SettingsFile();
    CString value = ReadIniText(kSettingsSection, key, "", file);
    if (value.GetLength() > 256)
        value = value.Left(256);
    CStringArray fields;
    // An absent key reads as empty text and ends here as well, so after the first run the file
    // holds an empty entry for it.
    if (CUOTools::SplitString(value, ",", fields) <= 3) {
        WriteIniString(kSettingsSection, key, "", file);
        return CRect();
    }
    const int left = atoi(fields[0]);
    const int top = atoi(fields[1]);
    // The file stores a width and a height, the rectangle needs edges: "10,2,24,21" becomes (10,
    // 2, 34, 23).
    const CRect rect(left, top, left + atoi(fields[2]), top + atoi(fields[3]));
    if (fields.GetSize() > 4 && visible != nullptr)
        *visible = atoi(fields[4]);
    if (fields.GetSize() > 5)
        item.text = fields[5];
    if (fields.GetSize() > 6)
        item.tip = fields[6];
    return rect;
}

// The item is appended even when the settings are empty or no control has the id, which keeps the
// list positions equal to the Button values. A control that does exist is hidden when mode is 1 or
// the stored visible flag is 0.
void CDlgMini::AddControlItem(CWnd* parent, UINT id, LPCTSTR key, std::vector<ControlItem>& list, int mode) {
    ControlItem item;
    int visible = 1;
    item.rect = ReadControlItemRect(item, key, &visible);
    item.id = id;
    list.push_back(item);
    if (parent == nullptr)
        return;
    if (CWnd* control = parent->GetDlgItem(id)) {
        control->ShowWindow(mode != 1 && visible != 0 ? SW_SHOW : SW_HIDE);
        control->MoveWindow(&item.rect);
    }
}

void CDlgMini::LayoutButtons(UINT type, int width, int) {
    CRect client;
    GetClientRect(&client);
    if (CWnd* view = GetDlgItem(kViewId))
        view->MoveWindow(1, kBandHeight, client.right - 2, client.bottom - 1 - kBandHeight);
    // For a client width of 300 this is 215 to 299, the area repainted when the hover state
    // changes.
    m_strip.SetRect(client.right - 85, 1, client.right - 1, 22);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        ControlItem& button = m_buttons[i];
        // From the right edge leftwards in list order: CLOSE rightmost, then MINI, MAX, SET.
        const int left = client.right - 1 - kButtonWidth * static_cast<int>(i);
        // With a width of 300, CLOSE (1) starts at 300 - 1 - 24 = 275 and SET (4) at 203. The
        // blank entry gets an empty rectangle, which no point can hit. Places read from the
        // settings file are replaced here; the tips are kept.
        button.rect = i == 0 ? CRect() : CRect(left, 1, left + kButtonWidth, 22);
        if (CWnd* control = GetDlgItem(button.id))
            control->MoveWindow(&button.rect);
    }
    if (m_tip.GetSafeHwnd() != nullptr && m_buttons.size() > kMainWindow)
        m_tip.SetToolRect(this, kMainWindowTool, &m_buttons[kMainWindow].rect);
    // Minimising (a width of 0 on some systems) ends the keep-shown wish; any other size sets it.
    CMainFrame::SetMiniWindowShown(type != SIZE_MINIMIZED && width != 0);
    Invalidate(FALSE);
}

void CDlgMini::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    LayoutButtons(type, cx, cy);
}

// Changes the proposed rectangle in place while the user drags; a proposal of 900 by 900 comes
// back as 328 by 614.
void CDlgMini::OnSizing(UINT edge, LPRECT rect) {
    ClampSizingRect(edge, rect, kMinimumSize, kMaximumSize);
}

// Reports the background as done, so Windows does not fill it before OnPaint draws, which would
// flicker.
LRESULT CDlgMini::OnEraseBackground(WPARAM, LPARAM) {
    return TRUE;
}

void CDlgMini::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Declared after the paint DC and so destroyed before it, while the target is still valid.
    CCustomsMemDC dc(&paint, client);
    dc.SetBkMode(TRANSPARENT);
    const SchemePictures& pictures = Pictures();
    // The loaded bitmap only supplies the size; the picture itself is drawn by the name that fits
    // the current skin.
    if (m_background.GetSafeHandle() != nullptr) {
        BITMAP size{};
        m_background.GetBitmap(&size);
        DrawSkinnedPicture(&dc, CRect(0, 0, size.bmWidth, size.bmHeight), pictures.background);
    }
    // 0 is the blank entry's position and also means that no button is hovered.
    DrawSkinnedPicture(&dc, m_strip, m_hovered != 0 ? pictures.hotStrip : pictures.strip);
    if (m_record != nullptr)
        DrawHeader(&dc, client);
}

CDlgMini::HeaderTexts CDlgMini::MakeHeaderTexts(const stTreeQuotedata& record) {
    HeaderTexts texts;
    const LONG latest = record.LatestPrice();
    // A latest price of 0 alone does not mean there was no trade; one of the two other body prices
    // being set is enough.
    const bool traded = latest != 0 || BodyField(record, 4) != 0 || BodyField(record, 8) != 0;
    const LONG reference = ReferencePrice(record);
    char text[kFormattedValueSize] = {};
    FormatLongValue(latest, 0, record.priceUnit, record.decimals, text, kFormatNoPlus);
    texts.trend = !traded ? 0 : latest > reference ? 1 : latest < reference ? -1 : 0;
    texts.price = WithoutLeadingMinus(text);
    if (traded && latest != reference)
        texts.price += latest > reference ? "↑" : "↓";
    // Without a trade the percentage stays empty and the trend is 0, so the band is drawn in the
    // neutral colour.
    if (!traded) {
        texts.change = "-";
        return texts;
    }
    // The sign is part of this text: 988 against 1000 with a price unit of 100 reads "-0.12".
    FormatLongValue(latest - reference, 0, record.priceUnit, record.decimals, text, kFormatAbsolute);
    texts.change = text;
    // Over no previous close there is no percentage to speak of.
    if (record.stock.prevClose == 0) {
        texts.percent = "-";
        return texts;
    }
    // The previous close takes the place of the price unit, so the formatter's division gives the
    // percentage: 12 * 100 / 1000 is 1.20. It must not be 0, hence the exit above. Multiplying by
    // 100.0 keeps the product out of LONG range limits.
    FormatDoubleValue((latest - reference) * 100.0, 0, record.stock.prevClose, 2, text, 0);
    CString percent;
    percent.Format("%s%%", text);
    texts.percent = WithoutLeadingMinus(percent);
    return texts;
}

// Needs a record; OnPaint checks for one before calling.
void CDlgMini::DrawHeader(CDC* dc, const CRect& client) {
    const stTreeQuotedata& record = *m_record;
    const HeaderTexts texts = MakeHeaderTexts(record);
    const COLORREF colour = ChartColor(texts.trend > 0 ? kRise : texts.trend < 0 ? kFall : kMiniFixedText);
    CString name;
    // The code is a fixed-size field that may fill its array without a terminator, so it is copied
    // by length and then trimmed.
    name.Format("%s(%s)", static_cast<LPCSTR>(record.stock.GetName()),
                static_cast<LPCSTR>(CString(record.stock.code.code, sizeof record.stock.code.code).Trim()));
    DrawMeasured(dc, FindChartFont("悬浮窗股票名"), ChartColor(kMiniFixedText), name,
                 CRect(10, client.top, client.right, 30));
    const CRect priceBox(0, 35, client.right, 65);
    // Price, change and percentage share one line: each starts 5 pixels after the measured end of
    // the one before.
    const int priceEnd = DrawMeasured(dc, FindChartFont("悬浮窗最新价"), colour, texts.price, priceBox);
    CFont* other = FindChartFont("悬浮窗其他按钮");
    const int changeEnd = DrawMeasured(dc, other, colour, texts.change,
                                       CRect(priceEnd + 5, priceBox.top, client.right, priceBox.bottom - 3));
    DrawMeasured(dc, other, colour, texts.percent,
                 CRect(changeEnd + 5, priceBox.top, client.right, priceBox.bottom - 3));
}

void CDlgMini::SetStockData(const stTreeQuotedata& row) {
    if (m_record == nullptr)
        m_record = std::make_unique<stTreeQuotedata>();
    m_record->stock = row.stock;
    // Everything outside the copied body is zeroed, so nothing of an earlier instrument's quote
    // stays behind.
    std::memset(m_record->quote, 0, sizeof m_record->quote);
    constexpr int kBodySize = 96;
    std::memcpy(m_record->quote + stTreeQuotedata::kBodyOffset, row.quote + stTreeQuotedata::kBodyOffset,
                kBodySize);
    m_record->decimals = row.decimals;
    m_record->priceUnit = row.priceUnit;
    CRect band;
    GetClientRect(&band);
    // Only the band depends on the record, so the hosted view below is not repainted for each new
    // quote.
    band.bottom = kBandHeight;
    InvalidateRect(&band, FALSE);
}

void CDlgMini::RefreshHostedView(int kind, int extra) {
    // The number travels inside the pointer parameter; it is not an address.
    if (m_view != nullptr)
        m_view->RedrawAll(static_cast<UINT>(kind), reinterpret_cast<void*>(static_cast<INT_PTR>(extra)));
    Invalidate(FALSE);
}

// The message's LPARAM holds the packet's address, and the kind passed on is always 0.
LRESULT CDlgMini::OnCommData(WPARAM, LPARAM record) {
    return OnAcceptData(0, reinterpret_cast<void*>(record));
}

int CDlgMini::OnAcceptData(WPARAM kind, void* packet) {
    if (m_view != nullptr)
        m_view->OnAcceptData(kind, packet);
    return 0;
}

// Gives a position in the list, or -1 when the point is on no button.
int CDlgMini::ButtonAt(const CPoint& point) const {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].rect.PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

void CDlgMini::OnMouseMove(UINT flags, CPoint point) {
    const int button = ButtonAt(point);
    if (button >= 0) {
        // Acts only when the pointer reaches a different button, so the strip is not repainted and
        // the tip not sent again at every move.
        if (button != m_hovered) {
            m_hovered = button;
            InvalidateRect(&m_strip, FALSE);
            const ControlItem& item = m_buttons[button];
            if (!item.tip.IsEmpty()) {
                CRect screen = item.rect;
                // The main frame is another window, so the rectangle has to be in screen
                // coordinates.
                ClientToScreen(&screen);
                GetPublicData()->SendToMainFrame(this, kButtonTipKind, item.tip, CString(), screen.left,
                                                 screen.top, screen.right, screen.bottom);
            }
        }
    } else if (m_hovered != 0) {
        m_hovered = 0;
        InvalidateRect(&m_strip, FALSE);
    }
    CZovBaseDialog::OnMouseMove(flags, point);
}

// The window, its record and its view stay alive for the next showing. Clearing the flag keeps the
// main frame from showing the window again when the main window is minimised.
void CDlgMini::HideMini() {
    m_hovered = 0;
    CMainFrame::SetMiniWindowShown(FALSE);
    ShowDialogWindow(SW_HIDE);
}

// The base class is not called, so Enter hides the window as Esc and the close command do, and
// does not end the dialog.
void CDlgMini::OnOK() {
    HideMini();
}

void CDlgMini::OnCancel() {
    HideMini();
}

void CDlgMini::OnClose() {
    HideMini();
}

void CDlgMini::OnLButtonDown(UINT flags, CPoint point) {
    switch (ButtonAt(point)) {
    case kClose:
        HideMini();
        break;
    case kMinimise:
        m_hovered = 0;
        // The minimising comes back as a size message, through which LayoutButtons clears the
        // keep-shown flag.
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case kMainWindow:
        if (m_owner != nullptr) {
            m_hovered = 0;
            BringMainWindowBack();
        }
        break;
    case kSettings:
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, kAdvancedSettingsCommand, 0);
        break;
    default:
        break;
    }
    // The whole band serves as a caption for dragging. The visibility check keeps the press that
    // has just closed the window from starting a drag.
    if (point.y < kBandHeight && IsWindowVisible())
        StartCaptionDrag(this, point);
    CZovBaseDialog::OnLButtonDown(flags, point);
}

LRESULT CDlgMini::OnNcHitTest(CPoint point) {
    CRect window;
    GetWindowRect(&window);
    // A result of 0 means that the point is on no border, and the base class decides.
    if (const UINT hit = SkinnedBorderHit(point, window, kMiniTopRightReach))
        return hit;
    return CZovBaseDialog::OnNcHitTest(point);
}

void CDlgMini::OnNcLButtonDown(UINT hit, CPoint point) {
    // Completes OnNcHitTest: a press on one of the borders reported there starts sizing, and other
    // presses go to the base class.
    if (!StartSkinnedBorderSizing(this, hit, point))
        CZovBaseDialog::OnNcLButtonDown(hit, point);
}

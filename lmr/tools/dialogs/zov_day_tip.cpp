/*
 * Shows one tip at a time from a text file in a modal dialog. The constructor reads the start-up
 * choice and opens the file, OnInitDialog reads on to a random tip, and the next button reads one
 * more, wrapping at the end. Texts and the tick travel between members and controls through
 * UpdateData, so each handler must fetch before it changes and show afterwards. Both ways of
 * closing store the choice. The white panel, grey band and bulb are painted by hand beneath the
 * text controls.
 */
#include "lmr/tools/dialogs/zov_day_tip.h"

#include "lmr/tools/dialogs/day_tip_line.h"

#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

#include <cstdlib>

namespace {

constexpr LPCTSTR kDayTipSection = "Tip";
constexpr LPCTSTR kDayTipStartUpKey = "StartUp";
constexpr LPCTSTR kDayTipFilePosKey = "FilePos";
constexpr LPCTSTR kDayTipFileName = "tips.txt";
// The opening skips up to this many tips.
constexpr int kDayTipSkipRange = 15;
// The white tip panel lies this far inside its frame.
constexpr int kDayTipPanelInset = 6;
constexpr COLORREF kDayTipWhite = RGB(255, 255, 255);

// The bulb's place has no WS_VISIBLE: it serves as a rectangle for OnPaint to measure. The
// \"更多...\" button is likewise neither visible nor enabled.
const platform::DialogResource dayTipTemplate(TerminalDialogTable(
    CZovDayTip::kTemplateId, "每日提示", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 277,
    161,
    {
        {CZovDayTip::kStartUpBox, "Button", "程序启动时显示", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 12,
         142, 90, 10},
        {CZovDayTip::kMoreButton, "Button", "更多...", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 104, 139, 50,
         14},
        {CZovDayTip::kNextButton, "Button", "下一个", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 158, 139, 50,
         14},
        {IDOK, "Button", "关闭", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 215, 139, 50, 14},
        {CZovDayTip::kTipPanel, "Static", "", SS_BLACKFRAME | WS_VISIBLE, 12, 8, 253, 124},
        {CZovDayTip::kTipText, "Static", "", SS_LEFT | WS_VISIBLE, 56, 36, 200, 76},
        {CZovDayTip::kFooterText, "Static", "", SS_RIGHT | WS_VISIBLE, 56, 114, 200, 10},
        {CZovDayTip::kHeaderText, "Static", "", SS_LEFT | WS_VISIBLE, 56, 16, 200, 14},
        {CZovDayTip::kBulbPlace, "Static", "", SS_BLACKFRAME, 20, 16, 24, 24},
    }));

int DayTipProfileInt(LPCTSTR key, int fallback) {
    // Without an application object there is no profile: reads give the fallback and writes do
    // nothing.
    CWinApp* app = AfxGetApp();
    return app != nullptr ? static_cast<int>(app->GetProfileInt(kDayTipSection, key, fallback)) : fallback;
}

void DayTipWriteProfileInt(LPCTSTR key, int value) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kDayTipSection, key, value);
}

} // namespace

BEGIN_MESSAGE_MAP(CZovDayTip, CZovBaseDialog)
ON_COMMAND(CZovDayTip::kNextButton, &CZovDayTip::OnNextTip)
ON_WM_PAINT()
ON_MESSAGE(WM_CTLCOLORSTATIC, &CZovDayTip::OnCtlColorStatic)
END_MESSAGE_MAP()

CZovDayTip::CZovDayTip(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    // The stored value is the inverse of the tick: 0 or a missing key ticks the box, any other
    // number clears it. It is read here because RunDayTip needs it before a window exists.
    m_bStartup = DayTipProfileInt(kDayTipStartUpKey, 0) == 0;
    const CString path = GetUserPath(kUserPathSettings, 0) + kDayTipFileName;
    m_tipsOpen = m_tips.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText) != FALSE;
    // Without the file these texts stay up, since readNextTip then returns at once.
    if (!m_tipsOpen) {
        m_strHeader = "Oops!";
        m_strTip = "文件不存在！";
    }
}

CZovDayTip::~CZovDayTip() = default;

void CZovDayTip::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kStartUpBox, m_bStartup);
    DDX_Text(pDX, kTipText, m_strTip);
    DDX_Text(pDX, kFooterText, m_strFooter);
    DDX_Text(pDX, kHeaderText, m_strHeader);
}

BOOL CZovDayTip::OnInitDialog() {
    // The base class goes first, so the controls are ready for the calls below.
    CZovBaseDialog::OnInitDialog();
    if (!m_tipsOpen)
        GetDlgItem(kNextButton)->EnableWindow(FALSE);
    // WM_SETFONT does not hand over the font, so the member keeps it alive while the header
    // control uses it.
    m_headerFont.reset(CUOTools::CreateFontByName("宋体", 12, 0));
    if (m_headerFont)
        GetDlgItem(kHeaderText)
            ->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_headerFont->GetSafeHandle()), TRUE);
    prepareBulb();
    // Gives 1 to 15, so at least one tip is read. In a file with fewer tips the reading wraps, and
    // only the last one read is shown.
    const int tips = std::rand() % kDayTipSkipRange + 1;
    for (int i = 0; i < tips; ++i)
        readNextTip();
    UpdateData(FALSE);
    return TRUE;
}

void CZovDayTip::OnNextTip() {
    // Fetches the tick first: the closing UpdateData(FALSE) writes all exchanged controls and
    // would otherwise undo a click on the start-up box.
    UpdateData(TRUE);
    readNextTip();
    UpdateData(FALSE);
}

void CZovDayTip::OnOK() {
    // Must precede the base call, while the checkbox can still be read.
    storeStartUpChoice();
    CZovBaseDialog::OnOK();
}

void CZovDayTip::OnCancel() {
    storeStartUpChoice();
    CZovBaseDialog::OnCancel();
}

void CZovDayTip::storeStartUpChoice() {
    UpdateData(TRUE);
    DayTipWriteProfileInt(kDayTipStartUpKey, m_bStartup ? 0 : 1);
}

void CZovDayTip::readNextTip() {
    // An empty file leaves before any read, because going back to the top would find no line there
    // either. Texts and stored position stay as they were.
    if (!m_tipsOpen || m_tips.GetLength() == 0)
        return;
    CString line;
    if (!m_tips.ReadString(line)) {
        // Past the last tip comes the first again.
        if (m_tips.Seek(0, CFile::begin) != 0)
            MessageBox("读取每日一贴文件时发生错误！", "错误", MB_OK | MB_ICONWARNING);
        // Reads the first line in place of the one that was not there, so the user sees no gap
        // between the last tip and the first.
        m_tips.ReadString(line);
    }
    // The position is the one after the line just read: 4 after a first line of two bytes with CR
    // LF.
    DayTipWriteProfileInt(kDayTipFilePosKey, static_cast<int>(m_tips.GetPosition()));

    const DayTipTexts texts = SplitDayTipLine(line);
    // All three texts are replaced together, so no header or footer of the previous tip lingers.
    m_strTip = texts.tip;
    m_strHeader = texts.header;
    m_strFooter = texts.footer;
}

// The bulb stands on the grey band of the panel: its white surround takes the band's colour.
void CZovDayTip::prepareBulb() {
    // Without the picture the bitmap handle stays null, which OnPaint checks before drawing.
    if (!m_bulb.LoadBitmap(kBulbBitmap))
        return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    {
        // The fill starts at the top left corner and spreads over connected white only, so white
        // enclosed by the drawing stays. The inner scope ends the selections before the DC is
        // deleted.
        platform::ScopedSelect bitmap(dc, m_bulb.GetSafeHandle());
        platform::ScopedSelect brush(dc, ::GetSysColorBrush(COLOR_BTNSHADOW));
        ::ExtFloodFill(dc, 0, 0, kDayTipWhite, FLOODFILLSURFACE);
    }
    ::DeleteDC(dc);
}

CRect CZovDayTip::itemRect(UINT id) const {
    CRect rect;
    // Window rectangles come in screen coordinates, while OnPaint draws in client coordinates.
    GetDlgItem(id)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CZovDayTip::OnPaint() {
    CPaintDC dc(this);
    CRect panel = itemRect(kTipPanel);
    // The inset leaves the frame and a strip of the dialog's own background around the white.
    panel.DeflateRect(kDayTipPanelInset, kDayTipPanelInset);
    dc.FillSolidRect(panel, kDayTipWhite);
    const CRect bulbPlace = itemRect(kBulbPlace);
    CRect band = panel;
    // The band runs from the panel's left edge to the bulb's right edge over the full height. It
    // is painted over the white, and the bulb over the band.
    band.right = bulbPlace.right;
    dc.FillSolidRect(band, ::GetSysColor(COLOR_BTNSHADOW));
    if (m_bulb.GetSafeHandle() == nullptr)
        return;
    BITMAP size{};
    // The picture is drawn at its own size from the top left of its place, without scaling.
    m_bulb.GetBitmap(&size);
    HDC picture = ::CreateCompatibleDC(dc.GetSafeHdc());
    {
        platform::ScopedSelect bitmap(picture, m_bulb.GetSafeHandle());
        ::BitBlt(dc.GetSafeHdc(), bulbPlace.left, bulbPlace.top, size.bmWidth, size.bmHeight, picture, 0, 0,
                 SRCCOPY);
    }
    ::DeleteDC(picture);
}

LRESULT CZovDayTip::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    // The default handling runs for all static controls, and its brush is the answer for those
    // other than the three texts.
    const LRESULT brush = Default();
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    if (id != kTipText && id != kFooterText && id != kHeaderText)
        return brush;
    ::SetBkColor(reinterpret_cast<HDC>(wParam), kDayTipWhite);
    // The background colour set above covers only the cells behind the letters; this brush fills
    // the rest of the control. A stock object need not be deleted.
    return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
}

void RunDayTip(bool atStartUp) {
    CZovDayTip tip(nullptr);
    // The dialog object is built even when it will not be shown, because its constructor reads the
    // choice.
    if (atStartUp && !tip.m_bStartup)
        return;
    tip.DoModal();
}

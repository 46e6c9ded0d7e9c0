/*
 * Copies the screen into a bitmap when the dialog is constructed, then shows that copy full-screen
 * and lets the mouse pick a part of it. The mouse handlers change the tracker's rectangle and the
 * state flags, refresh the hint text and invalidate the window; OnPaint rebuilds the view from
 * that state. A double click inside the rectangle, or the save or copy command, passes the
 * rectangle to CaptureSelection, which cuts from the frozen bitmap and not from the live screen. A
 * right click or cancel first drops an existing rectangle and leaves the dialog when there is
 * none.
 */
#include "lmr/tools/dialogs/catch_screen_dlg.h"

#include "common/config/user_path.h"
#include "common/config/window_bitmap.h"
#include "common/controls/terminal_dialog_table.h"
#include "lmr/tools/dialogs/screen_picture.h"
#include "platform/backend/screen_capture.h"
#include "platform/controls/file_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <algorithm>

namespace {

using Catch = CCatchScreenDlg;

// The 120 x 60 size is provisional: OnInitDialog stretches the window over the screen.
const platform::DialogResource catchTemplate(TerminalDialogTable(
    Catch::kTemplateId, "", WS_POPUP, 120, 60,
    {
        {Catch::kHintPanel, "Edit", "", WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0, 110, 50},
    }));

// The texts begin with line breaks because UpdateHintPanel appends them directly to the pixel
// line. A multiline edit control needs \r\n, not a bare \n.
const char kStartText[] = "\r\n\r\n·按下鼠标左键不放选择截取\r\n\r\n·ESC键、鼠标右键退出";
const char kDrawingText[] = "\r\n\r\n·松开鼠标左键确定截取范围\r\n\r\n·ESC键退出";
const char kSelectedText[] = "\r\n\r\n·鼠标在矩形边缘调整大小"
                             "\r\n\r\n·矩形内双击鼠标左键保存\r\n\r\n·点击鼠标右键重新选择";
const char kWatermarkPath[] = "face\\3\\images\\shuiyin.png";
const char kTemporaryPicture[] = "btTemp.bmp";

constexpr int kHintPanelPlace = 10;
// Both the size of a rectangle just pressed and the distance from the press point to its fixed
// corner while it is drawn.
constexpr int kNewRectangleSize = 4;
constexpr int kToolBarLeft = 300;
constexpr int kToolBarTop = 300;
constexpr int kToolBarWidth = 80;
constexpr int kToolBarHeight = 30;
constexpr COLORREF kCoordinatePen = RGB(47, 79, 79);
// Out of 255, so grey counts for about 39 percent: a white channel of 255 becomes (128 * 100 + 255
// * 155) / 255, about 205.
constexpr BYTE kDimAlpha = 100;
constexpr COLORREF kDimColour = RGB(128, 128, 128);
constexpr int kCoordinateLines = 6;
constexpr int kCoordinateGap = 3;

const CRect kNoRectangle(-1, -1, -1, -1);

// The four strips of the client area around the rectangle (all of it when there is none).
std::vector<CRect> AreaAround(const CRect& client, const CRect& hole) {
    // The rectangle may have been drawn up or to the left, which leaves its edges swapped, so a
    // copy is normalised before it is clipped. For a client of 800 x 600 and a hole (100, 100,
    // 300, 200) the strips are (0, 0, 800, 100), (0, 200, 800, 600), (0, 100, 100, 200) and (300,
    // 100, 800, 200). They do not overlap; an overlap would be dimmed twice.
    CRect inner = hole;
    inner.NormalizeRect();
    inner.IntersectRect(&inner, &client);
    if (inner.IsRectEmpty())
        return {client};
    return {CRect(client.left, client.top, client.right, inner.top),
            CRect(client.left, inner.bottom, client.right, client.bottom),
            CRect(client.left, inner.top, inner.left, inner.bottom),
            CRect(inner.right, inner.top, client.right, inner.bottom)};
}

// Blends a single grey pixel stretched over each strip, which saves building a grey bitmap of the
// strip's size.
void DimOutside(CDC& dc, const CRect& client, const CRect& hole) {
    CDC grey;
    grey.CreateCompatibleDC(&dc);
    CBitmap dot;
    dot.CreateCompatibleBitmap(&dc, 1, 1);
    CBitmap* old = grey.SelectObject(&dot);
    grey.SetPixel(0, 0, kDimColour);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, kDimAlpha, 0};
    for (const CRect& strip : AreaAround(client, hole)) {
        // A strip is empty where the rectangle touches that edge of the client area.
        if (!strip.IsRectEmpty())
            dc.AlphaBlend(strip.left, strip.top, strip.Width(), strip.Height(), &grey, 0, 0, 1, 1, blend);
    }
    // The bitmap is destroyed before the DC, being declared after it, so it must be selected out
    // first.
    grey.SelectObject(old);
}

} // namespace

BEGIN_MESSAGE_MAP(CCatchScreenDlg, CZovBaseDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CCatchScreenDlg::OnEraseBackground)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CCatchScreenDlg::CCatchScreenDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    m_screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    m_screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // Taken here, before DoModal creates the window, so the dialog itself is not in the picture.
    m_frozenScreen = CaptureScreenBitmap(CRect(0, 0, m_screenWidth, m_screenHeight));
    m_tracker.m_nStyle = kTrackerStyle;
    m_tracker.SetColor(kRectangleColour);
    // These coordinates are a placeholder; m_hasRectangle tells whether there is a selection.
    m_tracker.m_rect = CRect(-1, -2, -3, -4);
    // The callback holds this, which is sound because the tracker is a member and the dialog
    // cannot be copied.
    m_tracker.changed = [this] { RedrawCapture(); };
    m_selectionCursor = platform::LoadSharedCursor(MAKEINTRESOURCE(kSelectionCursor));
    if (m_selectionCursor == nullptr)
        m_selectionCursor = ::LoadCursor(nullptr, IDC_CROSS);
    m_instruction = kStartText;
}

CCatchScreenDlg::~CCatchScreenDlg() {
    if (m_frozenScreen != nullptr)
        ::DeleteObject(m_frozenScreen);
}

HBITMAP CCatchScreenDlg::CaptureScreenBitmap(const CRect& rect) {
    // Our display reports its logical size, so the screen copy is always taken 1:1.
    HBITMAP screen = platform::CaptureScreen();
    if (screen == nullptr)
        return nullptr;
    // The cut is a separate bitmap, so the full copy is released here whether or not the cut
    // succeeded.
    HBITMAP part =
        CopyBitmapPart(screen, rect, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    ::DeleteObject(screen);
    return part;
}

// Cuts the part from the frozen screen and hands the resulting bitmap to the caller. With a
// watermark the plain cut is an intermediate, deleted as soon as the marked copy has been
// attempted.
HBITMAP CCatchScreenDlg::CaptureSelection(const CRect& rect, bool toClipboard, bool watermark) {
    HBITMAP part = CopyBitmapPart(m_frozenScreen, rect, m_screenWidth, m_screenHeight);
    if (part == nullptr)
        return nullptr;
    if (!watermark) {
        if (toClipboard)
            PutBitmapOnClipboard(m_hWnd, part);
        return part;
    }
    HBITMAP marked = DrawWatermark(part, std::string(GetAppPath() + kWatermarkPath), kWatermarkRightInset,
                                   kWatermarkBottomInset);
    ::DeleteObject(part);
    if (marked == nullptr)
        return nullptr;
    const std::string temporary(GetAppPath() + kTemporaryPicture);
    // The clipboard step works from the file's path, so the file must be written first. When
    // writing fails the clipboard step is skipped, but the marked picture is still returned.
    if (SaveBitmapPicture(temporary.c_str(), marked))
        PutBitmapFileOnClipboard(m_hWnd, temporary);
    return marked;
}

// The window is placed at (0, 0) with the size of the screen, so a client point can serve directly
// as a position in the frozen bitmap; CaptureSelection is given the tracker's rectangle on that
// basis.
BOOL CCatchScreenDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, m_screenWidth, m_screenHeight, SWP_SHOWWINDOW);
    // Binds m_hintPanel to the template's edit control; until then it has no window to place or to
    // give a text to.
    m_hintPanel.SubclassDlgItem(kHintPanel, this);
    m_hintPanel.SetTextColour(kHintColour);
    m_hintPanel.SetWindowPos(nullptr, kHintPanelPlace, kHintPanelPlace, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_toolBar.Create(this);
    m_toolBar.ClearChildStyle();
    ::SetWindowPos(m_toolBar.GetWindow(), nullptr, kToolBarLeft, kToolBarTop, kToolBarWidth, kToolBarHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // Stays hidden until there is a rectangle to act on: OnLButtonUp places the bar beside it and
    // OnMouseMove shows it again.
    m_toolBar.Hide();
    UpdateInstruction();
    UpdateHintPanel();
    return TRUE;
}

// Starts from the whole window in client coordinates and cuts out the two child panels, so that
// dragging does not repaint them. It merely invalidates; the drawing happens at the next WM_PAINT.
void CCatchScreenDlg::RedrawCapture() {
    CRgn area;
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    area.CreateRectRgnIndirect(&window);
    for (HWND kept : {m_hintPanel.m_hWnd, m_toolBar.GetWindow()}) {
        // A hidden panel is not cut out, so the place it has just left gets repainted.
        if (kept == nullptr || !::IsWindowVisible(kept))
            continue;
        CRect place;
        ::GetWindowRect(kept, &place);
        ScreenToClient(&place);
        CRgn hole;
        hole.CreateRectRgnIndirect(&place);
        area.CombineRgn(&area, &hole, RGN_DIFF);
    }
    ::InvalidateRgn(m_hWnd, static_cast<HRGN>(area.m_hObject), TRUE);
}

// A non-zero result tells Windows that the background is done. OnPaint covers the whole client
// area itself, and an erase before it would show as flicker.
LRESULT CCatchScreenDlg::OnEraseBackground(WPARAM, LPARAM) {
    return TRUE;
}

// Composes the view in a memory bitmap and copies it in one step, so no half-drawn state is seen.
// The order matters: the frozen screen lies at the bottom, the coordinate box and the tracker go
// over it, and the dimming comes last, so it also covers the parts of those two that lie outside
// the rectangle.
void CCatchScreenDlg::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldCanvas = memory.SelectObject(&canvas);
    if (m_frozenScreen != nullptr) {
        CBrush screen;
        screen.Attach(::CreatePatternBrush(m_frozenScreen));
        memory.FillRect(&client, &screen);
    }
    if (m_hasRectangle && m_showCoordinates)
        DrawCoordinateBox(memory);
    if (m_hasRectangle)
        m_tracker.Draw(&memory);
    // An empty hole makes AreaAround return the whole client area, so without a rectangle the
    // entire screen is dimmed.
    DimOutside(memory, client, m_hasRectangle ? m_tracker.m_rect : CRect());
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldCanvas);
}

// Draws six rows, a caption and a value for each of corner, size and cursor, in a box above and to
// the right of the cursor, moved to the other side near the screen's right or top edge.
void CCatchScreenDlg::DrawCoordinateBox(CDC& dc) const {
    CPen pen(PS_SOLID, 1, kCoordinatePen);
    CFont font;
    font.CreatePointFont(90, "宋体", &dc);
    CPen* oldPen = dc.SelectObject(&pen);
    CFont* oldFont = dc.SelectObject(&font);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.SetBkMode(TRANSPARENT);
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc.m_hDC, &metrics);
    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    // The two trailing spaces leave some margin beside the widest caption. The font is already
    // selected, so the measured width belongs to it.
    const char widest[] = "顶点位置  ";
    SIZE extent{};
    ::GetTextExtentPoint32(dc.m_hDC, widest, static_cast<int>(sizeof(widest) - 1), &extent);
    const int width = extent.cx;
    const int height = kCoordinateLines * line;
    CRect box(m_cursor.x + kCoordinateGap, m_cursor.y - height - kCoordinateGap,
              m_cursor.x + kCoordinateGap + width, m_cursor.y - kCoordinateGap);
    // With a width of 60 on a screen 1024 wide, a cursor at x = 1000 gives 1003 to 1063; moving by
    // 60 + 6 gives 937 to 997, the same gap of 3 on the other side. The vertical move below works
    // alike.
    if (m_cursor.x + width >= m_screenWidth)
        box.OffsetRect(-(width + 2 * kCoordinateGap), 0);
    if (m_cursor.y - height <= 0)
        box.OffsetRect(0, height + 2 * kCoordinateGap);
    dc.Rectangle(&box);
    const CRect& r = m_tracker.m_rect;
    CString corner;
    corner.Format("(%d,%d)", r.left, r.top);
    CString size;
    size.Format("(%d,%d)", r.right - r.left, r.bottom - r.top);
    CString cursor;
    cursor.Format("(%d,%d)", m_cursor.x, m_cursor.y);
    const CString lines[kCoordinateLines] = {"顶点位置", corner, "矩形大小", size, "光标坐标", cursor};
    for (int i = 0; i < kCoordinateLines; ++i) {
        CRect row(box.left, box.top + 2 + i * line, box.right, box.top + 2 + (i + 1) * line);
        ::DrawText(dc.m_hDC, lines[i], lines[i].GetLength(), &row, DT_CENTER | DT_SINGLELINE | DT_TOP);
    }
    // The pen and font are locals, so the old objects go back into the DC before those are
    // destroyed.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CCatchScreenDlg::UpdateInstruction() {
    // Tested first, because m_hasRectangle is already true while the rectangle is being drawn.
    if (m_drawing)
        m_instruction = kDrawingText;
    else if (m_hasRectangle)
        m_instruction = kSelectedText;
    else
        m_instruction = kStartText;
}

void CCatchScreenDlg::UpdateHintPanel() {
    if (m_hintPanel.m_hWnd != nullptr)
        m_hintPanel.SetWindowText(m_pixelLine + m_instruction);
}

// Returns to the starting state without closing the dialog. The flags are cleared before
// UpdateInstruction, which chooses the text from them.
void CCatchScreenDlg::DropRectangle() {
    m_tracker.m_rect = kNoRectangle;
    m_hasRectangle = false;
    m_drawing = false;
    UpdateInstruction();
    UpdateHintPanel();
    RedrawCapture();
}

void CCatchScreenDlg::OnMouseMove(UINT nFlags, CPoint point) {
    m_cursor = point;
    if (m_leftDown)
        m_toolBar.Hide();
    else if (m_hasRectangle)
        m_toolBar.Show();
    if (m_drawing) {
        // The fixed corner lies 4 pixels past the press: pressing at (120, 130) and moving to
        // (420, 300) gives (124, 134, 420, 300). Moving up or left swaps the edges, and they stay
        // swapped in the tracker; users of the rectangle normalise a copy.
        m_tracker.m_rect =
            CRect(m_pressPoint.x + kNewRectangleSize, m_pressPoint.y + kNewRectangleSize, point.x, point.y);
        RedrawCapture();
    }
    CRect panel;
    m_hintPanel.GetWindowRect(&panel);
    ScreenToClient(&panel);
    // The point is passed on relative to the panel's own corner: with the panel at (10, 10), the
    // client point (25, 30) becomes (15, 20).
    if (panel.PtInRect(point))
        m_hintPanel.SendMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x - panel.left, point.y - panel.top));
    CClientDC dc(this);
    // Read from the dialog's own surface, so outside the rectangle this is the dimmed colour.
    const COLORREF pixel = dc.GetPixel(point);
    CString line;
    line.Format("\r\n\r\n·当前像素RGB(%d,%d,%d)", GetRValue(pixel), GetGValue(pixel), GetBValue(pixel));
    if (line != m_pixelLine)
        m_pixelLine = line;
    UpdateHintPanel();
    CZovBaseDialog::OnMouseMove(nFlags, point);
}

// A press on an existing rectangle hands the drag to the tracker, and a press without one starts a
// new rectangle. A press away from an existing rectangle changes nothing, so a selection is not
// lost by a stray click.
void CCatchScreenDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    m_leftDown = true;
    m_cursor = point;
    if (m_hasRectangle && m_tracker.HitTest(point) != CMyTracker::hitNothing) {
        m_showCoordinates = true;
        m_tracker.Track(this, point, TRUE);
        RedrawCapture();
    } else if (!m_hasRectangle) {
        m_pressPoint = point;
        m_drawing = true;
        m_hasRectangle = true;
        m_tracker.m_rect = CRect(point.x, point.y, point.x + kNewRectangleSize, point.y + kNewRectangleSize);
        m_showCoordinates = true;
        UpdateInstruction();
        UpdateHintPanel();
        RedrawCapture();
    }
    CZovBaseDialog::OnLButtonDown(nFlags, point);
}

// The flags are cleared first because the instruction depends on them. The tool bar is placed from
// a normalised copy in screen coordinates, so it sits at the lower right corner whichever way the
// rectangle was drawn.
void CCatchScreenDlg::OnLButtonUp(UINT nFlags, CPoint point) {
    m_leftDown = false;
    m_showCoordinates = false;
    m_drawing = false;
    UpdateInstruction();
    UpdateHintPanel();
    if (m_hasRectangle) {
        CRect window = m_tracker.m_rect;
        window.NormalizeRect();
        ClientToScreen(&window);
        m_toolBar.MoveNear(window.right, window.bottom);
    }
    RedrawCapture();
    CZovBaseDialog::OnLButtonUp(nFlags, point);
}

void CCatchScreenDlg::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // hitMiddle limits this to the inside; a double click on an edge or handle does not capture.
    if (m_hasRectangle && m_tracker.HitTest(point) == CMyTracker::hitMiddle) {
        // The returned bitmap belongs to this method and is not needed once the clipboard has been
        // served.
        if (HBITMAP copy = CaptureSelection(m_tracker.m_rect, true, true))
            ::DeleteObject(copy);
        EndWithResult(IDOK);
        return;
    }
    CZovBaseDialog::OnLButtonDblClk(nFlags, point);
}

void CCatchScreenDlg::OnRButtonDown(UINT nFlags, CPoint point) {
    m_toolBar.Hide();
    CZovBaseDialog::OnRButtonDown(nFlags, point);
}

// The first right click drops the rectangle and keeps the dialog open; the next one, with no
// rectangle left, ends it with IDCANCEL.
void CCatchScreenDlg::OnRButtonUp(UINT nFlags, CPoint point) {
    m_leftDown = false;
    if (m_hasRectangle) {
        DropRectangle();
        return;
    }
    CZovBaseDialog::OnRButtonUp(nFlags, point);
    EndWithResult(IDCANCEL);
}

// Esc follows the same two steps as the right button.
void CCatchScreenDlg::OnCancel() {
    if (m_hasRectangle) {
        DropRectangle();
        return;
    }
    CZovBaseDialog::OnCancel();
}

// Over a finished rectangle the tracker may choose its own cursor; while drawing it is not asked,
// so the selection cursor stays. Returning TRUE ends the handling here, so default processing does
// not set another cursor.
BOOL CCatchScreenDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_hasRectangle && !m_drawing && m_tracker.SetCursor(this, nHitTest))
        return TRUE;
    ::SetCursor(m_selectionCursor);
    (void)pWnd;
    (void)message;
    return TRUE;
}

void CCatchScreenDlg::SaveSelectionToFile() {
    // Cut before the file dialog opens and freed at the end on both paths, cancel included. Asking
    // for the watermark also sends the picture to the clipboard, even if no file is chosen.
    HBITMAP picture = CaptureSelection(m_tracker.m_rect, false, true);
    CFileDialog chooser(FALSE, "*.bmp", nullptr, OFN_OVERWRITEPROMPT, "*.bmp|*.bmp||", this);
    if (chooser.DoModal() == IDOK) {
        // Success is told only when the file really holds the picture.
        if (picture != nullptr && SaveBitmapPicture(chooser.GetPathName(), picture))
            MessageBox("保存完毕！", "提示", MB_OK);
        else
            MessageBox("保存失败！", "提示", MB_OK | MB_ICONWARNING);
    }
    if (picture != nullptr)
        ::DeleteObject(picture);
}

// The tool bar's commands arrive here and, once handled, end the dialog with IDOK; close does so
// without capturing anything. Other commands go to the base class and leave the dialog's result
// alone here.
BOOL CCatchScreenDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case CCaptureToolBar::kSaveCommand:
        SaveSelectionToFile();
        break;
    case CCaptureToolBar::kCloseCommand:
        break;
    case CCaptureToolBar::kCopyCommand:
        // The picture is cut from the frozen bitmap, so hiding the window does not affect what is
        // copied.
        ShowWindow(SW_HIDE);
        if (HBITMAP copy = CaptureSelection(m_tracker.m_rect, true, true))
            ::DeleteObject(copy);
        break;
    default:
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
    EndWithResult(IDOK);
    return TRUE;
}

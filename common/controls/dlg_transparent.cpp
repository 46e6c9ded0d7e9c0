#include "common/controls/dlg_transparent.h"

#include "common/controls/login_pos_region.h"
#include "common/controls/terminal_dialog_table.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace {

const platform::DialogResource kTransparentTemplate(TerminalDialogTable(CDlgTransparent::kTemplateId, "",
                                                                        WS_POPUP | DS_MODALFRAME, 200, 120,
                                                                        {}));

// The picture leaves a one-pixel edge on every side out of the window's size.
constexpr int kEdge = 2;

} // namespace

HRGN RegionOutsideColour(HBITMAP bitmap, COLORREF keyColour) {
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    BITMAP info{};
    if (bitmap == nullptr || ::GetObject(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 ||
        info.bmHeight <= 0)
        return region;
    // The pixels top row first, as 32-bit blue, green, red words.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = -info.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    HDC memory = ::CreateCompatibleDC(nullptr);
    const int rows = ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &format,
                                 DIB_RGB_COLORS);
    ::DeleteDC(memory);
    const DWORD key = (GetRValue(keyColour) << 16) | (GetGValue(keyColour) << 8) | GetBValue(keyColour);
    const auto isKey = [&](int x, int y) {
        return (pixels[static_cast<size_t>(y) * static_cast<size_t>(info.bmWidth) + static_cast<size_t>(x)] &
                0xFFFFFF) == key;
    };
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        while (x < info.bmWidth) {
            while (x < info.bmWidth && isKey(x, y))
                ++x;
            const int start = x;
            while (x < info.bmWidth && !isKey(x, y))
                ++x;
            if (x > start) {
                HRGN run = ::CreateRectRgn(start, y, x, y + 1);
                ::CombineRgn(region, region, run, RGN_OR);
                ::DeleteObject(run);
            }
        }
    }
    return region;
}

BEGIN_MESSAGE_MAP(CDlgTransparent, CZovBaseDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CDlgTransparent::CDlgTransparent(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    (void)kTransparentTemplate;
}

CDlgTransparent::~CDlgTransparent() {
    ReleasePicture();
}

void CDlgTransparent::ReleasePicture() {
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
}

CRect CDlgTransparent::PlaceOver(DWORD placement, CSize picture, const CRect& main, CSize screen) {
    const int width = picture.cx - kEdge;
    const int height = picture.cy - kEdge;
    if (main.right < main.left + width + 8) {
        const CPoint at((screen.cx - picture.cx) / 2, (screen.cy - picture.cy) / 2);
        return CRect(at, picture);
    }
    CPoint at;
    if (placement & kNearTopLeft)
        at = CPoint(main.left + 58, main.top + 88);
    else if (placement & kNearTopRight)
        at = CPoint(main.right - width - 42, main.top + 88);
    else if (placement & kBottomCentre)
        at = CPoint(main.left + main.Width() / 2 - width / 2 + 8, main.bottom - height - 72);
    else
        at = CPoint(main.left + main.Width() / 2 - width / 2 + 8,
                    main.top + main.Height() / 2 - height / 2 + 8);
    return CRect(at, CSize(width, height));
}

BOOL CDlgTransparent::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_bitmap = static_cast<HBITMAP>(::LoadImage(nullptr, m_picture, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (m_bitmap == nullptr)
        return TRUE;
    BITMAP info{};
    if (::GetObject(m_bitmap, sizeof info, &info) == 0) {
        EndDialog(IDOK);
        return TRUE;
    }
    m_size = CSize(info.bmWidth, info.bmHeight);
    ::SetWindowRgn(m_hWnd, RegionOutsideColour(m_bitmap, m_keyColour), TRUE);
    CRect main(0, 0, 0, 0);
    if (CWnd* mainWindow = AfxGetMainWnd())
        mainWindow->GetWindowRect(&main);
    const CRect place = PlaceOver(m_placement, m_size, main,
                                  CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, place.left, place.top, place.Width(), place.Height(), 0);
    ReadActiveArea("Pos_Ok", kOkArea);
    ReadActiveArea("Pos_Cancel", kCancelArea);
    return TRUE;
}

void CDlgTransparent::ReadActiveArea(LPCSTR key, int id) {
    const LoginPosRegion region = ReadLoginPosRegion(m_section, key);
    CWnd* control = GetDlgItem(id);
    if (region.rect.IsRectEmpty()) {
        if (control != nullptr)
            control->ShowWindow(SW_HIDE);
        return;
    }
    m_areas.push_back({region.rect, id});
    if (control != nullptr) {
        control->MoveWindow(region.rect);
        control->ShowWindow(SW_SHOW);
    }
}

void CDlgTransparent::OnPaint() {
    CPaintDC dc(this);
    if (m_bitmap == nullptr)
        return;
    HDC memory = ::CreateCompatibleDC(dc.GetSafeHdc());
    HGDIOBJ previous = ::SelectObject(memory, m_bitmap);
    ::BitBlt(dc.GetSafeHdc(), 0, 0, m_size.cx, m_size.cy, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
}

void CDlgTransparent::OnLButtonDown(UINT, CPoint point) {
    for (const ActiveArea& area : m_areas) {
        if (!area.rect.PtInRect(point))
            continue;
        if (area.id == kOkArea)
            OnOK();
        else if (area.id == kCancelArea)
            OnCancel();
        return;
    }
    // Anywhere else the picture is held like a caption, so the window follows the mouse.
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CDlgTransparent::OnOK() {
    ReleasePicture();
    CZovBaseDialog::OnOK();
}

void CDlgTransparent::OnCancel() {
    ReleasePicture();
    CZovBaseDialog::OnCancel();
}

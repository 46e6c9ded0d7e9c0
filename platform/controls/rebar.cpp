#include "platform/controls/rebar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/commctrl_support.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

constexpr int kGripperWidth = 8;
constexpr int kTextGap = 4;
constexpr int kBandPad = 2; // above and below a child

struct Band {
    REBARBANDINFO info{};
    std::string text;
    RECT rect{};
    int row = 0;
};

struct ReBar {
    std::vector<Band> bands;
    std::vector<int> rowHeights;
    REBARINFO bar{};
    COLORREF background = CLR_DEFAULT;
    HWND notify = nullptr; // where notifications go when not the parent
    HFONT font = nullptr;
    bool laying = false;
};

HFONT fontOf(const ReBar& rb) {
    return rb.font ? rb.font : platform::DefaultControlFont();
}

bool visible(const Band& b) {
    return !(b.info.fStyle & RBBS_HIDDEN);
}

int headerWidth(const ReBar& rb, const Band& b) {
    if (b.info.fMask & RBBIM_HEADERSIZE)
        return static_cast<int>(b.info.cxHeader);
    int width = (b.info.fStyle & RBBS_NOGRIPPER) ? 2 : kGripperWidth;
    if (!b.text.empty())
        width += platform::TextWidth(fontOf(rb), b.text) + kTextGap;
    return width;
}

int bandHeight(const Band& b) {
    int child = static_cast<int>(b.info.cyMinChild);
    if ((b.info.fStyle & RBBS_VARIABLEHEIGHT) && b.info.cyChild > b.info.cyMinChild)
        child = static_cast<int>(b.info.cyChild);
    return child + 2 * kBandPad;
}

int barHeight(const ReBar& rb) {
    int height = 0;
    for (int h : rb.rowHeights)
        height += h;
    return height;
}

// Lays the visible bands out in rows (a band with RBBS_BREAK starts one), the last band of a row
// taking what is left of the width; places the children; fits the bar's own height to its rows
// unless CCS_NORESIZE, telling the parent when that height changed.
void layout(HWND hwnd, ReBar& rb) {
    if (rb.laying)
        return;
    rb.laying = true;
    RECT client = platform::ClientRectOf(hwnd);
    int oldHeight = barHeight(rb);
    rb.rowHeights.clear();
    int x = 0, row = -1;
    std::vector<Band*> rowBands;
    auto finishRow = [&] {
        if (rowBands.empty())
            return;
        int top = 0;
        for (int i = 0; i < row; ++i)
            top += rb.rowHeights[i];
        int height = 0;
        for (Band* b : rowBands)
            height = std::max(height, bandHeight(*b));
        rb.rowHeights.push_back(height);
        for (Band* b : rowBands) {
            b->rect.top = top;
            b->rect.bottom = top + height;
        }
        rowBands.back()->rect.right = std::max(rowBands.back()->rect.right, client.right);
        rowBands.clear();
    };
    for (Band& b : rb.bands) {
        if (!visible(b))
            continue;
        if (row < 0 || ((b.info.fStyle & RBBS_BREAK) && !rowBands.empty())) {
            finishRow();
            ++row;
            x = 0;
        }
        int width =
            std::max(static_cast<int>(b.info.cx), headerWidth(rb, b) + static_cast<int>(b.info.cxMinChild));
        b.rect.left = x;
        b.rect.right = x + width;
        b.row = row;
        x += width;
        rowBands.push_back(&b);
    }
    finishRow();
    for (Band& b : rb.bands) {
        if (!b.info.hwndChild)
            continue;
        if (!visible(b)) {
            ShowWindow(b.info.hwndChild, SW_HIDE);
            continue;
        }
        int left = b.rect.left + headerWidth(rb, b);
        int height = bandHeight(b) - 2 * kBandPad;
        int top = b.rect.top + (b.rect.bottom - b.rect.top - height) / 2;
        SetWindowPos(b.info.hwndChild, nullptr, left, top, std::max<LONG>(0, b.rect.right - left - kBandPad),
                     height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    int newHeight = barHeight(rb);
    if (!(GetWindowLong(hwnd, GWL_STYLE) & CCS_NORESIZE) && newHeight != client.bottom) {
        RECT window;
        GetWindowRect(hwnd, &window);
        SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left,
                     newHeight + (window.bottom - window.top) - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    rb.laying = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (newHeight != oldHeight) {
        NMHDR hdr{};
        platform::SendNotifyTo(rb.notify ? rb.notify : GetParent(hwnd), hwnd, &hdr, RBN_HEIGHTCHANGE);
    }
}

void paint(HWND hwnd, const ReBar& rb, HDC dc) {
    RECT client = platform::ClientRectOf(hwnd);
    COLORREF face = rb.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : rb.background;
    platform::FillSolid(dc, client, face);
    bool borders = GetWindowLong(hwnd, GWL_STYLE) & RBS_BANDBORDERS;
    for (const Band& b : rb.bands) {
        if (!visible(b))
            continue;
        if ((b.info.fMask & RBBIM_COLORS) && b.info.clrBack != CLR_DEFAULT)
            platform::FillSolid(dc, b.rect, b.info.clrBack);
        if (!(b.info.fStyle & RBBS_NOGRIPPER)) {
            RECT grip{b.rect.left + 2, b.rect.top + 2, b.rect.left + 4, b.rect.bottom - 2};
            platform::FillSolid(dc, grip, GetSysColor(COLOR_BTNSHADOW));
        }
        if (!b.text.empty()) {
            RECT text{b.rect.left + ((b.info.fStyle & RBBS_NOGRIPPER) ? 2 : kGripperWidth), b.rect.top,
                      b.rect.left + headerWidth(rb, b), b.rect.bottom};
            platform::DrawControlText(dc, hwnd, fontOf(rb), b.text, text,
                                      DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        if (borders) {
            platform::FillSolid(dc, {b.rect.right - 1, b.rect.top, b.rect.right, b.rect.bottom},
                                GetSysColor(COLOR_BTNSHADOW));
            platform::FillSolid(dc, {b.rect.left, b.rect.bottom - 1, b.rect.right, b.rect.bottom},
                                GetSysColor(COLOR_BTNSHADOW));
        }
    }
}

// Copies the fields the mask names from `from` into a band.
void setInfo(Band& band, const REBARBANDINFO& from) {
    REBARBANDINFO& to = band.info;
    UINT mask = from.fMask;
    if (mask & RBBIM_STYLE)
        to.fStyle = from.fStyle;
    if (mask & RBBIM_COLORS)
        to.clrFore = from.clrFore, to.clrBack = from.clrBack;
    if (mask & RBBIM_TEXT)
        band.text = from.lpText ? from.lpText : "";
    if (mask & RBBIM_IMAGE)
        to.iImage = from.iImage;
    if (mask & RBBIM_CHILD) {
        if (to.hwndChild && to.hwndChild != from.hwndChild)
            ShowWindow(to.hwndChild, SW_HIDE);
        to.hwndChild = from.hwndChild;
    }
    if (mask & RBBIM_CHILDSIZE) {
        to.cxMinChild = from.cxMinChild, to.cyMinChild = from.cyMinChild;
        to.cyChild = from.cyChild, to.cyMaxChild = from.cyMaxChild, to.cyIntegral = from.cyIntegral;
    }
    if (mask & RBBIM_SIZE)
        to.cx = from.cx;
    if (mask & RBBIM_BACKGROUND)
        to.hbmBack = from.hbmBack;
    if (mask & RBBIM_ID)
        to.wID = from.wID;
    if (mask & RBBIM_IDEALSIZE)
        to.cxIdeal = from.cxIdeal;
    if (mask & RBBIM_LPARAM)
        to.lParam = from.lParam;
    if (mask & RBBIM_HEADERSIZE)
        to.cxHeader = from.cxHeader;
    to.fMask |= mask;
}

// Fills the fields the caller's mask names.
void getInfo(const Band& band, REBARBANDINFO& to) {
    UINT mask = to.fMask;
    LPSTR text = to.lpText;
    UINT size = to.cch;
    REBARBANDINFO from = band.info;
    from.cbSize = to.cbSize;
    from.fMask = mask;
    from.lpText = text;
    from.cch = size;
    if (!(mask & RBBIM_HEADERSIZE))
        from.cxHeader = to.cxHeader;
    to = from;
    if ((mask & RBBIM_TEXT) && text)
        platform::CopyText(band.text, text, static_cast<int>(size));
}

bool validBand(const ReBar& rb, WPARAM index) {
    return index < rb.bands.size();
}

LRESULT CALLBACK rebarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ReBar* rb = platform::ControlState<ReBar>(hwnd, message);
    if (!rb)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(hwnd, *rb, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        layout(hwnd, *rb);
        return 0;
    case WM_SETFONT:
        rb->font = reinterpret_cast<HFONT>(wParam);
        layout(hwnd, *rb);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(rb->font);
    case WM_NOTIFY:
    case WM_COMMAND:
        // What the bands' children say goes on to the window that owns the bar.
        return SendMessage(rb->notify ? rb->notify : GetParent(hwnd), message, wParam, lParam);
    case RB_INSERTBAND: {
        auto* info = reinterpret_cast<const REBARBANDINFO*>(lParam);
        if (!info)
            return FALSE;
        Band band;
        band.info.clrBack = band.info.clrFore = CLR_DEFAULT;
        band.info.iImage = -1;
        setInfo(band, *info);
        size_t at =
            static_cast<int>(wParam) < 0 ? rb->bands.size() : std::min<size_t>(wParam, rb->bands.size());
        rb->bands.insert(rb->bands.begin() + static_cast<long>(at), band);
        layout(hwnd, *rb);
        return TRUE;
    }
    case RB_DELETEBAND:
        if (!validBand(*rb, wParam))
            return FALSE;
        if (HWND child = rb->bands[wParam].info.hwndChild)
            ShowWindow(child, SW_HIDE);
        rb->bands.erase(rb->bands.begin() + static_cast<long>(wParam));
        layout(hwnd, *rb);
        return TRUE;
    case RB_SETBANDINFO:
        if (!validBand(*rb, wParam) || !lParam)
            return FALSE;
        setInfo(rb->bands[wParam], *reinterpret_cast<const REBARBANDINFO*>(lParam));
        layout(hwnd, *rb);
        return TRUE;
    case RB_GETBANDINFO:
        if (!validBand(*rb, wParam) || !lParam)
            return FALSE;
        getInfo(rb->bands[wParam], *reinterpret_cast<REBARBANDINFO*>(lParam));
        return TRUE;
    case RB_SHOWBAND:
        if (!validBand(*rb, wParam))
            return FALSE;
        if (lParam)
            rb->bands[wParam].info.fStyle &= ~static_cast<UINT>(RBBS_HIDDEN);
        else
            rb->bands[wParam].info.fStyle |= RBBS_HIDDEN;
        layout(hwnd, *rb);
        return TRUE;
    case RB_GETBANDCOUNT:
        return static_cast<LRESULT>(rb->bands.size());
    case RB_GETROWCOUNT:
        return static_cast<LRESULT>(rb->rowHeights.size());
    case RB_GETROWHEIGHT:
        return validBand(*rb, wParam) && visible(rb->bands[wParam]) ? rb->rowHeights[rb->bands[wParam].row]
                                                                    : 0;
    case RB_GETBARHEIGHT:
        return barHeight(*rb);
    case RB_GETRECT:
        if (!validBand(*rb, wParam) || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = visible(rb->bands[wParam]) ? rb->bands[wParam].rect : RECT{};
        return TRUE;
    case RB_IDTOINDEX:
        for (size_t i = 0; i < rb->bands.size(); ++i)
            if (rb->bands[i].info.wID == wParam)
                return static_cast<LRESULT>(i);
        return -1;
    case RB_SETBKCOLOR: {
        COLORREF old = rb->background;
        rb->background = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case RB_GETBKCOLOR:
        return rb->background;
    case RB_SETBARINFO:
        if (!lParam)
            return FALSE;
        rb->bar = *reinterpret_cast<const REBARINFO*>(lParam);
        return TRUE;
    case RB_GETBARINFO:
        if (!lParam)
            return FALSE;
        reinterpret_cast<REBARINFO*>(lParam)->himl = rb->bar.himl;
        return TRUE;
    case RB_SETPARENT: {
        HWND old = rb->notify ? rb->notify : GetParent(hwnd);
        rb->notify = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

const platform::SystemClass rebarClass(platform::ControlClass(REBARCLASSNAME, rebarProc, IDC_ARROW,
                                                              CS_DBLCLKS));

} // namespace

IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(REBARCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}
UINT CReBarCtrl::GetBandCount() const {
    return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT));
}
BOOL CReBarCtrl::GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const {
    return static_cast<BOOL>(SendMessage(RB_GETBANDINFO, uBand, reinterpret_cast<LPARAM>(prbbi)));
}
BOOL CReBarCtrl::SetBandInfo(UINT uBand, REBARBANDINFO* prbbi) {
    return static_cast<BOOL>(SendMessage(RB_SETBANDINFO, uBand, reinterpret_cast<LPARAM>(prbbi)));
}
BOOL CReBarCtrl::InsertBand(UINT uIndex, REBARBANDINFO* prbbi) {
    return static_cast<BOOL>(SendMessage(RB_INSERTBAND, uIndex, reinterpret_cast<LPARAM>(prbbi)));
}
BOOL CReBarCtrl::DeleteBand(UINT uBand) {
    return static_cast<BOOL>(SendMessage(RB_DELETEBAND, uBand));
}
UINT CReBarCtrl::GetBarHeight() const {
    return static_cast<UINT>(SendMessage(RB_GETBARHEIGHT));
}
UINT CReBarCtrl::GetRowCount() const {
    return static_cast<UINT>(SendMessage(RB_GETROWCOUNT));
}
UINT CReBarCtrl::GetRowHeight(UINT uRow) const {
    return static_cast<UINT>(SendMessage(RB_GETROWHEIGHT, uRow));
}
BOOL CReBarCtrl::GetRect(UINT uBand, LPRECT prc) const {
    return static_cast<BOOL>(SendMessage(RB_GETRECT, uBand, reinterpret_cast<LPARAM>(prc)));
}
int CReBarCtrl::IDToIndex(UINT uBandID) const {
    return static_cast<int>(SendMessage(RB_IDTOINDEX, uBandID));
}
BOOL CReBarCtrl::ShowBand(UINT uBand, BOOL fShow) {
    return static_cast<BOOL>(SendMessage(RB_SHOWBAND, uBand, fShow));
}
COLORREF CReBarCtrl::GetBkColor() const {
    return static_cast<COLORREF>(SendMessage(RB_GETBKCOLOR));
}
COLORREF CReBarCtrl::SetBkColor(COLORREF clr) {
    return static_cast<COLORREF>(SendMessage(RB_SETBKCOLOR, 0, clr));
}
BOOL CReBarCtrl::GetBarInfo(REBARINFO* prbi) const {
    return static_cast<BOOL>(SendMessage(RB_GETBARINFO, 0, reinterpret_cast<LPARAM>(prbi)));
}
BOOL CReBarCtrl::SetBarInfo(REBARINFO* prbi) {
    return static_cast<BOOL>(SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(prbi)));
}

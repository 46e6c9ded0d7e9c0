#include "lmr/ui/picture_ex.h"

#include "lmr/ui/gif_blocks.h"
#include "platform/base/file.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/sync.h"
#include "platform/base/win_time.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

#include <string>

IMPLEMENT_DYNAMIC(CPictureEx, CStatic)

namespace {

// The worker asks the window to repaint through its queue, so the window is touched on its own
// thread only.
constexpr UINT kFrameDrawnMessage = WM_APP + 0x141;
constexpr int kMenuBrush = COLOR_MENU + 1;

} // namespace

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_MESSAGE(kFrameDrawnMessage, &CPictureEx::OnFrameDrawn)
END_MESSAGE_MAP()

CPictureEx::CPictureEx() : m_stopEvent(::CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

CPictureEx::~CPictureEx() {
    Clear();
    ::CloseHandle(m_stopEvent);
}

DWORD CPictureEx::FrameWaitMillis(int delay) {
    return delay < 5 ? 100 : static_cast<DWORD>(delay) * 10;
}

BOOL CPictureEx::LoadFromFile(LPCSTR path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    const ULONGLONG length = file.GetLength();
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length != 0 && file.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return FALSE;
    return LoadFromMemory(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

bool CPictureEx::LoadSingle(const BYTE* data, size_t size) {
    auto picture = std::make_unique<CxImage>();
    if (!picture->Decode(data, static_cast<DWORD>(size), CXIMAGE_FORMAT_UNKNOWN))
        return false;
    m_single = std::move(picture);
    return true;
}

BOOL CPictureEx::LoadFromMemory(const BYTE* data, size_t size) {
    Clear();
    if (data == nullptr)
        return FALSE;
    const GifBlocks blocks(data, size);
    if (!blocks.IsGif()) {
        if (!LoadSingle(data, size))
            return FALSE;
        // The loader gives the picture's size in pixels at the screen's resolution already.
        m_width = static_cast<int>(m_single->GetWidth());
        m_height = static_cast<int>(m_single->GetHeight());
        return CreateCanvas(m_width, m_height);
    }
    m_isGif = TRUE;
    m_width = blocks.ScreenWidth();
    m_height = blocks.ScreenHeight();
    const int count = blocks.CountFrames();
    if (count == 0)
        return FALSE;
    if (count == 1) {
        if (!LoadSingle(data, size))
            return FALSE;
        return CreateCanvas(m_width, m_height);
    }
    for (GifFrameCut& cut : blocks.CutFrames()) {
        auto picture = std::make_unique<CxImage>();
        if (!picture->Decode(reinterpret_cast<const BYTE*>(cut.gif.data()),
                             static_cast<DWORD>(cut.gif.size()), CXIMAGE_FORMAT_GIF))
            continue;
        GifFrame frame;
        frame.picture = std::move(picture);
        frame.size = SIZE{cut.width, cut.height};
        frame.offset = POINT{cut.left, cut.top};
        frame.delay = cut.delay;
        frame.disposal = cut.disposal;
        m_frames.push_back(std::move(frame));
    }
    if (m_frames.empty())
        return FALSE;
    return CreateCanvas(m_width, m_height);
}

bool CPictureEx::CreateCanvas(int width, int height) {
    if (GetSafeHwnd() == nullptr || width <= 0 || height <= 0)
        return false;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    CClientDC window(this);
    if (!m_canvas.CreateCompatibleDC(&window))
        return false;
    if (!m_canvasBitmap.CreateCompatibleBitmap(&window, width, height)) {
        m_canvas.DeleteDC();
        return false;
    }
    m_oldCanvasBitmap = m_canvas.SelectObject(&m_canvasBitmap);
    m_background = ::GetSysColor(COLOR_BTNFACE);
    const RECT all{0, 0, width, height};
    ::FillRect(m_canvas, &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(kMenuBrush)));
    m_canvasReady = TRUE;
    return true;
}

BOOL CPictureEx::Show() {
    if (!m_canvasReady)
        return FALSE;
    if (m_isGif && m_frames.size() > 1) {
        m_thread = std::thread([this] { AnimationThread(); });
        return TRUE;
    }
    if (m_single == nullptr)
        return FALSE;
    {
        std::lock_guard lock(m_canvasLock);
        if (m_single->Draw(m_canvas, 0, 0, m_width, m_height) == 0)
            return FALSE;
    }
    Invalidate(FALSE);
    return TRUE;
}

void CPictureEx::StopAnimation() {
    m_stop = true;
    ::SetEvent(m_stopEvent);
    // Joined, not given up on: the worker must not outlive the canvas it draws into.
    if (m_thread.joinable())
        m_thread.join();
    ::ResetEvent(m_stopEvent);
    m_stop = false;
}

void CPictureEx::Clear() {
    StopAnimation();
    m_single.reset();
    m_frames.clear();
    std::lock_guard lock(m_canvasLock);
    ReleaseSavedArea();
    if (m_canvas.GetSafeHdc() != nullptr) {
        m_canvas.SelectObject(m_oldCanvasBitmap);
        m_canvas.DeleteDC();
    }
    m_canvasBitmap.DeleteObject();
    m_oldCanvasBitmap = nullptr;
    m_width = m_height = 0;
    m_currentFrame = 0;
    m_isGif = FALSE;
    m_canvasReady = FALSE;
    m_background = RGB(255, 255, 255);
}

void CPictureEx::ReleaseSavedArea() {
    if (m_saved.GetSafeHdc() != nullptr) {
        m_saved.SelectObject(m_oldSavedBitmap);
        m_saved.DeleteDC();
    }
    m_savedBitmap.DeleteObject();
    m_oldSavedBitmap = nullptr;
}

COLORREF CPictureEx::CanvasPixel(int x, int y) {
    std::lock_guard lock(m_canvasLock);
    return m_canvasReady ? m_canvas.GetPixel(x, y) : CLR_INVALID;
}

void CPictureEx::SaveArea(const GifFrame& frame) {
    ReleaseSavedArea();
    if (!m_saved.CreateCompatibleDC(&m_canvas))
        return;
    if (!m_savedBitmap.CreateCompatibleBitmap(&m_canvas, frame.size.cx, frame.size.cy)) {
        m_saved.DeleteDC();
        return;
    }
    m_oldSavedBitmap = m_saved.SelectObject(&m_savedBitmap);
    m_saved.BitBlt(0, 0, frame.size.cx, frame.size.cy, &m_canvas, frame.offset.x, frame.offset.y, SRCCOPY);
}

void CPictureEx::DisposeFrame(const GifFrame& frame) {
    if (frame.disposal == 2) {
        m_canvas.FillSolidRect(frame.offset.x, frame.offset.y, frame.size.cx, frame.size.cy, m_background);
    } else if (frame.disposal == 3 && m_saved.GetSafeHdc() != nullptr) {
        m_canvas.BitBlt(frame.offset.x, frame.offset.y, frame.size.cx, frame.size.cy, &m_saved, 0, 0,
                        SRCCOPY);
        ReleaseSavedArea();
    }
}

void CPictureEx::DrawFrame(const GifFrame& frame) {
    // Each cut-out frame is a picture of the whole logical screen with only its own part drawn.
    if (frame.picture->Draw(m_canvas, 0, 0, m_width, m_height) != 0)
        ::PostMessage(m_hWnd, kFrameDrawnMessage, 0, 0);
}

void CPictureEx::AnimationThread() {
    {
        std::lock_guard lock(m_canvasLock);
        DisposeFrame(m_frames[static_cast<size_t>(m_currentFrame)]);
    }
    while (!m_stop) {
        const GifFrame& frame = m_frames[static_cast<size_t>(m_currentFrame)];
        // The delay runs from the frame's drawing: the time taken to reach the wait is part of it.
        const DWORD drawnAt = ::GetTickCount();
        {
            std::lock_guard lock(m_canvasLock);
            if (frame.disposal == 3)
                SaveArea(frame);
            DrawFrame(frame);
        }
        if (m_stop)
            break;
        const DWORD wait = FrameWaitMillis(frame.delay);
        const DWORD taken = ::GetTickCount() - drawnAt;
        ::WaitForSingleObject(m_stopEvent, taken < wait ? wait - taken : 0);
        if (m_stop)
            break;
        std::lock_guard lock(m_canvasLock);
        DisposeFrame(frame);
        if (++m_currentFrame >= static_cast<int>(m_frames.size())) {
            m_currentFrame = 0;
            m_canvas.FillSolidRect(0, 0, m_width, m_height, m_background);
        }
    }
}

LRESULT CPictureEx::OnFrameDrawn(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    Invalidate(FALSE);
    return 0;
}

void CPictureEx::OnPaint() {
    CPaintDC paint(this);
    std::lock_guard lock(m_canvasLock);
    if (m_canvasReady)
        paint.BitBlt(0, 0, m_width, m_height, &m_canvas, 0, 0, SRCCOPY);
}

void CPictureEx::OnDestroy() {
    StopAnimation();
    CStatic::OnDestroy();
}

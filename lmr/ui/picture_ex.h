#pragma once
// A static control that shows one picture: an animated GIF played frame by frame on a worker
// thread, each frame with its delay and disposal, or any single picture the image loader reads.
// The picture is drawn into a canvas of its own size, locked between the worker and painting;
// painting copies the canvas to the window.
#include "platform/controls/static_control.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/gdi_classes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CPictureEx : public CStatic {
    DECLARE_DYNAMIC(CPictureEx)
public:
    struct GifFrame {
        std::unique_ptr<CxImage> picture;
        SIZE size{0, 0};
        POINT offset{0, 0};
        // Hundredths of a second; -1 when the frame carries none.
        int delay = -1;
        int disposal = 0;
    };

    CPictureEx();
    ~CPictureEx() override;

    BOOL LoadFromFile(LPCSTR path);
    BOOL LoadFromMemory(const BYTE* data, size_t size);
    // Starts the animation, or draws the single picture onto the canvas.
    BOOL Show();
    // Stops the worker and waits for it: the stop wakes it at once from a frame's delay.
    void StopAnimation();
    void Clear();

    // What a frame's delay makes the worker wait: short delays (below 5 hundredths, and frames
    // without one) wait 100 ms.
    static DWORD FrameWaitMillis(int delay);

    SIZE GetPictureSize() const { return SIZE{m_width, m_height}; }
    const std::vector<GifFrame>& GetFrames() const { return m_frames; }
    bool IsAnimating() const { return m_thread.joinable(); }
    COLORREF GetBackground() const { return m_background; }
    // The canvas pixel, read under the canvas lock: the tests' view of an animation while it plays.
    COLORREF CanvasPixel(int x, int y);

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnFrameDrawn(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool LoadSingle(const BYTE* data, size_t size);
    bool CreateCanvas(int width, int height);
    void AnimationThread();
    void SaveArea(const GifFrame& frame);
    void DisposeFrame(const GifFrame& frame);
    void DrawFrame(const GifFrame& frame);
    void ReleaseSavedArea();

    int m_width = 0;
    int m_height = 0;
    COLORREF m_background = RGB(255, 255, 255);
    int m_currentFrame = 0;
    BOOL m_isGif = FALSE;
    BOOL m_canvasReady = FALSE;
    std::atomic<bool> m_stop{false};
    std::mutex m_canvasLock;
    CDC m_canvas;
    CBitmap m_canvasBitmap;
    CBitmap* m_oldCanvasBitmap = nullptr;
    CDC m_saved;
    CBitmap m_savedBitmap;
    CBitmap* m_oldSavedBitmap = nullptr;
    std::thread m_thread;
    HANDLE m_stopEvent;
    std::unique_ptr<CxImage> m_single;
    std::vector<GifFrame> m_frames;
};

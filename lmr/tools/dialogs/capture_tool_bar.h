#pragma once
// The small tool bar the screen capture shows beside the selected area: save, close and copy, three
// 18 x 18 picture buttons whose commands (600 to 602) go to the capture dialog.
#include "platform/base/win_types.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_list.h"

class CWnd;

class CCaptureToolBar {
public:
    static constexpr UINT kSaveCommand = 600;
    static constexpr UINT kCloseCommand = 601;
    static constexpr UINT kCopyCommand = 602;
    static constexpr int kButtonSize = 18;

    CCaptureToolBar() = default;
    ~CCaptureToolBar();
    CCaptureToolBar(const CCaptureToolBar&) = delete;
    CCaptureToolBar& operator=(const CCaptureToolBar&) = delete;

    // 1 when built; 0 when already built or when the tool bar window cannot be made.
    int Create(CWnd* parent);
    // The picture of the resource (a PNG file of the program's resources); 1 when there is one.
    static int LoadPngResource(UINT resourceId, LPCSTR resourceType, platform::ArgbImage& out);
    void ClearChildStyle();
    void Show();
    void Hide();
    HWND GetWindow() const { return m_toolBar; }
    void DestroyImageList();
    void Reset();
    // Shown on top with its right edge at x and its top 2 pixels below y, its size kept.
    void MoveNear(int x, int y);
    void MoveToCursor();

private:
    HIMAGELIST m_images = nullptr;
    HWND m_parent = nullptr;
    HWND m_toolBar = nullptr;
};

#pragma once
// What every news bar of the process shares, for the bar's own files only.
#include "lmr/ui/scoll_news_ctrl.h"

#include "platform/gdi/image_list.h"

#include <memory>
#include <vector>

// The title strip of a floating multi-line bar, where the painter draws.
inline constexpr int kTitleStripHeight = 20;
// A floating bar is this many lines high in multi-line mode, and never narrower than the width.
inline constexpr int kFloatingLines = 4;
inline constexpr int kMinFloatingWidth = 300;
// The size type a host is sent so that it lays out its bars again.
inline constexpr UINT kSizeMaxShow = 3;

struct NewsBarShared {
    std::vector<CScollNewsCtrl*> bars;
    NewsBarSettings settings = DefaultNewsBarSettings();
    std::vector<UINT> columns;
    std::unique_ptr<CFont> font;
    std::unique_ptr<CImageList> icons;
    HCURSOR normalCursor = nullptr;
    HCURSOR handCursor = nullptr;
    CWnd* target = nullptr;
    CWnd* dockParent = nullptr;
    NewsBarTitlePainter painter;
    LPCTSTR className = nullptr;
    // Floating only because there is nowhere to dock: the stored record keeps its own mode.
    bool floatingForced = false;
    bool storedFloating = false;
    // Cleared while the pointer rests on an item, which stops the strip.
    bool hoverPause = true;
    // In second-click mode, set by every other left release.
    bool secondClick = false;
    HWND hiddenOwner = nullptr;
};

NewsBarShared& Shared();

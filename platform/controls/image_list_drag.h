#pragma once
// Dragging a picture of an image list with the mouse: the picture follows the cursor over the
// windows in a small window of its own that takes no mouse input, from BeginDrag to EndDrag.
#include "platform/gdi/image_list.h"

// Starts a drag of that image; the hot spot is the image's point that sits under the cursor.
BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot);
// Shows the picture with the cursor at (x, y) relative to the lock window's top left corner
// (the screen's with no window).
BOOL ImageList_DragEnter(HWND lock, int x, int y);
// Moves the shown picture; the point is relative to the lock window as for DragEnter.
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragShowNolock(BOOL show);
// Hides the picture.
BOOL ImageList_DragLeave(HWND lock);
void ImageList_EndDrag();
// The image list being dragged, with the cursor's point relative to the lock window and the hot
// spot; null when no drag is on.
HIMAGELIST ImageList_GetDragImage(POINT* point, POINT* hotspot);

// The class of the window that shows the picture.
inline constexpr const char* kDragImageWindowClass = "ImageListDragImage";

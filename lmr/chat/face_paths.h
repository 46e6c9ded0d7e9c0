#pragma once
// The pictures of the video players' buttons for the current colour template, under the program
// folder's "Face" folders (GetFaceFolder, GetSkinImagePath).
#include "platform/base/cstring.h"

// "<picture>黑.bmp" of kind 5 for the dark template, "<picture>白.bmp" of kind 3 for any other (the
// picture keeps its own ".bmp").
CString VideoButtonPicturePath(const CString& picture, bool darkTemplate);
// Whether the current colour template is the dark "黑色经典".
bool IsDarkColourTemplate();

// The pictures of the video windows' three buttons (full screen, float, more), normal and under the
// mouse.
struct VideoButtonNames {
    const char* normal;
    const char* hover;
};
inline constexpr VideoButtonNames kVideoButtonNames[] = {
    {"全屏_前.bmp", "全屏_后.bmp"},
    {"悬浮_前.bmp", "悬浮_后.bmp"},
    {"更多_前.bmp", "更多_后.bmp"},
};

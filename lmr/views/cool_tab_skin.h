#pragma once
// The look of a tab bar read from the "Tab设置" section of the advance settings file: each key is
// the bar's name prefix followed by the key name, colours are "r,g,b" texts, and the pictures are
// file names in the skin folder Face\2\images\ of the program folder.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"
#include "platform/gdi/cx_image.h"

struct CoolTabSkin {
    int advanced = 0;
    int quoteTabsOnTop = 0;
    COLORREF backStart = 0;
    COLORREF backEnd = 0;
    int backDirection = 0;
    COLORREF selectedStart = 0;
    COLORREF selectedEnd = 0;
    int selectedDirection = 0;
    COLORREF fixedText = 0;
    COLORREF pressedText = 0;
    COLORREF standardText = 0;
    COLORREF active = 0;
    COLORREF line = 0;
    COLORREF selectedText = 0;
    // Picture file names of the skin folder; empty when the file does not exist.
    CString backImage, topImage, bottomImage, leftImage, rightImage;
    CxImage itemBack;

    CoolTabSkin();
    void Load(const CString& prefix);
    // The full path of a picture of the skin folder, or empty when there is none of that name.
    static CString ImagePath(const CString& name);
};

#include "common/config/control_color_table.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"

namespace {

constexpr int kSystemColorIndexes[ControlColorTable::kSystemColorCount] = {
    COLOR_BTNFACE,    COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNTEXT,   COLOR_WINDOWFRAME,
    COLOR_3DDKSHADOW, COLOR_3DLIGHT,   COLOR_GRAYTEXT,     COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};

constexpr COLORREF kEntryWhite = 0xFFFFFF;

} // namespace

void RemakeSolidBrush(HBRUSH& brush, COLORREF color) {
    if (brush)
        DeleteObject(brush);
    brush = CreateSolidBrush(color);
}

ControlColorTable::ControlColorTable()
    : hHighlightBrush(nullptr), hShadowBrush(nullptr), hDialogBrush(nullptr) {
    for (ControlColorEntry& entry : entries)
        entry.hBrush = nullptr;
    ResetToSystemColours();
}

ControlColorTable::~ControlColorTable() {
    DeleteObject(hHighlightBrush);
    DeleteObject(hShadowBrush);
    DeleteObject(hDialogBrush);
    for (const ControlColorEntry& entry : entries)
        DeleteObject(entry.hBrush);
}

void ControlColorTable::RefreshSystemColours() {
    for (int i = 0; i < kSystemColorCount; ++i)
        crSystem[i] = GetSysColor(kSystemColorIndexes[i]);
    RemakeSolidBrush(hHighlightBrush, GetSysColor(COLOR_BTNHIGHLIGHT));
    RemakeSolidBrush(hShadowBrush, GetSysColor(COLOR_BTNSHADOW));
}

void ControlColorTable::ResetToSystemColours() {
    RefreshSystemColours();
    crDialogFace = GetSysColor(COLOR_BTNFACE);
    crDialogText = GetSysColor(COLOR_BTNTEXT);
    for (int i = 0; i < kEntryCount; ++i) {
        entries[i].crBack = i == 0 ? GetSysColor(COLOR_BTNFACE) : kEntryWhite;
        entries[i].crText = GetSysColor(COLOR_BTNTEXT);
        entries[i].dwValue = 0;
    }
    RebuildBrushes();
}

void ControlColorTable::RebuildBrushes() {
    RemakeSolidBrush(hDialogBrush, crDialogFace);
    for (ControlColorEntry& entry : entries)
        RemakeSolidBrush(entry.hBrush, entry.crBack);
}

void ControlColorTable::CopyColoursFrom(const ControlColorTable& source) {
    if (&source == this)
        return;
    crDialogFace = source.crDialogFace;
    crDialogText = source.crDialogText;
    for (int i = 0; i < kEntryCount; ++i) {
        entries[i].crBack = source.entries[i].crBack;
        entries[i].crText = source.entries[i].crText;
        entries[i].dwValue = source.entries[i].dwValue;
    }
    RebuildBrushes();
}

#include "common/controls/control_colors.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"

namespace {

constexpr int kSystemColorIndexes[ControlColorTable::kSystemColorCount] = {
    COLOR_BTNFACE,    COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNTEXT,   COLOR_WINDOWFRAME,
    COLOR_3DDKSHADOW, COLOR_3DLIGHT,   COLOR_GRAYTEXT,     COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kReadInPlace = 1;

void remakeBrush(HBRUSH& brush, COLORREF color) {
    if (brush)
        DeleteObject(brush);
    brush = CreateSolidBrush(color);
}

ControlColorTable& ownTable() {
    static ControlColorTable table;
    return table;
}

ControlColorTable*& tableInUse() {
    static ControlColorTable* table = &ownTable();
    return table;
}

} // namespace

ControlColorTable::ControlColorTable() : hDialogBrush(nullptr) {
    for (int i = 0; i < kSystemColorCount; ++i)
        crSystem[i] = GetSysColor(kSystemColorIndexes[i]);
    hHighlightBrush = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    hShadowBrush = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    crDialogFace = GetSysColor(COLOR_BTNFACE);
    crDialogText = GetSysColor(COLOR_BTNTEXT);
    for (int i = 0; i < kEntryCount; ++i) {
        entries[i].crBack = i == 0 ? GetSysColor(COLOR_BTNFACE) : kWhite;
        entries[i].crText = GetSysColor(COLOR_BTNTEXT);
        entries[i].dwValue = 0;
        entries[i].hBrush = nullptr;
    }
    RebuildBrushes();
}

ControlColorTable::~ControlColorTable() {
    DeleteObject(hHighlightBrush);
    DeleteObject(hShadowBrush);
    DeleteObject(hDialogBrush);
    for (const ControlColorEntry& entry : entries)
        DeleteObject(entry.hBrush);
}

void ControlColorTable::RebuildBrushes() {
    remakeBrush(hDialogBrush, crDialogFace);
    for (ControlColorEntry& entry : entries)
        remakeBrush(entry.hBrush, entry.crBack);
}

void SetControlColorTable(int nKind, ControlColorTable* pTable) {
    if (!pTable)
        return;
    if (nKind == kReadInPlace) {
        tableInUse() = pTable;
        return;
    }
    ControlColorTable& own = ownTable();
    if (pTable != &own) {
        own.crDialogFace = pTable->crDialogFace;
        own.crDialogText = pTable->crDialogText;
        for (int i = 0; i < ControlColorTable::kEntryCount; ++i) {
            own.entries[i].crBack = pTable->entries[i].crBack;
            own.entries[i].crText = pTable->entries[i].crText;
            own.entries[i].dwValue = pTable->entries[i].dwValue;
        }
        own.RebuildBrushes();
    }
    tableInUse() = &own;
}

ControlColorTable& GetControlColorTable() {
    return *tableInUse();
}

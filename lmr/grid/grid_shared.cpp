/*
 * Holds one object, built on first use, with the default font and the arrow bitmap, and looks up
 * settings fonts by id.
 */
#include "lmr/grid/grid_shared.h"

#include "lmr/settings/public_data.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"

CFont* GridSettingsFont(short id) {
    FontProperty* entry = GetPublicData()->GetBuiltInFont(id);
    return entry != nullptr ? GetEntryOwnFont(*entry) : nullptr;
}

GridShared& GridShared::Get() {
    static GridShared shared;
    return shared;
}

GridShared::GridShared() {
    NONCLIENTMETRICS metrics{};
    // SystemParametersInfo tells the structure's layout from cbSize, so it has to be set before
    // the call.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    defaultFont.CreateFontIndirect(&metrics.lfMessageFont);
}

HBITMAP GridShared::ArrowBitmap() {
    static constexpr UINT kArrowBitmapId = 28597;
    if (arrowBitmap == nullptr)
        arrowBitmap = ::LoadBitmap(nullptr, MAKEINTRESOURCE(kArrowBitmapId));
    return arrowBitmap;
}

#include "lmr/grid/grid_shared.h"

#include "platform/gdi/sys_metrics.h"

GridShared& GridShared::Get() {
    static GridShared shared;
    return shared;
}

GridShared::GridShared() {
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    defaultFont.CreateFontIndirect(&metrics.lfMessageFont);
}

#include "common/controls/global_ui_data.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"

void GlobalUiData::makeFonts() {
    if (interfaceFont_.m_hObject)
        return;
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONT menuFont{};
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        menuFont = metrics.lfMenuFont;
    else
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof menuFont, &menuFont);
    interfaceFont_.CreateFontIndirect(&menuFont);
    regularFont_.CreateFontIndirect(&menuFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, interfaceFont_.m_hObject);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    tabTextHeight_ = tm.tmHeight;
    SelectObject(dc, old);
    DeleteDC(dc);
}

CFont* GlobalUiData::InterfaceFont() {
    makeFonts();
    return &interfaceFont_;
}

CFont* GlobalUiData::RegularFont() {
    makeFonts();
    return &regularFont_;
}

int GlobalUiData::TabTextHeight() {
    makeFonts();
    return tabTextHeight_;
}

void GlobalUiData::RefreshColours() {
    Colours().RefreshSystemColours();
}

GlobalUiData& GetGlobalUiData() {
    static GlobalUiData data;
    return data;
}

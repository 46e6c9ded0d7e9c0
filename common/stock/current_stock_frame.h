#pragma once
// What the default instrument record needs of the program's main-frame mix-in. The frame classes
// live above this library, so the mix-in derives from this interface instead of being named here.
#include "common/stock/stock_user_info.h"

class CCurrentStockFrame {
public:
    CCurrentStockFrame(const CCurrentStockFrame&) = delete;
    CCurrentStockFrame& operator=(const CCurrentStockFrame&) = delete;

    // The frame constructed last and still alive, or null.
    static CCurrentStockFrame* GetCurrentFrame();

    // The instrument record of the frame's current view; null without a view or without an instrument.
    virtual StockUserInfo* GetCurrentViewStock() = 0;

protected:
    // Becomes the current frame and installs the current-instrument hook unless another hook is installed.
    CCurrentStockFrame();
    // Stops being the current frame; the default record keeps the instrument last copied into it.
    virtual ~CCurrentStockFrame();
};

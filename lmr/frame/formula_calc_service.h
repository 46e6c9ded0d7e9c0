#pragma once
// The batch calculator as the page frame reaches it: the calculation lives above the frame, and the
// program installs it when it starts.
#include "platform/base/win_types.h"

struct StockPickRequest;

class CFormulaCalcService {
public:
    virtual ~CFormulaCalcService() = default;
    // Starts the selection run of the request on a worker thread, reporting its progress and its end
    // with "Compile Data" to reportWindow. 1 when started; -1 while a calculation runs or when the
    // request names no range; -2 when the range holds no instrument.
    virtual int StartSelection(const StockPickRequest& request, HWND reportWindow) = 0;
    // Asks the running calculation to end after its current step; it still reports its end.
    virtual void StopCalculation() = 0;
};

// The installed calculator, or null.
void SetFormulaCalcService(CFormulaCalcService* service);
CFormulaCalcService* GetFormulaCalcService();

// The formula library's stock-selection window, which receives the results of a selection run; the
// library stores its window here when it opens it.
HWND& StockSelectionWindowSlot();

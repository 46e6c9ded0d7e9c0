#pragma once
// The order tool window an order-entry line keeps beside itself belongs to the trading bridge; the
// chart knows it only through this interface and gets one from the factory the bridge registers.
// Without a factory no tool is made and the line draws on its own.
#include "lmr/chart/framework/line_property_tags.h"
#include "lmr/services/service_slot.h"

#include "platform/base/win_types.h"

class CDrawLine;
class CDrawTechKLine;
class CUOView;

class CNotiFyBase {
public:
    virtual ~CNotiFyBase() = default;
    // Closes the tool window and frees the tool.
    virtual void Close() = 0;
    virtual HWND GetWindow() = 0;
    // op 0: the tool's status text (null or empty for none); 1: switch to the placed-order layout;
    // 2: take the order record data points at; 3: send the order to the trading program.
    virtual const char* Command(int op, const void* data) = 0;
};

// The order-tool item a line hands the view's property sheet (tag 80). It lives in memory only and
// holds native pointers, so its size differs from the 36-byte block of 32-bit addresses it stands for.
struct OrderToolRequest {
    int reserved[2] = {0, 0};
    // The line's order-tool field: the view stores the new tool there, and the tool clears it when
    // it closes on its own.
    CNotiFyBase** slot = nullptr;
    CDrawLine* line = nullptr;
    CDrawTechKLine* figure = nullptr;
};

// The bridge's factory, which the program fills.
inline ServiceSlot<CNotiFyBase*(CUOView* view, const OrderToolRequest& request)> OrderToolFactory{
    "OrderToolFactory"};

// The view's answer to a sheet request that carries an order-tool item: false when there is none;
// else the tool is made through the factory and stored in the request's slot, and *result is the
// sheet's result (accepted when a tool was made).
bool AnswerOrderToolItem(CUOView* view, const LinePropertyTags& tags, int* result);

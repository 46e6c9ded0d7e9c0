#pragma once
// The order tool window of an order-entry line: a strip of four buttons from which the user
// prepares an order at the line's price (open long, open short, close long, close short), and an
// exit that deletes the line. Once the line's order is placed the first two become "撤单" and
// "删除"; "删除" takes the line's records out of the instrument's order-line file and then closes the
// window and the line. The window deletes itself when it goes and clears the line's hold on it.
#include "lmr/tools/trading/order_line_record.h"

#include "lmr/chart/drawing/lines/order_tool.h"

#include "common/controls/zov_base_dialog.h"

#include <memory>

class CDrawLineForXiaDan;

class CDrawLineForXiaDanTools : public CZovBaseDialog, public CNotiFyBase {
public:
    enum : UINT {
        kTemplateId = 30919,
        kOpenLongButton = 10070,
        kOpenShortButton = 10064,
        kCloseShortButton = 10065,
        kCloseLongButton = 10066,
    };
    static constexpr UINT kDeleteCloseMillis = 1000;

    // The factory the chart's order-entry lines get their tool windows from.
    static CNotiFyBase* Make(CUOView* view, const OrderToolRequest& request);
    // The tool windows open now.
    static int GetOpenCount();

    void Close() override;
    HWND GetWindow() override { return m_hWnd; }
    const char* Command(int op, const void* data) override;

    OrderLineRecord& GetRecord() { return *m_record; }
    bool IsPlaced() const { return m_placedLayout; }

protected:
    CDrawLineForXiaDanTools(CUOView* view, const OrderToolRequest& request);
    ~CDrawLineForXiaDanTools() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnOpenLong();
    afx_msg void OnOpenShort();
    afx_msg void OnCloseLong();
    afx_msg void OnCloseShort();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    void ShowPlacedLayout();
    void OpenOrderDialog(int32_t kind, int direction);
    void DeleteOrderLine();
    // Leaves the set and deletes the line, whose end closes this window.
    void Exit();

    CUOView* m_view;
    CDrawTechKLine* m_figure;
    CDrawLine* m_line;
    CNotiFyBase** m_ownerCell;
    std::unique_ptr<OrderLineRecord> m_record;
    bool m_placedLayout = false;
    CDrawLineForXiaDan* m_orderDialog = nullptr;
};

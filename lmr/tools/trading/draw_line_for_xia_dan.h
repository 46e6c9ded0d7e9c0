#pragma once
// "画线下单": the order an order-entry line prepares at its price, to open (direction, price,
// quantity and the exit conditions) or to close (direction, price, quantity against the closable
// quantity). Every confirmation takes a new line number and fills the line's order record; the
// submission service of this program takes no order, so its refusal is shown and the dialog stays.
#include "lmr/tools/trading/order_line_record.h"

#include "common/controls/vq_numeric_edit.h"
#include "common/controls/zov_base_dialog.h"

class CDrawLine;
class CDrawTechKLine;
class CUOView;
struct StockUserInfo;

class CDrawLineForXiaDan : public CZovBaseDialog {
public:
    enum : UINT {
        kOpenTemplateId = 30917,
        kCloseTemplateId = 30920,
        kFirstDirection = 10307,
        kSecondDirection = 10324,
        kStopLoss = 10037,
        kTakeProfit = 10038,
        kPrice = 10039,
        kQuantity = 10040,
        kCanOpen = 10045,
        kBalance = 10046,
        kHolding = 10047,
        kTrailingDrawback = 10048, // the closable quantity in the close dialog
        kTrailingCount = 10049,
        kStopLossSpin = 10129,
        kTakeProfitSpin = 10130,
        kStopLossCheck = 10131,
        kTakeProfitCheck = 10132,
        kPriceSpin = 10133,
        kQuantitySpin = 10134,
        kTrailingCheck = 10135,
        kTrailingDrawbackSpin = 10136,
        kTrailingCountSpin = 10138,
        kCloseBeforeCheck = 10177,
        kCloseBeforeTime = 10348,
    };
    static constexpr UINT kClosable = kTrailingDrawback;

    CDrawLineForXiaDan(UINT templateId, CWnd* parent);

    // What the dialog works on; all borrowed.
    void Attach(CUOView* view, CDrawTechKLine* figure, CDrawLine* line, OrderLineRecord* record);

    int direction = 1;
    int x = -1;
    int y = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnConditionClicked();
    DECLARE_MESSAGE_MAP()

private:
    bool IsOpenDialog() const { return m_templateId == kOpenTemplateId; }
    // The price spin steps by the contract's price step when the trading parameters know the code.
    void SetPriceStep();
    // The price takes the decimals of the instrument's market; the quantity is whole lots.
    void SetUpNumberFields(const StockUserInfo* stock);
    void EnableConditions();
    float FieldNumber(UINT id) const;
    void TakeOpenConditions();

    UINT m_templateId;
    CUOView* m_view = nullptr;
    CDrawTechKLine* m_figure = nullptr;
    CDrawLine* m_line = nullptr;
    OrderLineRecord* m_record = nullptr;
    CVqNumericEdit m_priceEdit;
    CVqNumericEdit m_quantityEdit;
};

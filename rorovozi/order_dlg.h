#pragma once
// The order dialog: opens, closes, modifies and cancels simulated orders. Created once, hidden, by
// the trading window; ShowTicket fills it for one ticket. It checks what the user entered, sends
// one order request through the download control and shows the outcome when the reply comes back.
// While it shows a market order it asks for the current prices once a second.
#include <string>

#include "rorovozi/order_rules.h"
#include "rorovozi/order_ticket.h"
#include "rorovozi/skin/skin_button.h"
#include "rorovozi/skin/skin_combo_box.h"
#include "rorovozi/skin/skin_dialog.h"
#include "rorovozi/skin/skin_edit.h"

struct InstrumentEntry;
class CImageEx;

class COrderDlg : public CSkinDialog {
    DECLARE_DYNAMIC(COrderDlg)
public:
    static constexpr UINT kTemplateId = 130;
    enum ControlId {
        kKindList = 1009,
        kSymbolList = 1010,
        kPendingTypeList = 1011,
        kSpin1015 = 1015,
        kHiddenEdit = 1016,
        kStopLossField = 1017,
        kBuyRadio = 1018,
        kSellRadio = 1019,
        kTakeProfitField = 1020,
        kSpin1021 = 1021,
        kSpin1022 = 1022,
        kPriceField = 1023,
        kLotsList = 1024,
        kCloseButton = 2040,
        kSendButton = 2041,
        kCancelCommand = 2042,
        kSellButton = 2046,
        kBuyButton = 2047,
    };
    static constexpr int kPriceRefreshCommand = 1131;
    static constexpr UINT_PTR kPriceTimer = 103;
    static constexpr UINT_PTR kAfterSendTimer = 101;

    COrderDlg();

    BOOL CreateOrderDialog(CWnd* owner);
    void ShowTicket(const OrderTicket& ticket);
    void SelectSymbolText(const std::string& text);
    bool StartRefresh = false;

    BOOL OnInitDialog() override;
    void OnDrawClient(CDC* dc, int width, int height) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const OrderTicket& Ticket() const { return m_ticket; }
    const std::string& StatusText() const { return m_status; }
    void SubmitOrder();

    CSkinComboBox m_kindList, m_symbolList, m_lotsList, m_pendingTypeList;
    CSkinButton m_buyRadio, m_sellRadio;
    CSkinEdit m_priceField, m_stopLossField, m_takeProfitField, m_hiddenEdit;
    CSkinButton m_closeButton, m_sendButton, m_sellButton, m_buyButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKindChanged();
    afx_msg void OnSymbolChanged();
    afx_msg void OnBuyRadio();
    afx_msg void OnSellRadio();
    afx_msg void OnPriceChanged();
    afx_msg void OnPriceKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void LayoutOrderControls();
    void ApplyTicketKind();
    void RefreshOrderPrice();
    void UpdatePendingSendState();
    void OnOrderReply(int code);
    void PriceRefreshTick();
    void setControlStates(int kind);
    InstrumentEntry* selectedInstrument() const;
    std::string displayedPrice(const InstrumentEntry& entry, bool buy) const;
    std::string text(const CWnd& control) const;
    std::string kindText() const;

    OrderTicket m_ticket;
    std::string m_status;
    CImageEx* m_titleImage = nullptr;
    HWND m_mainWindow = nullptr; // the trading window, told to refresh after an accepted order
};

// Whether a key may be typed into the price, stop-loss and take-profit fields: digits of both
// keyboards, both decimal points, Backspace, Delete and the arrows.
bool IsPriceFieldKey(UINT key);

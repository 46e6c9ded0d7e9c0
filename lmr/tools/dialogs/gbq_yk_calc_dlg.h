#pragma once
// "浮动盈亏计算器": the user records buy and sell trades per instrument and sees, per instrument,
// the average prices and held quantities, the realised result after the per-mille tax on both
// legs and, once a quote arrives, the floating result of the open quantity, with the capital still
// free. Trades are saved to and loaded from ".ykh" history files. The page frame runs it modally.
#include "lmr/tools/dialogs/ykh_history.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"

#include <vector>

struct StockUserInfo;

class CGbqYKCalcDlg : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 30860,
        kLoadButton = 1000,
        kSaveButton = 1001,
        kSaveAsButton = 1002,
        kCapitalEdit = 1003,
        kAddCapitalButton = 1004,
        kChooseButton = 10003,
        kCalculateButton = 1012,
        kAddButton = 10009,
        kReduceButton = 1017,
        kClearButton = 1018,
        kCodeBox = 1020,
        kPriceEdit = 1027,
        kBuyRadio = 1028,
        kSellRadio = 10324,
        kTotalField = 1031,
        kRemainingField = 1032,
        kTaxField = 1033,
        kQuantityEdit = 1034,
        kResultField = 1036,
        kExitButton = 10081,
        kTaxButton = 10349,
        kTradeTable = 10158,
    };
    static constexpr WORD kQuoteRequestType = 0x0201;
    static constexpr BYTE kQuoteRequester = 0x67;

    explicit CGbqYKCalcDlg(CWnd* parent = nullptr);
    ~CGbqYKCalcDlg() override;

    // The quote request of the codes: a 20-byte head, then the codes.
    static std::vector<BYTE> BuildQuoteRequest(const std::vector<CodeInfo>& codes);

    // The instrument added to the code box (once) and chosen there.
    void SelectTradeCode(const StockUserInfo* stock);
    // A new tax rate (per mille): every position's result worked out again.
    void SetTaxRate(float rate);
    // The history file at the path: read into the calculator, or written from it; false (after
    // telling the user) when that fails.
    bool LoadTradesFrom(const CString& path);
    bool SaveTradesTo(const CString& path);

    const std::vector<tagYkInfo>& Positions() const { return m_positions; }
    double TotalCapital() const { return m_totalCapital; }
    double RemainingCapitalValue() const { return m_remainingCapital; }
    float TaxRate() const { return m_taxRate; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnOK() override;
    afx_msg void OnDestroy();
    LRESULT OnDragData(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuoteData(WPARAM wParam, LPARAM lParam);
    void OnAdd() { ApplyTrade(true, false, -1); }
    void OnReduce() { ApplyTrade(false, false, -1); }
    void OnCalculate();
    void OnAddCapital();
    void OnClear();
    void OnLoad();
    void OnSave();
    void OnSaveAs();
    void OnChoose();
    void OnExit();
    void OnCodeChosen();
    void OnTableClick(NMHDR* header, LRESULT* result);
    void OnTableKey(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void ShowMembers();
    bool ValidateTradeInput();
    void ApplyTrade(bool add, bool recalculate, int index);
    void RequestQuotes(const std::vector<CodeInfo>& codes);
    void RefreshTradeTable();
    void UpdateTradeRow(int index, bool append);
    void ShowResultTotals();
    void SetCodeTitle(int entry);
    void SelectRowCode(int row);
    CString AskHistoryPath(BOOL open);

    std::vector<const StockUserInfo*> m_instruments;
    std::vector<CodeInfo> m_codes;
    std::vector<tagYkInfo> m_positions;
    CComboBox m_codeBox;
    CListCtrl m_table;
    CString m_capitalText;
    double m_totalCapital = 0;
    double m_remainingCapital = 0;
    float m_taxRate = 10;
    float m_price = 0;
    int m_quantity = 0;
    int m_side = 0;
    CString m_resultText;
    CString m_filePath;
    CodeInfo m_currentCode{};
};

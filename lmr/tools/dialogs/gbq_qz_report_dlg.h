#pragma once
// "港股期权": the option series of one Hong Kong underlying for one contract month as a T-shaped
// table, calls on the left, the strike in the middle, puts on the right, one row per strike. One
// report exists at a time; closing it clears its owner's pointer.
#include "common/controls/zov_base_dialog.h"
#include "common/stock/code_info.h"
#include "lmr/tools/dialogs/gbq_list_ctrl.h"
#include "lmr/tools/dialogs/option_records.h"
#include "platform/controls/combo_box.h"

#include <vector>

struct StockUserInfo;

class CGbqQZReportDlg : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 30859,
        kTable = 1001,
        kPutCaption = 1002,
        kCallCaption = 1003,
        kSeparator = 1004,
        kUnderlyingBox = 1006,
        kColumnSetBox = 1007,
        kMonthBox = 1008,
        kRebuildButton = 1009,
        kPickButton = 10003,
        kKindButton = 10351,
    };
    static constexpr int kColumns = 15;
    static constexpr int kStrikeColumn = 7;
    static constexpr int kLongestStockList = 20;
    static constexpr WORD kStockMarket = 0x2200;
    static constexpr WORD kIndexMarket = 0x2300;
    static constexpr WORD kHongKongClass = 0x2000;

    // Creates its window at once; the owner's pointer is cleared when the report closes.
    CGbqQZReportDlg(CGbqQZReportDlg** ownerSlot);
    ~CGbqQZReportDlg() override;

    void LoadOptionRecords(const BYTE* buffer, size_t length);
    void FillOptionTable(int columnSet);
    void LayoutOptionCaptions();
    void ToggleOptionKind();
    void AddUnderlying(StockUserInfo* info, WORD marketWord);
    // The stock picker on the Hong Kong markets; a picked code joins its underlying list.
    void PickUnderlying();

    int Kind() const { return m_kind; }
    const std::vector<tagUOQQsrtDateInfo>& Months() const { return m_months; }
    const std::vector<StockUserInfo*>& StockList() const { return m_stocks; }
    CGbqListCtrl& Table() { return m_table; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void FillUnderlyingBoxes();
    void LoadOptionFile();
    void RefillUnderlyingBox();
    int AddUnderlyingEntry(StockUserInfo* info);
    // One row per strike of the month: a call and a put of one key share it.
    void FillMonthRows(const tagUOQQsrtDateInfo& month, int columnSet);
    void FillRecord(const UOQQStockRealTime& record, int row, int columnSet);
    LRESULT OnCodeHandOver(LPARAM lParam);

    CGbqQZReportDlg** m_ownerSlot;
    BYTE m_kind = 0;
    CodeInfo m_code{};
    std::vector<StockUserInfo*> m_stocks;
    std::vector<StockUserInfo*> m_indexes;
    std::vector<BYTE> m_buffer;
    std::vector<UOQQStockRealTime> m_records;
    std::vector<tagUOQQsrtDateInfo> m_months;
    CGbqListCtrl m_table;
    CComboBox m_underlyings;
    CComboBox m_columnSets;
    CComboBox m_monthBox;
};

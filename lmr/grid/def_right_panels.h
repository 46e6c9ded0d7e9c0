#pragma once
// The right-hand panels of this folder: finance figures, the order book, the ex-rights events and
// the chart values, each with its grid.
#include "common/stock/finance_records.h"
#include "lmr/grid/def_right_base.h"

class CDefFinance : public CDefRightBase {
    DECLARE_DYNCREATE(CDefFinance)
public:
    CUOGridTable* CreateGrid() override;
    // The base's, then the instrument's finance figures.
    void SetStock(StockUserInfo* stock) override;

    struct FinanceRow {
        WORD fieldId;
        const char* caption;
    };
    // The finance figures in the order the panel lists them, with the captions it shows.
    static const std::vector<FinanceRow>& FinanceRows();

private:
    void FillFinanceRows();

    HisFinanceData m_finance{};
};

class CDefBuySellOrder : public CDefRightBase {
    DECLARE_DYNCREATE(CDefBuySellOrder)
public:
    CUOGridTable* CreateGrid() override;
    // The order book's request for panel 40031: a byte array the caller deletes, or 0.
    LRESULT OnParentMessage(WPARAM wParam, LPARAM lParam) override;
};

class CDefRightPlacing : public CDefRightBase {
    DECLARE_DYNCREATE(CDefRightPlacing)
public:
    CUOGridTable* CreateGrid() override;
    // The base's, then the instrument's ex-rights events.
    void SetStock(StockUserInfo* stock) override;
};

class CDefRightChartValue : public CDefRightBase {
    DECLARE_DYNCREATE(CDefRightChartValue)
public:
    CUOGridTable* CreateGrid() override;
    void SetStock(StockUserInfo* stock) override;
    // The statistics request for panel 40034 (a byte array the caller deletes, or 0), the limit
    // request added to the ask's packet and length lists.
    LRESULT OnParentMessage(WPARAM wParam, LPARAM lParam) override;
};

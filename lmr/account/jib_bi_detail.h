#pragma once
// "金币消费明细": the modeless window that lists how the logged-in account spent its coins, one row
// per ledger entry. One window for the process: the next ledger the account service sends is added
// below what it shows, and once the user closes it the next ledger opens a new, empty one. Its list
// keeps the user's column layout under the list name "金币消费明细".
#include "common/messages/coin_ledger_record.h"

#include "common/controls/gfx_list_ctrl.h"
#include "common/controls/zov_base_dialog.h"

class CJibBiDetail : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10335, kList = 10158 };
    // The list's columns after its hidden column 0.
    enum Column : int { kItemName = 1, kCoins, kDays, kDescription, kDate, kTime, kIp, kMac };

    // *ownerSlot names the dialog from now until its window goes.
    CJibBiDetail(CWnd* parent, CJibBiDetail** ownerSlot);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter keeps the window; only Cancel (Esc, the close box) ends it.
    void OnOK() override {}

    void SetAccountTitle(const CoinLedgerRecord& record);
    // Index -1 appends a line; another index fills that line.
    void AddRow(const CoinLedgerRow& row, int index);

    CGfxListCtrl& List() { return m_list; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CGfxListCtrl m_list;
};

// The open ledger window, or a new one made under the parent.
CJibBiDetail* ShowCoinLedger(CWnd* parent);
// The open ledger window, null while none is open.
CJibBiDetail* OpenCoinLedger();
// What the main frame does with a ledger record of length bytes: the window, its title, its rows.
void ShowCoinLedgerRecord(CWnd* parent, const BYTE* record, size_t length);
// Centres the dialog's window, keeping its size, on the full-screen work area.
void CenterDialogOnScreen(CWnd* dialog);

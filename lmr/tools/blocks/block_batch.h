#pragma once
// "批量操作": the instruments the current page shows (those under the selected node of a tree page,
// else the rows of its report table), each with a tick; the ticked ones are added to a block chosen
// in the add-to-block dialog, which names it back with "Compile Data" 2.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"

#include <vector>

class CBlockBatch : public CZovBaseDialog {
    DECLARE_DYNAMIC(CBlockBatch)
public:
    enum : UINT {
        kTemplateId = 10081,
        kList = 10192,
        kAddToBlock = 10191,
        kTickAll = 5,
        kClearAll = 4,
        kRemoveFromBlock = 3,
    };

    explicit CBlockBatch(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CZovListCtrlBase& List() { return m_list; }

protected:
    afx_msg void OnTickAll();
    afx_msg void OnClearAll();
    afx_msg void OnAddToBlock();
    afx_msg LRESULT OnCompileData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTickChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SetAllTicks(int tick);
    void EnableAdd();

    CZovListCtrlBase m_list;
};

class CUOGridTable;
class CViewCutPage;
struct StockUserInfo;

// The report table the page's table host shows; null without one.
CUOGridTable* PageReportTable(CViewCutPage* page);
// The instruments the page of the active page frame shows, in its order: those under the selected
// node of a tree page, else its report table's.
std::vector<StockUserInfo*> CurrentPageInstruments();

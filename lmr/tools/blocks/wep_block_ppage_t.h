#pragma once
// The block wizard's second page, "合约管理": instruments of the foreign-exchange, futures, gold and
// global-index markets found by market class and exchange or by a typed search ("查找数据"), and the
// block's instruments in block order ("选择数据"). Each entry shows the code, a blank and the name,
// and carries the instrument's record. The first entry of the system blocks "悬浮看盘板块" and
// "综合板块" is their main contract: it can be neither removed nor moved.
#include "platform/base/carray.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/window/dialog_wnd.h"

#include <vector>

struct StockUserInfo;

class WEPBlockPPageT : public CDialog {
public:
    enum : UINT {
        kTemplateId = 30864,
        kMarketClass = 10372,
        kExchange = 10373,
        kSearchKind = 10374,
        kSearchEdit = 10375,
        kSearch = 10376,
        kFoundList = 10004,
        kChosenList = 10008,
        kAdd = 10009,
        kAddAll = 10139,
        kRemove = 1218,
        kRemoveAll = 1219,
        kMoveUp = 10010,
        kMoveDown = 10011,
    };

    // Collects the markets the search goes through from the descriptors there are now.
    WEPBlockPPageT();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    void FillRorovoziCombo();
    void FillFoundList();
    void AddMarketInstruments(WORD market, BOOL withGroups = TRUE);
    void SearchInstruments();
    void LoadBlockStocks(const CString& name);
    // Up (-1) or down (1).
    void MoveSelected(int step);

    CListBox& Found() { return m_found; }
    CListBox& Chosen() { return m_chosen; }
    CComboBox& MarketClasses() { return m_classes; }
    CComboBox& Exchanges() { return m_exchanges; }
    const std::vector<WORD>& SearchMarkets() const { return m_searchMarkets; }

    CString m_blockName;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL IsSystemBlock() const;
    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void RemoveAll();
    // Appends an instrument unless an entry beginning with its text is there; the entry's row.
    static int AppendUnlessPresent(CListBox& list, const CString& text, void* record);
    // Every entry of one list joins the other unless there already; the first list is left empty.
    static void MoveAllEntries(CListBox& from, CListBox& to);
    static int FindPresent(CListBox& list, const CString& text);
    static CString EntryText(const StockUserInfo* stock);
    void Tell(LPCSTR text);

    CComboBox m_classes;
    CComboBox m_exchanges;
    CComboBox m_searchKind;
    CListBox m_found;
    CListBox m_chosen;
    std::vector<WORD> m_searchMarkets;
};

#pragma once
// "指数条设置": the instruments of the status bar's four tickers (up to six each, which the ticker
// rotates through) and the rotation interval in seconds. The lists edit the process-wide index
// table in place when the user confirms. An instrument is added to the chosen list by dropping it
// on the dialog or by picking it after "添加"; "删除" takes the selected one out; a row dragged within
// its list takes the place the ticker shows it in.
#include "common/controls/zov_base_dialog.h"
#include "lmr/services/service_slot.h"
#include "platform/controls/drag_list_box.h"

#include <limits>

struct PageOpenParam;
struct StockLinkParam;
struct StockUserInfo;

// The stock picker, returning the picked instrument's code in the record; true on OK. The picker
// lives above the status bar and installs it; without it "添加" picks nothing.
inline ServiceSlot<bool(CWnd* owner, StockLinkParam* picked)> IndexStockPicker{"IndexStockPicker"};

class CDlgIndexUserDef : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10166,
        kFirstList = 10158,
        kSecondList = 16134,
        kThirdList = 10317,
        kFourthList = 33404,
        kAddButton = 10066,
        kDeleteButton = 10065,
        kIntervalEdit = 10036,
    };
    static constexpr int kLists = 4;
    static constexpr int kMostPerList = 6;
    // The longest interval whose milliseconds the table's 32-bit interval holds.
    static constexpr int kMostIntervalSeconds = std::numeric_limits<int>::max() / 1000;

    explicit CDlgIndexUserDef(CWnd* parent);

    // The interval in whole seconds that the dialog shows and edits; without one it has no interval.
    void SetIntervalTarget(int* seconds) { m_seconds = seconds; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The list that adding and deleting act on, or -1 while none is chosen.
    int GetCurrentList() const { return m_current; }
    CListBox& List(int index) { return m_lists[index]; }
    // Adds the instrument a dropped record names to the chosen list.
    void AddToCurrentList(const PageOpenParam* dropped);

protected:
    void OnListFocus(UINT id);
    void OnIntervalFocus();
    void OnAdd();
    void OnDelete();
    LRESULT OnDropRecord(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void AppendInstrument(CListBox& list, StockUserInfo* stock);

    CDragListBox m_lists[kLists];
    int m_current = -1;
    int* m_seconds = nullptr;
};

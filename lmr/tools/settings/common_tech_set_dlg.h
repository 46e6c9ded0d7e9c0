#pragma once
// "定义常用指标": the page of the "系统设置" sheet where the user chooses the common indicators,
// which the daily chart lists at its bottom. All indicator formulas on the left (a common one
// marked "*"), the common ones in their order on the right; OK makes the right list the common
// indicators, tells the formula library and stores the names in "DefTechAnalysis.ini".
#include "common/controls/uo_property_page_base.h"
#include "lmr/tools/settings/uo_drag_list_box.h"

#include <memory>
#include <vector>

class CValue;
class CExpression;
class CStringArray;

class CCommonTechSetDlg : public CUOPropertyPageBase, public DragListOwner {
public:
    static constexpr UINT kTemplateId = 30849;
    static constexpr int kAllList = 10004;
    static constexpr int kChosenList = 10008;
    static constexpr int kAddButton = 10009;
    static constexpr int kAddAllButton = 10139;
    static constexpr int kRemoveButton = 1218;
    static constexpr int kRemoveAllButton = 1219;
    static constexpr int kUpButton = 10010;
    static constexpr int kDownButton = 10011;
    static constexpr int kSearchEdit = 10601;

    // A row of either list: the formula's entry and the row text (kept as the drawn name).
    struct ListData : DragListIndicator {
        CValue* entry = nullptr;
    };

    explicit CCommonTechSetDlg(CWnd* owner);

    void FillIndicatorLists();
    // Moves the selected row of the list to the other one; 1 when something moved.
    int MoveIndicatorRow(CListBox* list);
    void MoveIndicator(CListBox* list, const CString&) override { MoveIndicatorRow(list); }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void StoreColumn(int) override {}
    int MoveItem(CListBox*, const CString&) override { return 0; }
    afx_msg void OnAdd() { MoveIndicatorRow(&m_all); }
    afx_msg void OnRemove() { MoveIndicatorRow(&m_chosen); }
    afx_msg void OnAddAll();
    afx_msg void OnRemoveAll();
    afx_msg void OnUp() { SwapChosen(-1); }
    afx_msg void OnDown() { SwapChosen(1); }
    afx_msg void OnChosenSelChange();
    afx_msg void OnAllSelChange();
    afx_msg void OnSearchChange();
    DECLARE_MESSAGE_MAP()

private:
    // A K-line page on show lists the new common indicators under its chart at once.
    static void ShowListOnCurrentKLine();
    // The left list again, showing only rows whose upper-case text holds the upper-case filter.
    void FillAllList(const CStringArray& hidden, const CString& filter);
    ListData* NewRecord(CValue* entry, const CString& text);
    int AddRow(CListBox& list, ListData* record);
    void ReplaceRow(CListBox& list, int index, const CString& text, ListData* record);
    ListData* RecordAt(const CListBox& list, int index) const;
    // The left row of the formula whose row text this is.
    int FindAllRowOf(const CString& text) const;
    void SwapChosen(int step);
    void EnableItem(int id, bool enable);
    // The formula a row's entry holds, null when there is none.
    static CExpression* FormulaOf(CValue* entry);

    CUODragListBox m_all;
    CUODragListBox m_chosen;
    std::vector<std::unique_ptr<ListData>> m_records;
};

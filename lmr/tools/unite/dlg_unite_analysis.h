#pragma once
// "联动分析": the companies whose shares trade in more than one market, one row per company with
// its A, B and H share side by side, one column per chosen field. The window is made once for the
// process and only hidden when the user closes it; the program's end frees it.
#include "lmr/tools/unite/unite_analysis_files.h"

#include "common/controls/zov_base_dialog.h"
#include "lmr/ui/base_list_ctrl.h"
#include "platform/base/coll_types.h"

#include <memory>
#include <vector>

class CMenu;
class AnswerView;
struct NMHDR;

// One row of texts: a cell per column, in the columns' order, with its company and the row index
// that is also its list item's data.
struct DisplayLineData {
    CStringArray cells;
    CUniteLineData* line = nullptr;
    int index = 0;
};

class CDlgUniteAnalysis : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgUniteAnalysis)
public:
    static constexpr UINT kTemplateId = 7010;
    static constexpr int kList = 10158;
    static constexpr int kColumnWidth = 70;
    static constexpr WORD kQuoteRequestType = 0x0201;
    // "Compile Data" with this code names the column the next column command acts on.
    static constexpr WPARAM kCurrentColumnCode = 10;
    static constexpr BYTE kNoSortedColumn = 255;

    // Made at once, modeless and hidden, under the parent; *slot holds it until its window ends,
    // when the object deletes itself and clears the slot.
    CDlgUniteAnalysis(CWnd* parent, CZovBaseDialog** slot);
    ~CDlgUniteAnalysis() override;

    BOOL OnInitDialog() override;
    // Saves the columns and hides the window, which stays for the next command.
    void OnCancel() override;
    void OnOK() override;
    // A notification of the connections, while the window is visible.
    void OnAnswer(const AnswerView& answer);
    void FreeAll();

    CListCtrl& List() { return m_list; }
    size_t LineCount() const { return m_lines.size(); }
    size_t ColumnCount() const { return m_columns.size(); }
    const UniteColData& Column(size_t i) const { return *m_columns[i]; }
    // How many answers to its quote request came: nothing in the window shows them.
    int AnswersSeen() const { return m_answersSeen; }

protected:
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM argument);
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnColumnCommand(UINT id);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    // A right click on the header: the column under it becomes the current one, and the menu of
    // columns offers what to put there, or to delete it.
    afx_msg void OnHeaderRightClick(NMHDR* header, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void LoadLines();
    void SaveColumns();
    void LoadColumns();
    void RebuildHeader();
    void FillList();
    void RefreshAll();
    void RequestQuotes();
    void ComputeColumn(size_t k);
    void DeleteColumn(size_t i);
    void AppendColumn(std::unique_ptr<UniteColData> column);
    void ReplaceColumn(size_t i, std::unique_ptr<UniteColData> column);
    void BuildColumnMenu(CMenu& menu) const;

    std::vector<std::unique_ptr<CUniteLineData>> m_lines;
    std::vector<std::unique_ptr<UniteColData>> m_columns;
    std::vector<std::unique_ptr<DisplayLineData>> m_rows;
    CString m_linePath;
    CString m_columnPath;
    int m_currentColumn = 0;
    BYTE m_sortedColumn = kNoSortedColumn;
    int m_sortFlag = 0;
    CBaseListCtrl m_list;
    SHORT m_requestSerial = 0;
    int m_answersSeen = 0;
};

#pragma once
// The linked analysis: a row per company listed as A, B and H shares, a column per chosen field.
#include "formix/analysis/unite_analysis_data.h"

#include "common/controls/zov_base_dialog.h"
#include "formix/editor/base_list_ctrl.h"
#include "formix/tree/header_ctrl_ex.h"

struct NMHDR;

class CDlgUniteAnalysis : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgUniteAnalysis)
public:
    static constexpr UINT kTemplate = 7010;
    static constexpr int kList = 1104;
    static constexpr int kColumnWidth = 70;
    // "Compile Data" the program is sent for each further listing of an opened company.
    static constexpr WPARAM kFurtherListing = 20;

    // Made at once, modeless, as a child of the parent.
    explicit CDlgUniteAnalysis(CWnd* parent);
    ~CDlgUniteAnalysis() override;

    CListCtrl& List() { return m_list; }
    const UniteColumns& Columns() const { return m_columns; }

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM argument);
    afx_msg void OnColumnCommand(UINT id);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    struct DisplayLineData {
        std::vector<CString> texts;
        const CUniteLineData* line = nullptr;
        int index = 0;
    };

    void BuildRows();
    void ComputeColumn(size_t column);
    void RebuildHeader();
    void FillList();

    CString m_stockPath;
    CString m_columnPath;
    UniteLines m_lines;
    UniteColumns m_columns;
    std::vector<DisplayLineData> m_rows;
    int m_current = 0;
    int m_sortColumn = 255;
    bool m_ascending = false;
    CBaseListCtrl m_list;
    CHeaderCtrlEx m_header{CHeaderCtrlEx::kLinkedAnalysisMenu};
};

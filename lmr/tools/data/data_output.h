#pragma once
// "导出文件": collects the name and kind of an export file for its caller, which writes the file after
// OK. The offered kinds are a mask (1 text, 2 spreadsheet, 4 picture), shown as tabs in that order.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_tab_ctrl.h"

#include <vector>

class CDataOutput : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 464, kTabs = 1100, kName = 1379, kBrowse = 1603, kNote = 1034 };
    enum : int { kTextFile = 1, kSpreadsheetFile = 2, kPictureFile = 4 };

    CDataOutput(CWnd* parent, int kinds);

    // After OK: the full path of the file and the index of its kind among the offered tabs.
    CString m_strFilePath;
    int m_nSelected = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    bool HasKind() const { return m_nSelected >= 0 && m_nSelected < static_cast<int>(m_extensions.size()); }
    // The program folder, "UO" and the selected kind's extension.
    CString DefaultName() const;

    CZovTabCtrl m_tabs;
    std::vector<CString> m_extensions;
    int m_nKinds;
};

// The export chooser of the pages, offering the kinds of the mask; true on OK with the path and the
// kind's index among those offered.
bool ChooseDataOutput(CWnd* owner, int kinds, CString* path, int* type);

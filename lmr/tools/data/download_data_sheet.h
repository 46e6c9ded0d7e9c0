#pragma once
// "数据管理": the data maintenance sheet with its generation and installation pages. It only collects
// a job; the job's page hands it to the active page frame and closes the sheet.
#include "common/controls/uo_property_sheet_base.h"

class CDownloadData : public CUOPropertySheetBase {
public:
    explicit CDownloadData(CWnd* parent);
    ~CDownloadData() override;

    // Takes the page; the sheet deletes the pages it holds when its window goes.
    void SetPage(int slot, CPropertyPage* page);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DeletePages();

    CPropertyPage* m_pages[4] = {};
};

// Command 30026: runs the sheet with its generation page first, then its installation page.
INT_PTR RunDataMaintenanceSheet(CWnd* parent);

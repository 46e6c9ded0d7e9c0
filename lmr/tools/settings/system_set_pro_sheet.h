#pragma once
// The "系统设置" sheet: the program-wide settings pages, each kept with the id callers name it by
// (its template id). The sheet opens on a page named by id, or by index when the number is below
// the page count; its caption help tells what the active page is for.
#include "common/controls/uo_property_sheet_base.h"

#include <memory>
#include <vector>

class CSystemSetProSheet : public CUOPropertySheetBase {
public:
    // A page the sheet does not delete.
    static constexpr int kNotOwned = 0x1;

    struct SystemSetPageInfo {
        int flags = 0;
        CPropertyPage* page = nullptr;
        int id = 0;
        ~SystemSetPageInfo();
    };

    CSystemSetProSheet(LPCTSTR caption, CWnd* parent, UINT selectPage = 0);

    void AddSettingsPage(CPropertyPage* page, int id, int flags);
    CPropertyPage* GetPageById(int id) const;
    // A value below the page count is an index, any other a page id; 0 when neither names a page.
    int SetActivePageById(int value);

private:
    std::vector<std::unique_ptr<SystemSetPageInfo>> m_pages;
};

// The settings sheet on the page of that id (or index) over the parent; the sheet's modal result.
INT_PTR ShowSystemSettings(CWnd* parent, int page);

#pragma once
// "底部指标列表设置...": per market category, the indicator tabs under the charts, kept in
// "AdvanceFile.cfg": the categories of [底部指标分类设置] (ten built-in ones when it has none), each
// category's entries under "<name>-<market word in hex>" in [底部指标列表标签]. Entries are added
// through the formula library's browser, moved and deleted; each change is written at once.
#include "lmr/tools/chart/dlg_label_add.h"

#include "lmr/settings/image_list_ex.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"

#include <memory>
#include <vector>

class CDlgTechLabelSetting : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 30892,
        kCategoryCombo = 10042,
        kList = 1459,
        kUp = 10070,
        kDown = 10064,
        kAdd = 5,
        kDelete = 3,
        kDeleteAll = 4,
    };

    explicit CDlgTechLabelSetting(CWnd* parent);

    // The file's categories, or the built-in ones when its section has no key.
    static std::vector<FunNameAndID> ReadCategories(const CString& file);
    // The category an instrument of the market opens on: the best match, the last of a level; 0
    // when none matches.
    static int ChooseCategory(const std::vector<FunNameAndID>& categories, WORD market);
    // The entry appended to the shown category unless a row holds it already (any case); saved.
    void AddEntry(const CString& entry);

    // The file the lists live in; the settings folder's unless set before the dialog runs.
    CString file;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowCategory();
    void Save();
    void Move(int by);
    void BrowseForIndicator();
    CString CategoryKey() const;
    int MarkedRow() const;

    CComboBox m_categories;
    CListCtrl m_list;
    // The program's small pictures beside the rows.
    std::unique_ptr<CImageListEx> m_images;
    std::vector<FunNameAndID> m_kinds;
};

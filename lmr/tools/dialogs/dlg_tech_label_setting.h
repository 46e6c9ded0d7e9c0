#pragma once
// "底部指标列表设置...": per market category, the indicator tabs under the charts, kept in
// "AdvanceFile.cfg": the categories of [底部指标分类设置] (ten built-in ones when it has none), each
// category's entries under "<name>-<market word in hex>" in [底部指标列表标签]. Entries are added
// through the formula library's browser, moved and deleted; each change is written at once.
#include "lmr/tools/chart/dlg_label_add.h"

#include "lmr/settings/image_list_ex.h"

#include "lmr/tools/dialogs/list_setting_dialog.h"

#include <memory>
#include <vector>

class CDlgTechLabelSetting : public CListSettingDialog {
public:
    enum : UINT { kTemplateId = 30892, kCategoryCombo = kChooser };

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
    BOOL OnInitDialog() override;
    void ShowChosen() override;
    void Save() override;
    void SwapRows(int row, int other) override;
    // Adds through the formula library's browser (AddEntry saves); there is no changing a row.
    bool EditRow(bool add) override;

private:
    CString CategoryKey() const;

    // The program's small pictures beside the rows.
    std::unique_ptr<CImageListEx> m_images;
    std::vector<FunNameAndID> m_kinds;
};

/*
 * Builds the modal settings sheet and finds its pages by id or by index. Each page that
 * AddSettingsPage takes gets a record of its id and ownership, in the order the sheet itself
 * receives the pages, so an index into the records also serves as a sheet index.
 * ShowSystemSettings adds its seven pages first, then selects the starting page, and only then
 * runs the sheet.
 */
#include "lmr/tools/settings/system_set_pro_sheet.h"

#include "lmr/tools/settings/common_tech_set_dlg.h"
#include "lmr/tools/settings/dlg_color_setting.h"
#include "lmr/tools/settings/keyboard_set.h"
#include "lmr/tools/settings/sys_param_setting.h"
#include "lmr/tools/settings/sys_param_templates.h"
#include "lmr/tools/settings/tech_union_dlg.h"

CSystemSetProSheet::SystemSetPageInfo::~SystemSetPageInfo() {
    if (!(flags & kNotOwned))
        delete page;
}

CSystemSetProSheet::CSystemSetProSheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CUOPropertySheetBase(caption, parent, selectPage) {
    // Leaves out the Apply button; the flag must be set before the sheet's window is created.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

void CSystemSetProSheet::AddSettingsPage(CPropertyPage* page, int id, int flags) {
    if (page == nullptr)
        return;
    auto info = std::make_unique<SystemSetPageInfo>();
    info->flags = flags;
    info->page = page;
    info->id = id;
    // From here the record owns the page: with flags 0 its destructor deletes it, so such a page
    // must come from new and be added once.
    m_pages.push_back(std::move(info));
    AddPage(page);
}

CPropertyPage* CSystemSetProSheet::GetPageById(int id) const {
    for (const auto& info : m_pages)
        if (info->id == id)
            return info->page;
    return nullptr;
}

int CSystemSetProSheet::SetActivePageById(int value) {
    const int count = static_cast<int>(m_pages.size());
    // With seven pages, 1 is used directly as an index, while 10102 is searched for and becomes 3,
    // the fourth page added.
    if (value >= count)
        for (int i = 0; i < count; ++i)
            if (m_pages[static_cast<size_t>(i)]->id == value) {
                value = i;
                break;
            }
    if (value < 0 || value >= count)
        return 0;
    return SetActivePage(value);
}

INT_PTR ShowSystemSettings(CWnd* parent, int page) {
    CSystemSetProSheet sheet("系统设置", parent);
    sheet.AddSettingsPage(
        new CDlgColorSetting(CDlgColorSetting::kStyleTemplate, parent, CDlgColorSetting::kStyleKind),
        CDlgColorSetting::kStyleTemplate, 0);
    sheet.AddSettingsPage(
        new CDlgColorSetting(CDlgColorSetting::kFontTemplate, parent, CDlgColorSetting::kFontKind),
        CDlgColorSetting::kFontTemplate, 0);
    sheet.AddSettingsPage(new CSysParamSetting(kBasicParamTemplate, parent), kBasicParamTemplate, 0);
    sheet.AddSettingsPage(new CSysParamSetting(kAdvancedParamTemplate, parent), kAdvancedParamTemplate, 0);
    sheet.AddSettingsPage(new CCommonTechSetDlg(parent), CCommonTechSetDlg::kTemplateId, 0);
    sheet.AddSettingsPage(new CTechUnionDlg(parent), CTechUnionDlg::kTemplateId, 0);
    sheet.AddSettingsPage(new CKeyboardSet(parent), CKeyboardSet::kTemplateId, 0);
    sheet.SetActivePageById(page);
    return sheet.DoModal();
}

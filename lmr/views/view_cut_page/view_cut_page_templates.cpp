// Formula templates of a chart page's analysis bar: named indicator layouts kept per group in
// "AdvanceFile.cfg", general or bound to one instrument. The bar lists those that apply to the
// page's instrument; a template is applied, saved, managed and deleted from it.
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/views/indicator_template_value.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/formula/zov_wizard_data.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_box.h"

#include <utility>

namespace {
constexpr char kTrendTemplateSection[] = "分时-Tab公式分组";
constexpr int kMoreTemplatesItem = -2;
constexpr DWORD kTemplateItemFlags = 0x200B;
constexpr DWORD kMoreItemFlags = 0x400B;
constexpr DWORD kTemplateListStyle = 0x8400;
constexpr DWORD kOtherListStyles = 0x100 | 0x200;
constexpr WPARAM kDragApplyGroupCode = 0x1009;
constexpr WPARAM kDragAskLayoutCode = 0x1016;
constexpr UINT kDeleteTemplateCommand = 1;
constexpr int kTemplateScopeStock = 1;

IndicatorTemplateDialogs g_templateDialogs;

} // namespace

IndicatorTemplateDialogs& GetIndicatorTemplateDialogs() {
    return g_templateDialogs;
}

LPCSTR CViewCutPage::GetTemplateSection() {
    switch (LOWORD(GetPageRecord()->type)) {
    case 36:
    case 105:
        return kTechTemplateSection;
    case 96:
    case 113:
    case 115:
        return kTrendTemplateSection;
    default:
        return nullptr;
    }
}

int CViewCutPage::FillTemplateItems(LPCSTR section, CZovCoolTab* bar) {
    const CString file = GetAdvanceFileCfgPath();
    CStringArray keys;
    ReadIniKeyNames(section, keys, file);
    const StockUserInfo* stock = GetCurrentStock(0);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        if (keys[i].IsEmpty() || stock == nullptr)
            continue;
        const std::optional<TemplateValue> value = ReadTemplateValue(section, keys[i], file);
        if (!value)
            continue;
        const BOOL ownStock =
            value->market == stock->code.market &&
            CString(stock->code.code, sizeof stock->code.code).Left(6).CompareNoCase(value->code) == 0;
        if (value->type == 0 || (value->type == kTemplateScopeStock && ownStock))
            AddTabItem(keys[i], 0, kTemplateItemId, 0, kTemplateItemFlags, bar);
    }
    return static_cast<int>(keys.GetSize());
}

void CViewCutPage::AppendTemplateCommands(CZovCoolTab* bar) {
    AddTabItem("另存模板", -1, kSaveTemplateItemId, 0, kTemplateItemFlags, bar);
    AddTabItem("管理模板", 0, kManageTemplatesItemId, 0, kTemplateItemFlags, bar);
    bar->AddStyle(kTemplateListStyle);
    bar->RemoveStyle(kOtherListStyles);
}

int CViewCutPage::FillTechTemplateTabs(LPCSTR section, CZovCoolTab* tab, const StockUserInfo*) {
    CZovCoolTab* bar = tab != nullptr ? tab : GetAnalysisBar();
    if (bar == nullptr || section == nullptr)
        return 0;
    bar->DeleteAllItems();
    const int keys = FillTemplateItems(section, bar);
    AppendTemplateCommands(bar);
    return keys;
}

int CViewCutPage::FillTrendTemplateTabs(LPCSTR section, CZovCoolTab* tab, int clear, const StockUserInfo*) {
    CZovCoolTab* bar = tab != nullptr ? tab : GetAnalysisBar();
    if (bar == nullptr || section == nullptr)
        return 0;
    if (clear)
        bar->DeleteAllItems();
    const int keys = FillTemplateItems(section, bar);
    AddTabItem(">>", -2, kMoreTemplatesItem, 0, kMoreItemFlags, bar);
    AppendTemplateCommands(bar);
    const int save = bar->FindItemByText("另存模板", 0);
    bar->SetCurSel(save >= 0 ? save : 0);
    return keys;
}

void CViewCutPage::ApplyTemplate(const CString& name) {
    LPCSTR section = GetTemplateSection();
    if (section == nullptr)
        return;
    std::vector<ZovWizardData*> group;
    LoadFormulaGroup(name, &group, section, GetAdvanceFileCfgPath());
    m_strLastTemplate = name;
    if (group.empty())
        return;
    SendMessage(messages::CompileDragDataMessage(), kDragApplyGroupCode, reinterpret_cast<LPARAM>(&group));
    FreeWizardList(&group);
}

void CViewCutPage::RefreshTemplateTabs(LPCSTR section) {
    CZovCoolTab* bar = GetAnalysisBar();
    FillTechTemplateTabs(section, bar, GetCurrentStock(0));
    BuildTabBar();
    if (bar != nullptr)
        bar->RecalcLayout(-1);
}

CString CViewCutPage::AskCurrentLayout() {
    CString layout;
    if (SendMessage(messages::CompileDragDataMessage(), kDragAskLayoutCode,
                    reinterpret_cast<LPARAM>(&layout)) == 0)
        return CString();
    return layout;
}

void CViewCutPage::SaveTemplate() {
    // A spread or a second K-line is not a list of formulas a template could bring back.
    if (const auto* kline = dynamic_cast<const CCutTechAnalysis*>(currentCut);
        kline != nullptr && kline->HasPairLayout()) {
        AfxMessageBox("当前指标不支持保存模板！", MB_OK);
        return;
    }
    LPCSTR section = GetTemplateSection();
    const IndicatorTemplateDialogs& dialogs = g_templateDialogs;
    if (section == nullptr || !dialogs.save)
        return;
    StockUserInfo* stock = GetCurrentStock(0);
    CString name;
    int scope = 0;
    if (!dialogs.save(this, section, stock, &name, &scope))
        return;
    // The name becomes a key of the settings file: characters that end or split a key are refused.
    if (!IsStorableTemplateName(name)) {
        AfxMessageBox("模板名称不能含有 = [ ] | 或控制字符！", MB_OK | MB_ICONWARNING);
        return;
    }
    const CString layout = AskCurrentLayout();
    if (layout.IsEmpty())
        return;
    CString value;
    value.Format("%s|%i,%i,%s", static_cast<LPCSTR>(layout), scope,
                 static_cast<int>(static_cast<SHORT>(stock != nullptr ? stock->code.market : 0)),
                 stock != nullptr ? static_cast<LPCSTR>(CString(stock->code.code, 6).Left(6)) : "");
    WriteIniString(section, name, value, GetAdvanceFileCfgPath());
    RefreshTemplateTabs(section);
}

void CViewCutPage::ManageTemplates() {
    LPCSTR section = GetTemplateSection();
    const IndicatorTemplateDialogs& dialogs = g_templateDialogs;
    if (section == nullptr || !dialogs.manage)
        return;
    dialogs.manage(this, section, GetCurrentStock(0));
    if (!AskCurrentLayout().IsEmpty())
        RefreshTemplateTabs(section);
}

LRESULT CViewCutPage::OnTabRButtonUpMessage(WPARAM wParam, LPARAM lParam) {
    return OnTabRButtonUp(wParam, reinterpret_cast<TabNotifyInfo*>(lParam));
}

int CViewCutPage::OnTabRButtonUp(WPARAM, TabNotifyInfo*) {
    CZovCoolTab* bar = GetAnalysisBar();
    const ZovTCItem* item = bar != nullptr ? bar->GetCurTCItem() : nullptr;
    if (item == nullptr || item == bar->GetTCItem(bar->GetItemCount() - 1) || bar->GetHotLeading() == 0)
        return 0;
    LPCSTR section = GetTemplateSection();
    if (section == nullptr)
        return 0;
    const CString name = item->text;
    CMenu menu;
    menu.CreatePopupMenu();
    CString text;
    text.Format("删除 \"%s\" 模板", static_cast<LPCSTR>(name));
    menu.AppendMenu(MF_STRING, kDeleteTemplateCommand, text);
    CRect window;
    GetWindowRect(&window);
    const int y =
        (bar->GetStyle() & CZovCoolTab::kStyleTop) ? window.bottom : window.bottom - item->rect.Height();
    const UINT chosen = TrackSkinnedPopupMenu(this, &menu, window.left + item->rect.left, y,
                                              TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 0);
    if (chosen != kDeleteTemplateCommand)
        return 0;
    WriteIniString(section, name, nullptr, GetAdvanceFileCfgPath());
    FillTechTemplateTabs(section, bar, GetCurrentStock(0));
    return 0;
}

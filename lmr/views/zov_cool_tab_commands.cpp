// The tab-set commands of a report window's tab bar. The report window keeps its own tab list
// (caption=code lines); the commands edit a copy of it, or the report style of the page, and have the
// window load its tabs again.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/report_tab_list_host.h"
#include "lmr/views/zov_cool_tab.h"

#include "lmr/tables/report_tab_styles.h"

namespace {
// At namespace scope, so that its slots are listed from the program's start.
ReportTabDialogs g_reportTabDialogs;
} // namespace

ReportTabDialogs& GetReportTabDialogs() {
    return g_reportTabDialogs;
}

namespace {

constexpr char kSelfSelectBlock[] = "自选商品";

// The tab line of a block: a block list (the own selection's for "自选商品") named after the block.
CString CoolTabBlockLine(const CString& block) {
    return block + "=82;" + (block == kSelfSelectBlock ? "300;" : "200;") + "1101;" + block;
}

BOOL CoolTabListHasCaption(const CStringArray& lines, const CString& caption) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const int equals = lines[i].Find('=');
        if ((equals >= 0 ? lines[i].Left(equals) : lines[i]).CompareNoCase(caption) == 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

void CZovCoolTab::OnTabCommand(UINT id) {
    auto* host = dynamic_cast<ReportTabListHost*>(GetParent());
    if (host == nullptr)
        return;
    if (id == kEditTabsCommand) {
        // The dialog's own reload stands: loading the command's text as well would drop what the
        // user has just chosen.
        EditReportTabs(host);
        return;
    }
    if (id == kAddBlockTabCommand) {
        AddBlockTab(host);
        return;
    }
    const auto text = m_commandTexts.find(static_cast<short>(id));
    host->ReloadReportTabsFor(ReportTabStyleSection(text != m_commandTexts.end() ? text->second : CString()));
}

void CZovCoolTab::EditReportTabs(ReportTabListHost* host) {
    const ReportTabDialogs& dialogs = GetReportTabDialogs();
    if (host->HasReportTabs()) {
        CStringArray lines;
        host->CopyReportTabList(&lines);
        if (dialogs.editTabList && dialogs.editTabList(GetParent(), lines))
            host->ReloadReportTabs(lines, -1);
        return;
    }
    PageDefineItem* definition = host->GetHostPageDefinition();
    CString style = ReportTabStyleName(definition != nullptr ? definition->fixedCategoryTab : CString());
    if (!dialogs.editTabStyle || !dialogs.editTabStyle(GetParent(), style))
        return;
    const CString section = ReportTabStyleSection(style);
    if (definition != nullptr) {
        definition->fixedCategoryTab = section;
        GetPageInfoSetting().WritePageInfo(definition, 1);
    }
    host->ReloadReportTabsFor(section);
}

void CZovCoolTab::AddBlockTab(ReportTabListHost* host) {
    const ReportTabDialogs& dialogs = GetReportTabDialogs();
    CString block;
    if (!dialogs.runBlockWizard || !dialogs.runBlockWizard(GetParent(), block) || block.IsEmpty())
        return;
    CStringArray lines;
    host->CopyReportTabList(&lines);
    if (CoolTabListHasCaption(lines, block))
        return;
    lines.Add(CoolTabBlockLine(block));
    host->ReloadReportTabs(lines, static_cast<int>(lines.GetSize()) - 1);
}

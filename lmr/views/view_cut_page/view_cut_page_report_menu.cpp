// The report pages' context menu: the menu of the report the page shows, completed for the kind of
// list its table holds. A block report offers its block's management and export; a list of results
// offers the settings of its computation instead of the list's own items.
#include "lmr/tables/command_ids.h"
#include "lmr/views/graphic_finance_view.h"
#include "lmr/views/layout_design_menu.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/report_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/menu.h"

#include <memory>
#include <vector>

namespace {

// The kind of list of a report's flags (bits 8 to 11) that names a block.
constexpr LONG kListKindMask = 0xF00;
constexpr LONG kListKindBlock = 0x300;
constexpr char kSelfBlockTitle[] = "自选板块";

void InsertBefore(CMenu* menu, UINT before, UINT id, const CString& text) {
    menu->InsertMenu(before, MF_BYCOMMAND | MF_STRING, id, text);
}

} // namespace

int CViewCutPage::ShowReportMenu(int x, int y, int kind) {
    UINT id = kReportMenu;
    if (kind == kSideReportMenuKind)
        id = IsEmbedded() ? kReportMenu : kSideReportMenu;
    else if (dynamic_cast<CUOGraphicFinanceView*>(this) != nullptr)
        id = kFinanceReportMenu;
    CMenu menu;
    CMenu* popup = LoadFirstPopup(menu, id);
    if (popup == nullptr)
        return 0;
    std::vector<std::unique_ptr<CMenu>> subMenus;
    FillAddToBlockMenu(popup, &subMenus);

    CPageLinkedWnd* linked = IsLinkedWindowMode() ? m_pLinkedWnd : nullptr;
    const StockLinkParam* table =
        linked != nullptr && linked->GetTableWindow() != nullptr ? linked->GetLinkRecord() : nullptr;
    if (table != nullptr && (table->flags & kListKindMask) == kListKindBlock) {
        CPageFrameBase* frame = GetPageChildFrame();
        CViewCutPage* current = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        const CString block =
            current != nullptr ? current->GetPageRecord()->GetName() : CString(kSelfBlockTitle);
        InsertBefore(popup, kAddToBlockCommand, kBlockWizardCommand, "合约管理");
        InsertBefore(popup, kMemoCommand, kExportListCommand, "导出" + block);
        InsertBefore(popup, kMemoCommand, kImportBlockCommand, "从文件导入自选");
    } else {
        for (const UINT blockOnly : {kCreateBlockCommand, kManageBlocksCommand, kMoveToFrontCommand,
                                     kMoveToEndCommand, kRemoveFromSelfSelectCommand})
            popup->DeleteMenu(blockOnly, MF_BYCOMMAND);
    }
    TrimReportMenu(popup);
    if (linked == nullptr || !linked->CompleteReportMenu(popup)) {
        DropReportListItems(popup);
        popup->DeleteMenu(kResultSettingsLead, MF_BYPOSITION);
    }
    DropDoubleSeparators(popup);
    MarkSelfSelectItem(popup);
    BuildLayoutDesignMenu(popup, this, 0);
    TrackChartMenu(popup, x, y, &subMenus);
    return 1;
}

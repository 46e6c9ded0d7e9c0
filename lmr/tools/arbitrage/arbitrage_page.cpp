/*
 * Opens the arbitrage page, sends it an instrument and builds the figure groups it is to draw. A
 * caller starts with Open and uses the page it returns for ShowStock, ResetPane and ApplyGroups.
 * Page and pane pointers are borrowed, while the group records are heap objects that Groups hands
 * to the caller and ApplyGroups frees.
 */
#include "lmr/tools/arbitrage/arbitrage_page.h"
#include "lmr/tables/command_ids.h"

#include "lmr/tools/arbitrage/spread_pair_file.h"

#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/favorite_groups.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/marvane_app.h"
#include "common/config/uo_tools.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/zov_wizard_data.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include <cstring>

namespace arbitrage_page {

namespace {

constexpr const char* kInitialCombination = "日线初始指标组合";
constexpr LONG kGotoStockType = 105;
constexpr WPARAM kApplyGroupsCode = 4105;

// The first group of the daily initial combination, when it has one.
bool AppendFirstInitialGroup(std::vector<ZovWizardData*>* groups) {
    IMarvaneApp* app = GetMarvaneApp();
    const CString text =
        app != nullptr ? app->GetProfileString(kInitialCombination, kInitialCombination, "") : "";
    CStringArray pieces;
    // Semicolons part the groups and commas the members of one group: "A,MA,BOLL;B,VOL" yields one
    // group named A with the formulas MA and BOLL, and B is ignored.
    if (text.IsEmpty() || CUOTools::SplitString(text, ";", pieces) < 1 || pieces[0].IsEmpty())
        return false;
    CStringArray members;
    CUOTools::SplitString(pieces[0], ",", members);
    auto* group = new ZovWizardData;
    group->name = members[0];
    for (int i = 1; i < members.GetSize(); ++i)
        group->formulas.Add(members[i]);
    groups->push_back(group);
    return true;
}

} // namespace

CViewCutPage* Open(int* failure) {
    CPageFrameBase* frame = OpenPageFrame(kArbitrageCommand, 1, nullptr, 0);
    if (frame == nullptr) {
        *failure = kNoFrame;
        return nullptr;
    }
    // failure is written on every path, with 0 for success, so it must not be null.
    CViewCutPage* page = frame->GetCurrentPage();
    *failure = page == nullptr ? kNoPage : 0;
    return page;
}

void ShowStock(CViewCutPage* page, const StockUserInfo* stock, int period) {
    StockLinkParam record;
    // Zeroed first, so that the fields not set below reach GotoStock as zero.
    std::memset(&record, 0, sizeof(record));
    record.type = kGotoStockType;
    // The period takes the low 16 bits and bit 16 is set beside it: period 5 gives 0x10005.
    record.flags = (period & 0xFFFF) | 0x10000;
    record.code = stock->code;
    page->GotoStock(&record, 1, 0, nullptr, 0);
}

CCutTechAnalysis* PaneOf(CViewCutPage* page) {
    return dynamic_cast<CCutTechAnalysis*>(page->GetCurrentCut());
}

CCutTechAnalysis* ResetPane(CViewCutPage* page) {
    CCutTechAnalysis* pane = PaneOf(page);
    // With another kind of current cut the cast gave null; nothing is reset then and the caller
    // gets the null.
    if (pane != nullptr) {
        pane->ClearState(CCutTechAnalysis::kArbitrageOption);
        pane->RestoreSavedLayout();
    }
    return pane;
}

std::vector<ZovWizardData*> Groups(LPCSTR combination, LPCSTR lastGroup, bool defaultMain) {
    std::vector<ZovWizardData*> groups;
    LoadFavoriteGroups(combination, &groups);
    // A stored combination is taken as it is: neither the initial group nor lastGroup is added to
    // it.
    if (!groups.empty())
        return groups;
    // With nothing stored and no initial group, defaultMain true gives "KLINE" and lastGroup,
    // false gives lastGroup alone. The last group carries a name but no formulas.
    if (!AppendFirstInitialGroup(&groups) && defaultMain) {
        auto* main = new ZovWizardData;
        main->name = "KLINE";
        main->formulas.Add("MA");
        groups.push_back(main);
    }
    auto* last = new ZovWizardData;
    last->name = lastGroup;
    groups.push_back(last);
    return groups;
}

void ApplyGroups(CViewCutPage* page, std::vector<ZovWizardData*>* groups) {
    // The message is sent, not posted, so the page is done with it before the records are freed on
    // the next line. The caller must not use the group pointers afterwards.
    page->SendMessage(messages::CompileDragDataMessage(), kApplyGroupsCode, reinterpret_cast<LPARAM>(groups));
    FreeWizardList(groups);
}

void StepDownAndUp(CViewCutPage* page) {
    page->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    page->SendMessage(WM_KEYDOWN, VK_UP, 0);
}

void RefreshKeptLayout(CViewCutPage* page, CCutTechAnalysis* pane) {
    // The pane must not be null here; without a kept layout not even the cursor keys are sent.
    if (!pane->HasSavedLayout())
        return;
    StepDownAndUp(page);
    pane->RestoreSavedLayout();
}

void ReportPair(const StockUserInfo* first, const StockUserInfo* second, UINT offset) {
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr)
        return;
    CString report;
    report.Format("%s&%s", static_cast<LPCSTR>(SpreadContractCode(first)),
                  static_cast<LPCSTR>(SpreadContractCode(second)));
    const UINT message = messages::GetMainWindowMessage();
    // report is a local string passed by address, which works because SendMessage returns only
    // once the frame has handled it. A pair of CU2501 and AL2501 arrives as "CU2501&AL2501".
    active->SendMessage(message, message + offset, reinterpret_cast<LPARAM>(&report));
}

} // namespace arbitrage_page

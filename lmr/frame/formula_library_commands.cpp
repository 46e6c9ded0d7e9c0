// The formula commands of the menus: each opens a window of the formula library with one request
// record, and the formula manager opens with the library's own entry. The picking windows run
// modally inside the library and report through "Compile Data"; the library stores the running one
// in the stock-selection slot whose address the request carries, and answers the alarm system
// request with its alarm manager, which then judges the formula alarms' hits.
#include "lmr/frame/api_compile.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/express_request.h"

#include <algorithm>
#include <iterator>

namespace {

// What the request's second word carries.
enum class RequestTarget { None, SelectionSlot, FieldGroups };

struct LibraryRequest {
    UINT id;
    int type;
    const char* title;
    RequestTarget target;
    bool ownedByFrame;
    // The focus goes back to the active page frame afterwards.
    bool refocus;
    int fourthWord;
};

// The financial-indicator choice asks the library for that kind of indicator only.
constexpr int kFinanceIndicators = 0x10000000;

constexpr LibraryRequest kLibraryRequests[] = {
    {kFormulaToolCommand, 0xB00, nullptr, RequestTarget::None, false, false, 0},
    {kChooseIndicatorCommand, 0x701, "请选择技术指标", RequestTarget::None, true, false, 0},
    {kIndicatorPopupCommand, 0x711, "请选择技术指标", RequestTarget::None, true, false, 0},
    {kFinanceIndicatorCommand, 0x711, "请选择财务指标", RequestTarget::None, true, false, kFinanceIndicators},
    {kOverlayMainIndicatorCommand, 0x711, "叠加主图指标", RequestTarget::None, true, false, 0},
    {kTradingSystemSignsCommand, 0x704, "交易系统指示", RequestTarget::None, true, false, 0},
    {kColouredCandlesCommand, 0x708, "五彩K线指示", RequestTarget::None, true, false, 0},
    {kSystemSignsCommand, 0x70E, "系统指示", RequestTarget::None, true, false, 0},
    // The library tells its picking windows apart by type: the condition picking, the ranking mode
    // of the same window, the indicator picking and the intelligent picking.
    {kStockPickingCommand, 0x900, nullptr, RequestTarget::SelectionSlot, true, true, 0},
    {kCustomPickingCommand, 0xA00, nullptr, RequestTarget::SelectionSlot, true, true, 0},
    {kIndicatorPickingCommand, 0x920, nullptr, RequestTarget::SelectionSlot, true, true, 0},
    {kPickingToolCommand, 0x930, nullptr, RequestTarget::SelectionSlot, true, true, 0},
    {kPickingResultsCommand, 0x980, nullptr, RequestTarget::SelectionSlot, true, true, 0},
    {kPickingWindowCommand, 0x9B0, nullptr, RequestTarget::None, true, true, 0},
    {kTestPlatformCommand, 0x950, nullptr, RequestTarget::SelectionSlot, false, false, 0},
    {kBestTradingSystemCommand, 0x960, nullptr, RequestTarget::SelectionSlot, false, false, 0},
    {kFormulaSearchCommand, 0xD00, nullptr, RequestTarget::None, false, false, 0},
    {kAlarmSystemCommand, 0xE00, nullptr, RequestTarget::FieldGroups, false, false, 0},
};

constexpr WPARAM kStatusAlarmSystemOpened = 1;

const LibraryRequest* FindRequest(UINT id) {
    const auto it = std::find_if(std::begin(kLibraryRequests), std::end(kLibraryRequests),
                                 [id](const LibraryRequest& request) { return request.id == id; });
    return it != std::end(kLibraryRequests) ? &*it : nullptr;
}

void* TargetOf(RequestTarget target) {
    switch (target) {
    case RequestTarget::SelectionSlot:
        return &StockSelectionWindowSlot();
    case RequestTarget::FieldGroups:
        return const_cast<CMapStringToPtr*>(CMainFrame::GetFieldDictionary());
    case RequestTarget::None:
        break;
    }
    return nullptr;
}

CommandResult OpenLibraryWindow(const CommandContext& context) {
    const LibraryRequest* entry = FindRequest(context.id);
    if (entry == nullptr)
        return CommandResult::NotMine;
    if (context.id == kAlarmSystemCommand)
        TellStatusWindow(kStatusAlarmSystemOpened);
    ExpressRequest request;
    request.Init(entry->type);
    // The library reads the record's first word as the address of the title's pointer.
    const char* title = entry->title;
    request.data = title != nullptr ? static_cast<void*>(&title) : nullptr;
    request.owner = TargetOf(entry->target);
    request.args[0] = entry->fourthWord;
    // The library keeps the handle in a word of the record, as the record's 32-bit form has it.
    if (entry->ownedByFrame && context.frame != nullptr)
        request.args[1] = static_cast<int>(reinterpret_cast<INT_PTR>(context.frame->m_hWnd));
    const INT_PTR answer = GetApiCompile().OpenExpress(entry->type, &request);
    if (context.id == kAlarmSystemCommand) {
        auto* manager = reinterpret_cast<CWnd*>(answer);
        AlarmSystemWindowSlot() = manager != nullptr ? manager->GetSafeHwnd() : nullptr;
    }
    if (context.id == kOverlayMainIndicatorCommand && context.page != nullptr)
        context.page->ShareBoardMainIndicators();
    if (entry->refocus)
        if (CPageFrameBase* active = GetActiveChildFrame(); active != nullptr && active->m_hWnd != nullptr)
            active->SetFocus();
    return CommandResult::Taken;
}

CommandResult OpenFormulaManager(const CommandContext& context) {
    CApiCompile& library = GetApiCompile();
    if (library.Load() == 1)
        library.OpenCompile(context.frame != nullptr ? context.frame->m_hWnd : nullptr, nullptr, 0);
    if (CMainFrame* main = GetMainFrameObject(); main != nullptr && main->m_hWnd != nullptr)
        main->SetFocus();
    return CommandResult::Taken;
}

constexpr FrameCommand kFormulaLibraryCommands[] = {
    {kFormulaToolCommand, kFormulaToolCommand, &OpenLibraryWindow},
    {kChooseIndicatorCommand, kChooseIndicatorCommand, &OpenLibraryWindow},
    {kIndicatorPopupCommand, kIndicatorPopupCommand, &OpenLibraryWindow},
    {kFinanceIndicatorCommand, kFinanceIndicatorCommand, &OpenLibraryWindow},
    {kOverlayMainIndicatorCommand, kOverlayMainIndicatorCommand, &OpenLibraryWindow},
    {kTradingSystemSignsCommand, kColouredCandlesCommand, &OpenLibraryWindow},
    {kSystemSignsCommand, kSystemSignsCommand, &OpenLibraryWindow},
    {kStockPickingCommand, kPickingResultsCommand, &OpenLibraryWindow},
    {kPickingWindowCommand, kPickingWindowCommand, &OpenLibraryWindow},
    {kTestPlatformCommand, kTestPlatformCommand, &OpenLibraryWindow},
    {kBestTradingSystemCommand, kBestTradingSystemCommand, &OpenLibraryWindow},
    {kFormulaSearchCommand, kFormulaSearchCommand, &OpenLibraryWindow},
    {kAlarmSystemCommand, kAlarmSystemCommand, &OpenLibraryWindow},
    {kFormulaManagerCommand, kFormulaManagerCommand, &OpenFormulaManager},
};

} // namespace

std::span<const FrameCommand> FormulaLibraryCommands() {
    return kFormulaLibraryCommands;
}

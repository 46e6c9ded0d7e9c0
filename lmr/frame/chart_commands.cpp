// The chart commands at the page frame: the cross cursor, the automatic page turning, the 10% axis
// of the intraday trend, the price adjustment for ex-rights and the removal of all indicators or
// drawing lines of the current page.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/frame/ex_rights_install.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_quote.h"

#include "platform/window/input_api.h"

namespace {

constexpr DWORD kForwardAdjustOption = 0x40000;
constexpr DWORD kBackwardAdjustOption = 0x80000;
// The page's Esc handling when the cross cursor goes away through the menu.
constexpr int kCrossCursorEscape = -1;
constexpr LPARAM kAllIndicatorsKey = -1;
// The trend pane's scale argument that switches between the 10% axis and its own.
constexpr int kTenPercentScaleSwitch = 2;

CommandResult ToggleCrossCursor(const CommandContext& context) {
    CPublicData& settings = *GetPublicData();
    const bool on = settings.TestOptionBits(CCutBase::kCrossOption, 0) == 0;
    if (on)
        settings.SetOptionBits(CCutBase::kCrossOption, 0);
    else
        settings.ClearOptionBits(CCutBase::kCrossOption, 0);
    if (context.page == nullptr)
        return CommandResult::Taken;
    if (on)
        context.page->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    else
        context.page->OnEscape(kCrossCursorEscape);
    return CommandResult::Taken;
}

CommandResult ToggleAutoPageTurn(const CommandContext& context) {
    if (context.page != nullptr)
        context.page->SetAutoPageChange(context.page->IsAutoPageChanging() ? 0 : 1);
    return CommandResult::Taken;
}

CommandResult SwitchTenPercentScale(const CommandContext& context) {
    CViewCutPage* page = TenPercentScalePage(context.frame, context.page);
    auto* trend = page != nullptr ? dynamic_cast<CCutStockTrend*>(page->GetCurrentCut()) : nullptr;
    if (trend == nullptr)
        return CommandResult::Taken;
    trend->OnMenu(kTenPercentScaleCommand, kTenPercentScaleSwitch);
    page->RedrawAll(0, nullptr);
    return CommandResult::Taken;
}

// Forward adjustment alone, backward with both bits, none without; the page's instrument then has
// its events switched and the page adjusts its bars again. The unadjusted chart asks the formula
// library for nothing: every request of its 0xB00 group opens the block analysis window.
CommandResult AdjustPrices(const CommandContext& context) {
    if (context.page == nullptr || context.page->ApplyExRightsMode(context.id))
        return CommandResult::Taken;
    CPublicData& settings = *GetPublicData();
    settings.ClearOptionBits(kForwardAdjustOption | kBackwardAdjustOption, 0);
    if (context.id == kForwardAdjustCommand)
        settings.SetOptionBits(kForwardAdjustOption, 0);
    else if (context.id == kBackwardAdjustCommand)
        settings.SetOptionBits(kForwardAdjustOption | kBackwardAdjustOption, 0);
    // The pane's own instrument: asking the page would name one even where no pane shows any.
    CUODrawObj* pane = context.page->GetCurrentCut();
    InstallExRightsData(context.page, pane != nullptr ? pane->GetStock() : nullptr,
                        context.id == kNoAdjustCommand ? 0 : 1);
    return CommandResult::Taken;
}

CommandResult AdjustBackward(const CommandContext& context) {
    if (context.frame != nullptr)
        context.frame->SendMessage(WM_COMMAND, kBackwardAdjustCommand, 0);
    return CommandResult::Taken;
}

CommandResult RemoveAllIndicators(const CommandContext& context) {
    // A page of several charts clears them all itself.
    if (context.page != nullptr && !context.page->DeleteAllIndicators(context.id))
        context.page->SendMessage(WM_KEYDOWN, VK_DELETE, kAllIndicatorsKey);
    return CommandResult::Taken;
}

CommandResult RemoveAllLines(const CommandContext& context) {
    if (context.page != nullptr && GetMainFrameObject() != nullptr)
        context.page->SendMessage(WM_COMMAND, kDeleteAllLinesCommand, 0);
    return CommandResult::Taken;
}

constexpr FrameCommand kChartCommands[] = {
    {kCrossCursorCommand, kCrossCursorCommand, &ToggleCrossCursor},
    {kAutoPageTurnCommand, kAutoPageTurnCommand, &ToggleAutoPageTurn},
    {kTenPercentScaleCommand, kTenPercentScaleCommand, &SwitchTenPercentScale},
    {kForwardAdjustCommand, kBackwardAdjustCommand, &AdjustPrices},
    {kNoAdjustCommand, kNoAdjustCommand, &AdjustPrices},
    {kBackwardAdjustToolCommand, kBackwardAdjustToolCommand, &AdjustBackward},
    {kRemoveAllIndicatorsCommand, kRemoveAllIndicatorsCommand, &RemoveAllIndicators},
    {kRemoveAllLinesCommand, kRemoveAllLinesCommand, &RemoveAllLines},
};

} // namespace

CViewCutPage* TenPercentScalePage(CWnd* frame, CViewCutPage* page) {
    if (dynamic_cast<CViewQuote*>(page) != nullptr)
        return page;
    if (frame == nullptr)
        return nullptr;
    for (CWnd* child = frame->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        if (auto* quote = dynamic_cast<CViewQuote*>(CWnd::FromHandlePermanent(child->m_hWnd)))
            return quote;
    return nullptr;
}

std::span<const FrameCommand> ChartCommands() {
    return kChartCommands;
}

// The main menu, menu 24105: every command a user can give from the menu bar, with the captions and
// keys of the command list. "系统(&S)" comes first and "报价(&Q)" second: the market pruning looks
// for the market entries in the second pop-up. The market entries are pop-ups that the market menus
// fill when they open; those without a market menu of their own stay empty. The placeholders of the
// configured information, custom and service menus, of the market lists and of the tools menu's
// outside programs are replaced by what the settings files and the market descriptors list when their
// pop-ups open. Commands that nothing carries out yet are in the menu all the same: the update pass
// greys them.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_menu_keys.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/menu_table.h"

#include <initializer_list>

namespace {
using platform::MenuTableItem;

MenuTableItem Command(UINT id) {
    return MenuTableItem(id, MainMenuItemText(id, CommandCaption(id)));
}

MenuTableItem Popup(const char* caption, std::initializer_list<MenuTableItem> items) {
    return MenuTableItem(caption, items);
}

MenuTableItem Separator() {
    return MenuTableItem::Separator();
}

// A market entry: a pop-up that its market menu fills when it opens.
MenuTableItem MarketEntry(const char* caption) {
    return Popup(caption, {});
}

// A market list: a pop-up whose placeholder the page frame replaces by the markets' items.
MenuTableItem MarketListEntry(const char* caption, UINT placeholder) {
    return Popup(caption, {Command(placeholder)});
}

std::vector<MenuTableItem> MainMenu() {
    return {
        Popup("系统(&S)", {Command(kConnectCommand),
                           Command(kDisconnectCommand),
                           Command(kInfoConnectCommand),
                           Command(kInfoDisconnectCommand),
                           Command(kAccountInfoCommand),
                           Command(kServerConditionsCommand),
                           Command(kCommSettingsCommand),
                           Command(kColourSettingsCommand),
                           Separator(),
                           Command(kUserLoginCommand),
                           Command(kChangePasswordCommand),
                           Command(kCloseSettingsCommand),
                           Command(kProgramIconCommand),
                           Separator(),
                           Command(kRefreshDataCommand),
                           Command(kReinitDataCommand),
                           Command(kDataDownloadCommand),
                           Command(kDataMaintenanceCommand),
                           Command(kIndicatorDistributionCommand),
                           Command(kFinanceDataCommand),
                           Command(kExportFileCommand),
                           Command(kPrintPreviewCommand),
                           Separator(),
                           Command(kOpenUserPageCommand),
                           Command(kSaveUserPageCommand),
                           Separator(),
                           Command(kZoomInDisplayCommand),
                           Command(kZoomOutDisplayCommand),
                           Separator(),
                           Command(kAppExitCommand)}),
        Popup("报价(&Q)",
              {Command(kTrendPageCommand),
               Command(kTechAnalysisCommand),
               Command(kTicksCommand),
               Command(kTickDetailCommand),
               Command(kPriceTableCommand),
               Command(kCompanyInfoCommand),
               Command(kFinanceChartCommand),
               Separator(),
               Command(kShanghaiAReportCommand),
               Command(kShenzhenAReportCommand),
               MarketListEntry("沪深排名", kStockRankingListPlaceholder),
               Popup("香港股市",
                     {MarketListEntry("港股指数", kHongKongIndexPlaceholder), Command(kOptionReportCommand)}),
               MarketListEntry("港股综合排名", kHongKongRankingListPlaceholder),
               MarketListEntry("国内期货", kFuturesListPlaceholder),
               MarketListEntry("股指期货", kIndexFuturesMenuCommand),
               MarketEntry("国际市场"),
               MarketListEntry("外汇市场", kForexClassesMenuCommand),
               Separator(),
               Command(kStockQuotesCommand),
               Command(kHongKongQuotesCommand),
               Command(kFuturesQuotesCommand),
               Command(kOverseasQuotesCommand),
               Command(kForexQuotesCommand),
               Separator(),
               Command(kChooseInstrumentCommand),
               Command(kOverlayInstrumentCommand),
               Command(kContractSelectionCommand),
               Separator(),
               Command(kReportTypeCommand),
               Command(kGridFieldsCommand),
               Command(kReportSettingsCommand),
               Command(kLargeFontCommand),
               Popup("板块", {Command(kSelfSelectedStocksCommand), Command(kAddToBlockCommand),
                              Command(kBatchAddToBlockCommand),    Command(kRemoveFromSelfSelectCommand),
                              Command(kMoveToFrontCommand),        Command(kMoveToEndCommand),
                              Command(kExportListCommand),         Separator(),
                              Command(kCreateBlockCommand),        Command(kSaveAsBlockCommand),
                              Command(kManageBlocksCommand),       Command(kBlockWizardCommand),
                              Command(kBlockCombinationCommand),   Command(kBlockMembershipCommand),
                              Command(kBlocksOfInstrumentCommand), Separator(),
                              Command(kSelfBlocksCommand),         Command(kCategoryStocksCommand),
                              Command(kSystemBlocksCommand),       Command(kSortedBlockManagerCommand)})}),
        Popup("分析(&A)",
              {Popup("分析周期",
                     {Command(kOneMinuteCommand), Command(kThreeMinutesCommand), Command(kFiveMinutesCommand),
                      Command(kTenMinutesCommand), Command(kFifteenMinutesCommand),
                      Command(kThirtyMinutesCommand), Command(kSixtyMinutesCommand),
                      Command(kTwoHoursCommand), Command(kFourHoursCommand), Command(kDailyCommand),
                      Command(kWeeklyCommand), Command(kMonthlyCommand), Command(kQuarterlyCommand),
                      Command(kYearlyCommand), Command(kMultiDayPeriodCommand)}),
               Popup("多日分时",
                     {Command(kDayTrendCommand), Command(kTwoDaysCommand), Command(kThreeDaysCommand),
                      Command(kFourDaysCommand), Command(kFiveDaysCommand), Command(kSixDaysCommand),
                      Command(kSevenDaysCommand), Command(kEightDaysCommand), Command(kNineDaysCommand),
                      Command(kTenDaysCommand)}),
               Command(kMultiStockCommand),
               Command(kMultiPeriodCommand),
               Popup("多图布局", {Command(kFourStocksLayoutCommand), Command(kNineStocksLayoutCommand),
                                  Command(kSixteenStocksLayoutCommand), Command(kMoreStocksLayoutCommand)}),
               Popup("多周期布局", {Command(kFourPeriodsLayoutCommand), Command(kSixPeriodsLayoutCommand),
                                    Command(kEightPeriodsLayoutCommand), Command(kMorePeriodsLayoutCommand)}),
               Separator(),
               Command(kCrossCursorCommand),
               Command(kAutoPageTurnCommand),
               Command(kPanCommand),
               Command(kTenPercentScaleCommand),
               Popup("复权", {Command(kForwardAdjustCommand), Command(kBackwardAdjustCommand),
                              Command(kNoAdjustCommand), Separator(), Command(kAdvancedAdjustCommand)}),
               Popup("画面移动", {Command(kZoomInCommand), Command(kZoomOutCommand),
                                  Command(kMoveLeftCommand), Command(kMoveRightCommand),
                                  Command(kPreviousScreenCommand), Command(kNextScreenCommand)}),
               Popup("页面拆分", {Command(kInsertCellLeftCommand), Command(kInsertCellRightCommand),
                                  Command(kInsertCellAboveCommand), Command(kInsertCellBelowCommand),
                                  Command(kDeleteCellCommand), Command(kZoomCellCommand)}),
               Command(kNewSplitPageCommand),
               Separator(),
               Command(kHistoryReplayCommand),
               Command(kIntervalStatisticsCommand),
               Command(kStageStatisticsCommand),
               Command(kGoToTimeCommand),
               Command(kArbitrageCommand),
               Command(kTwoChartsCommand),
               Command(kDoubleKLineCommand),
               Command(kStarFieldCommand),
               Command(kGannSquareCommand),
               Command(kGannHexagonCommand),
               Separator(),
               Command(kRemoveOverlayCommand),
               Command(kRemoveAllIndicatorsCommand),
               Command(kRemoveAllLinesCommand)}),
        Popup("公式(&F)", {Command(kFormulaManagerCommand),
                           Command(kFormulaSearchCommand),
                           Separator(),
                           Command(kChooseIndicatorCommand),
                           Command(kOverlayMainIndicatorCommand),
                           Command(kTrendIndicatorsCommand),
                           Command(kSwingIndicatorsCommand),
                           Command(kVolumeIndicatorsCommand),
                           Command(kFinanceIndicatorCommand),
                           Command(kTradingSystemSignsCommand),
                           Command(kColouredCandlesCommand),
                           Command(kSystemSignsCommand),
                           Separator(),
                           Command(kStockPickingCommand),
                           Command(kCustomPickingCommand),
                           Command(kIndicatorPickingCommand),
                           Command(kPickingToolCommand),
                           Command(kBestTradingSystemCommand),
                           Command(kTestPlatformCommand),
                           Command(kFormulaToolCommand),
                           Command(kJointAnalysisCommand),
                           Separator(),
                           Command(kIndicatorRankingCommand),
                           Command(kTradingSystemRatingCommand),
                           Command(kHotBlocksCommand),
                           Command(kStrengthReportCommand),
                           Command(kIntervalAnalysisCommand)}),
        Popup("预警(&Y)",
              {Command(kAlarmSwitchCommand), Command(kAlarmSettingsCommand), Command(kAlarmListCommand),
               Separator(), Command(kNewAlarmSystemCommand), Command(kAlarmSystemCommand),
               Command(kPriceAlarmCommand), Command(kDrawingAlarmCommand)}),
        Popup("新闻资讯(&I)",
              {Command(kInfoComposeCommand), Command(kInfoMaintenanceCommand), Command(kCommentaryCommand),
               Command(kChatProgramCommand), Command(kInfoSettingsCommand), Command(kInfoMenuPlaceholder)}),
        Popup("自定义菜单", {Command(kCustomMenuPlaceholder)}),
        Popup("工具(&T)", {Command(kStockCalculatorCommand), Command(kFuturesCalculatorCommand),
                           Command(kFuturesDialogCommand), Command(kPointerCommand), Command(kMemoCommand),
                           Command(kScreenCaptureCommand), Command(kProfitCalculatorCommand), Separator(),
                           Popup("显示风格", {Command(kDarkStyleCommand), Command(kLightStyleCommand),
                                              Command(kColourTemplatesCommand)}),
                           Command(kFontSettingsCommand), Command(kScreenSettingsCommand),
                           Command(kTechLabelSettingsCommand), Command(kRightTabSettingsCommand),
                           Command(kLabelSettingsCommand), Command(kTradeCommand),
                           // The external programs close the pop-up: their update takes the last item as the
                           // separator that leads into their list.
                           Separator(), Command(kToolsMenuCommand)}),
        Popup("服务(&V)", {Command(kServiceMenuPlaceholder)}),
        Popup("版面(&L)", {Command(kDesignLayoutCommand), Separator(), Command(kNewLayoutCommand),
                           Command(kSaveLayoutCommand), Command(kSaveLayoutAsCommand),
                           Command(kOpenLayoutCommand), Command(kCloseLayoutCommand), Separator(),
                           Popup("页面风格", {Command(kWindowStylePlaceholder)}),
                           Popup("页面文件", {Command(kPageFilePlaceholder)}), Separator(),
                           Command(kLayoutListPlaceholder)}),
        Popup("窗口(&W)",
              {Command(kMainToolBarCommand), Command(kDrawingBarCommand), Command(kNewsBarCommand),
               Command(kStatusBarCommand), Command(kPageTabsCommand), Command(kFavouritesBarCommand),
               Command(kRightInfoCommand), Command(kInfoTreeCommand), Command(kTradingBarCommand),
               Separator(), Command(kFullScreenCommand), Command(kMiniWindowCommand), Command(kEscapeCommand),
               Separator(), Command(kWindowListPlaceholder)}),
        Popup("帮助(&H)", {Command(kHelpTopicsCommand), Command(kContextHelpCommand),
                           Command(kTipOfTheDayCommand), Command(kHotKeyHelpCommand), Separator(),
                           Command(kUpdateNotesCommand), Command(kManualUpdateCommand),
                           Command(kAutoUpgradeCommand), Separator(), Command(kAboutCommand)}),
    };
}

// Registered with the program's statics: the frame loads the menu by its id.
const struct MainMenuRegistrar {
    MainMenuRegistrar() { platform::RegisterMenuTable(CMainFrame::kMainMenuResource, MainMenu()); }
} kMainMenuRegistrar;

} // namespace

// lmr: the terminal. main wires the folders that only the program as a whole sees together (the
// login splash and its connection worker, the account page, the crash report, the status bar and
// its index quotes, the right-hand panel's small trends, the tab bars' market menus and tab
// dialogs, the broker seat list, the notice window, the grids' and report hosts' view of the page
// frames, the column dictionary and the field names the formula library reads from it, the
// selection calculator, the tip of the day), registers the runners of the menu commands whose
// windows live above the page frames, then runs the application object.
#include "common/stock/market_words.h"
#include "lmr/account/dlg_download_attach_file.h"
#include "lmr/account/dlg_login.h"
#include "lmr/account/info_service_login.h"
#include "lmr/account/property_page_login.h"
#include "lmr/account/signed_in_again.h"
#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"
#include "lmr/account/wep_hqjy_message.h"
#include "lmr/account/wep_promp_list.h"
#include "lmr/account/wep_tab_manage_set.h"
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/selection_calculator.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chat/install_chat.h"
#include "lmr/chat/live_video_service.h"
#include "lmr/chat/video_player_host.h"
#include "lmr/frame/button_xp_menus.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/child_frame.h"
#include "lmr/frame/crash_report_handler.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/formula_calc_service.h"
#include "lmr/frame/info_menu_commands.h"
#include "lmr/frame/info_prompt_poll.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/left_menu_choice.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_workers.h"
#include "lmr/frame/main_title_strip.h"
#include "lmr/frame/main_tool_bars.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/page_connection.h"
#include "lmr/frame/session_device_check.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/start_downloads.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/usage_reports.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/dlg_broker_list.h"
#include "lmr/grid/grid_frame_services.h"
#include "lmr/grid/grid_his_buy_sell_order.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/table_base_wnd_detail.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/grid/uo_grid/uo_grid_table_open.h"
#include "lmr/headless_run.h"
#include "lmr/info/news/flash/install_news_flash.h"
#include "lmr/info/news/flash/view_quick_info_rt.h"
#include "lmr/info/pages/info_browser_opener.h"
#include "lmr/info/pages/info_file_nodes.h"
#include "lmr/info/pages/info_tree_browse_dialog.h"
#include "lmr/info/pages/operator_page_commands.h"
#include "lmr/info/pages/uo_float_wnd.h"
#include "lmr/info/web/dlg_update_hints.h"
#include "lmr/info/web/html_panel_commands.h"
#include "lmr/info/web/install_web_views.h"
#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/info/web/view_extern_exe_page.h"
#include "lmr/info/web/view_search_panes.h"
#include "lmr/runners/program_runners.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/close_callbacks.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_inclued_stock.h"
#include "lmr/tools/blocks/stock_pickers.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"
#include "lmr/tools/data/data_download.h"
#include "lmr/tools/data/data_download_templ.h"
#include "lmr/tools/data/data_output.h"
#include "lmr/tools/dialogs/dlg_his_buy_sell_set_date.h"
#include "lmr/tools/dialogs/new_tab_dlg.h"
#include "lmr/tools/dialogs/wnd_alarm_list.h"
#include "lmr/tools/dialogs/zov_day_tip.h"
#include "lmr/tools/prompt/dlg_auto_info_prompt.h"
#include "lmr/tools/prompt/info_push_record.h"
#include "lmr/tools/prompt/info_tree_tip_prompter.h"
#include "lmr/tools/prompt/open_prompt_thread.h"
#include "lmr/tools/settings/dlg_sel_datetime.h"
#include "lmr/tools/settings/system_set_pro_sheet.h"
#include "lmr/tools/settings/table_param_setting.h"
#include "lmr/ui/crash_dump_writer.h"
#include "lmr/ui/dialog_bar_title.h"
#include "lmr/ui/dlg_index_user_def.h"
#include "lmr/ui/dlg_news_set.h"
#include "lmr/ui/dlg_tool_bar_main_strips.h"
#include "lmr/ui/index_quote_answer.h"
#include "lmr/ui/install_indicator_templates.h"
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/market_tab_menu.h"
#include "lmr/ui/scoll_news_ctrl.h"
#include "lmr/ui/status_index_table.h"
#include "lmr/ui/super_title.h"
#include "lmr/ui/tab_right.h"
#include "lmr/ui/title_strip_kit.h"
#include "lmr/ui/top_title_row.h"
#include "lmr/ui/uo_status_wnd.h"
#include "lmr/ui/view_user_def_index.h"
#include "lmr/ui/vivid_tree.h"
#include "lmr/views/external_order_menu.h"
#include "lmr/views/menu_action.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/page_title_bar.h"
#include "lmr/views/report_tab_list_host.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/controls/data_tip.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include <memory>

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// From the program's load until the login, a crash leaves a text report beside the program. Builds
// with the sanitizers leave the fatal signals to them.
const CrashReportHandler g_crashReportHandler;
#endif

// The channel of the quotes.
constexpr int kQuotesChannel = 1;
// "Compile Data" that tells a page frame that block contents change.
constexpr WPARAM kBlocksChangingNotice = 45;

// The report tab bars' dialogs: the tab settings dialog on a window's tab list or on a report style
// (whose "新建" asks the new style's name), and the block wizard whose block becomes a tab.
bool EditTabList(CWnd* owner, CStringArray& lines) {
    CWepTabManageSet dialog(owner);
    dialog.m_mode = CWepTabManageSet::kListMode;
    dialog.m_tabList.Copy(lines);
    if (dialog.DoModal() != IDOK)
        return false;
    lines.Copy(dialog.m_tabList);
    return true;
}

void WireReportTabDialogs(ServiceSet& services) {
    ReportTabDialogs& dialogs = GetReportTabDialogs();
    services.Fill(dialogs.editTabList, &EditTabList);
    services.Fill(dialogs.editTabStyle, [](CWnd* owner, CString& style) {
        CWepTabManageSet dialog(owner);
        dialog.m_currentStyle = style;
        if (dialog.DoModal() != IDOK)
            return false;
        style = dialog.m_currentStyle;
        return true;
    });
    services.Fill(dialogs.runBlockWizard, [](CWnd* owner, CString& block) {
        WEPBlockWIZDlg wizard(owner);
        if (wizard.DoModal() != IDOK)
            return false;
        block = wizard.m_blockName;
        return true;
    });
}

// What the settings service asks of the main window, the page frames and the data tip.
void WireSettings(ServiceSet& services) {
    SettingsHooks& settings = GetSettingsHooks();
    services.Fill(settings.hasMainFrame, [] { return GetMainFrameObject() != nullptr; });
    services.Fill(settings.getMainWindow, []() -> HWND {
        CMainFrame* main = GetMainFrameObject();
        return main != nullptr ? main->m_hWnd : nullptr;
    });
    // The active page's instrument stands for what it has selected: the pages do not hand out a
    // report grid's selected rows.
    services.Fill(settings.getSelectedStocks, [](StockInfoArray& selected) {
        if (GetMainFrameObject() == nullptr)
            return false;
        CPageFrameBase* frame = GetActiveChildFrame();
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        StockUserInfo* stock = page != nullptr ? page->GetCurrentStock(0) : nullptr;
        if (stock == nullptr)
            return false;
        selected.Add(stock);
        return true;
    });
    // The page frame learns that block contents change.
    services.Fill(settings.notifyBlocksChanging, [] {
        if (GetMainFrameObject() != nullptr)
            if (CPageFrameBase* frame = GetActiveChildFrame())
                frame->SendMessage(messages::CompileDataMessage(), kBlocksChangingNotice, 0);
    });
    // The settings' tips are the control library's one data tip, over the main window.
    services.Fill(settings.setDataTipStyle, &SetDataTipStyle);
    services.Fill(settings.showDataTip,
                  [](int x, int y, const CString& title, const CString& text, int flags, int delay) {
                      ShowDialogTip(x, y, title, text, static_cast<DWORD>(flags), AfxGetMainWnd(), FALSE,
                                    static_cast<UINT>(delay));
                  });
    services.Fill(settings.hideDataTip, [] { ShowDialogTip(0, 0, CString(), CString(), 0, nullptr, TRUE); });
}

// What the chart panes ask of the trend pane and the information browser.
void WireChart(ServiceSet& services) {
    // The right-hand panel's trend tabs show the instrument's and its index's small trend.
    services.Fill(RightTrendPaneFactory, &CCutStockTrend::CreatePanelPane);
    // Information items of the intraday panes, the news bar, the trees and the lists open in the
    // floating information browser.
    services.Fill(InfoPopupOpener, &OpenInfoPopupInBrowser);
}

// What the pages and their tab bars ask of the page frames, the report tables and the dialogs above
// them.
void WireViews(ServiceSet& services) {
    // The pages' title strips, report hosts, chat window and linked-window block reader.
    WireReportTabDialogs(services);
    InstallPageTitleBars(services);
    InstallTableHosts(services);
    InstallChat(services);
    services.Fill(MarketMenuShower, &ShowMarketTabMenu);
    // Inserted content that opens a right-hand page is named on its tab by that page's caption.
    services.Fill(RightTabTitleSource, &GetRightTabTitle);
    // F1 and F2 on a page open the detail tables that take the page's record.
    services.Fill(DetailTableSwitch, &SwitchDetailTableByKey);
    // The tab bars' "新建" saves a new layout as the layout menu does.
    services.Fill(LayoutSaveAs, [](const CString& name) { CUOChildFrame::SaveLayoutAs(nullptr, name); });
    InstallIndicatorTemplateDialogs(services);
    // Page shortcuts reach the formula library's keyboard wizard.
    services.Fill(KeyboardWizardSender,
                  [](ExpressRequest* request) { return static_cast<int>(CallFormulaExpress(0, request)); });
    // The text main menu's entries ask for an instrument or a market family.
    services.Fill(GetMenuActionPickers().instrument, &PickInstrumentCode);
    services.Fill(GetMenuActionPickers().stockType, &PickStockType);
    services.Fill(NewsSettingsRunner, [] {
        CDlgNewsSet settings(nullptr);
        settings.DoModal();
        if (CViewQuickInfoRt* popups = GetQuickInfoRt())
            popups->ApplyDisplaySettings();
    });
    services.Fill(DataOutputChooser, &ChooseDataOutput);
    // The order programs of the application profile run as the information menus' entries do.
    services.Fill(ExternalOrderOpener,
                  [](CPageFrameBase* frame, LPCSTR command, LPCSTR section, LPCSTR name) {
                      ExpandUrlTemplate(dynamic_cast<CUOChildFrame*>(frame), command, section, name);
                  });
    services.Fill(CustomMarketChooser, &CTableBaseWnd::ChooseCustomMarket);
}

// What the page frames and the main window ask of the windows above them: the login and account
// pages, the bars, the prompts and the readers of the servers' answers.
void WireFrame(ServiceSet& services) {
    services.Fill(LoginRunner, [] {
        CDlgLogin splash;
        const INT_PTR result = splash.DoModal();
#if !defined(__SANITIZE_ADDRESS__)
        // From a successful login on, a crash leaves its report in the program folder. Builds with
        // the sanitizers leave the fatal signals to them.
        if (result == IDOK)
            InstallCrashDumpFilter();
#endif
        return result;
    });
    services.Fill(AccountPageRunner, [] {
        CPropertyPageLogin page(CPropertyPageLogin::kModeStartUp);
        return page.DoModal();
    });
    // The first page frame starts the connections.
    services.Fill(CUOChildFrame::SharedServicesStarter, &StartConnection);
    // The advert settings come again every ten minutes, as they came at the start.
    services.Fill(AdInfoDownloader, [] { DownloadAdInfo(); });
    // After the updater restarted the program, the notes of the new version come once.
    services.Fill(UpdateHintsShower, [] { CDlgUpdateHints::Show(); });
    services.Fill(ExitReportSender, &SendExitUsageReport);
    services.Fill(CUOControlApp::StartupTipRunner, [] { RunDayTip(true); });
    services.Fill(PageTitleBarMaker, &CDialogBarTitle::CreateOnFrame);
    services.Fill(OpenPromptSink, &ShowPromptOnThread);
    services.Fill(OpenPromptShownQuery, [](int mode) { return PromptWindowOfMode(mode) != nullptr; });
    // The server's information prompt shows in the program's one prompt window of its own.
    services.Fill(InfoPromptShower, [](const CString& description, const CString& url) {
        static AutoInfoPromptRegistry prompts;
        if (CDlgAutoInfoPrompt* prompt = CDlgAutoInfoPrompt::Open(prompts))
            prompt->ShowTextNotice(description, url, nullptr);
    });
    services.Fill(MainToolBarsMaker, [](CFrameWnd* main) {
        CDlgToolBarMainEx::CreateOnMainFrame(main, TitleStripKit());
        CDlgToolBarMainLeft::CreateOnMainFrame(main, TitleStripKit());
    });
    // A left-menu entry chosen by a command shows on the left tool bar's strip.
    services.Fill(LeftMenuSelectionShower, &CDlgToolBarMainLeft::UpdateMainWindowSelection);
    services.Fill(MainTitleStripMaker, &CMainFrmTopTitle::CreateOnMainFrame);
    services.Fill(CDlgToolBarStatus::ContentMaker, &CreateStatusBarWindow);
    services.Fill(CDlgToolBarStatus::StripMaker, TitleStripKit().make);
    services.Fill(TrayStateSink, [](float state) {
        if (g_statusWnd != nullptr)
            g_statusWnd->SetActivity(state);
    });
    // The pushed price list feeds the status bar's tickers and the user-defined contract window.
    services.Fill(CUOChildFrame::IndexQuoteSink,
                  [](const BYTE* answer, int length) { TakeIndexQuoteAnswer(answer, length); });
    // The quotes pushed as they trade move the user-defined contract window's cells.
    services.Fill(CUOChildFrame::QuotePushSink, &OnUserDefQuotePush);
    // The live video of the information pages pauses when a detail table comes to the front.
    services.Fill(CUOChildFrame::LiveVideoPause, [] {
        if (CVideoPlayerHost* player = ActiveSmallPlayer())
            player->Player().Pause();
    });
    // The pushed real-time commentary shows in the commentary window, which lives above the frame.
    services.Fill(CUOChildFrame::CommentarySink, [](CUOChildFrame* frame, const BYTE* answer, int length) {
        ShowCommentary(frame, answer, static_cast<size_t>(length));
    });
    // The server's short-term alarm notices fill the alert lists among the right-hand panels.
    services.Fill(CUOChildFrame::ShortAlarmSink, &AddShortAlarmAnswer);
    // The information service's login names the user to the account services and the publishing
    // dialogs, which live above the frame.
    services.Fill(CUOChildFrame::InfoServiceLoginSink, [](const BYTE* answer, int length) {
        ApplyInfoServiceLogin(answer, static_cast<size_t>(length));
    });
    // The server's pushed information items show in the automatic information prompt.
    services.Fill(CUOChildFrame::InfoPushSink,
                  [](const CommNotifyRecord* record) { ShowPushedInformation(record); });
    InstallStatusBarStockSource(services);
    services.Fill(CUOChildFrame::BrokerSeatOpener, &OpenBrokerSeatDialog);
    services.Fill(CUOChildFrame::GridLargeFontTest, [](CWnd* grid) {
        const auto* reportGrid = dynamic_cast<CUOGridCtrl*>(grid);
        return reportGrid != nullptr && reportGrid->IsLargeFont() ? TRUE : FALSE;
    });
    // The featured lists the page frames ask for show on the same page.
    services.Fill(
        CUOChildFrame::InfoIndexSink, [](const InfoIndexAnswer& answer, const InfoIndexArray& entries) {
            ShowTitleListOnTreePage({answer.pattern, answer.section, answer.key, answer.iniFile, &entries});
        });
    services.Fill(CNewsTreeCtrl::EmptyFavouritesSink, &RemoveInfoFileNode);
    // Pushed information items that the left tree bar hears pop up at the main window's corner.
    services.Fill(CDlgToolBarInfoTree::InfoPushSink,
                  [](const CommNotifyRecord* record) { ShowPushedInformation(record); });
    // Pushed price alerts of a 1032 notice show their last text in the alarm texts' pop-up.
    services.Fill(CMainFrame::AlarmTextsSink, &ShowPushedAlertTexts);
    // The main window's device check asks by what the web login left; its caption shows the name.
    services.Fill(SessionIdentityReader, [] {
        const WebLoginState& login = GetWebLoginState();
        return SessionIdentity{login.accountName, login.deviceSerial, AuthSigningKey(),
                               login.useServerTime != 0, login.nickname};
    });
}

// What the report tables, their hosts and the tree quote displays ask of the page frames, the main
// window, the dialogs and the program's quote trees.
void WireGrid(ServiceSet& services) {
    InstallTableOpening(services);
    InstallGridFrameHooks(services);
    TableHostHooks& hosts = GetTableHostHooks();
    services.Fill(hosts.editMarketTabs, &EditTabList);
    // Report hosts edit the tabs of the page the user is on.
    services.Fill(hosts.activePageRecord, []() -> StockLinkParam* {
        auto* frame = dynamic_cast<CPageFrameBase*>(GetActiveChildFrame());
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        return page != nullptr ? page->GetPageRecord() : nullptr;
    });
    services.Fill(hosts.selectStockType, &PickStockType);
    // The tree quote displays draw their groups in the program's own quote trees.
    services.Fill(TreeQuoteControlFactory, MakeVividTree);
    services.Fill(GetTreeDisplayHooks().raiseMainWindow, [] {
        if (CWnd* main = AfxGetMainWnd())
            main->ShowWindow(main->IsIconic() ? SW_RESTORE : SW_SHOWNA);
    });
    services.Fill(HisBuySellDatePicker, &PickHisBuySellDay);
}

// What the analysis reports ask of the page the user is on, the calculation window, the connections
// and the dialogs above them.
void WireAnalysis(ServiceSet& services) {
    AnalysisPageHooks& page = GetAnalysisPageHooks();
    // The analyses write their ranges and dates into the title strip of the page the user is on.
    services.Fill(page.setTitleText, [](int item, const CString& text) {
        auto* frame = dynamic_cast<CPageFrameBase*>(GetActiveChildFrame());
        CViewCutPage* current = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        if (PageTitleBar* bar = current != nullptr ? current->GetTitleBar() : nullptr)
            bar->SetItemText(static_cast<UINT>(item), text);
    });
    services.Fill(page.editJobDates, &EditAnalysisJobDates);
    services.Fill(page.chooseRanges, [](CWnd* grid) {
        CDlgIncluedStock chooser(grid);
        return chooser.DoModal() == IDOK;
    });
    // The analysis grids wait in the page frame's calculation window.
    services.Fill(page.openProgress, &OpenBlockRefreshProgress);
    services.Fill(page.showProgress, [](const CString& text, float fraction) {
        CalculationProgressSlot().Show(text, fraction);
    });
    services.Fill(page.closeProgress, &CloseCalculationProgress);
    services.Fill(page.quoteConnected, [] {
        CCommConnection* quotes = GetCommDataManager().FindConnectedChannel(kQuotesChannel);
        return quotes != nullptr && quotes->IsConnected() != FALSE;
    });
    services.Fill(CGridIntensityReport::DayCountEditor, &CTableParamSetting::Edit);
}

// What the login, the account pages and the prompt list ask of the connection worker, the dialogs
// and the information pages above them.
void WireAccount(ServiceSet& services) {
    InstallLoginConnectionWorker(services);
    // The report styles' "新建" asks the new style's name.
    services.Fill(TabStyleNameAsker, [](CWnd* owner, CString& name) {
        CNewTabDlg dialog(owner);
        if (dialog.DoModal() != IDOK)
            return false;
        name = dialog.m_text;
        return true;
    });
    // The prompt list opens its columns and the attachments their title lists on the information
    // tree page.
    services.Fill(PromptColumnOpener, &OpenInfoColumnOnTreePage);
    services.Fill(TitleListShower, &ShowTitleListOnTreePage);
    // After signing in again the academy and community pages load once more with the new session.
    services.Fill(SignedInAgainHandler, &ReloadOperatorPages);
}

// What the information pages ask of the status bar, the settings sheet and the information browser,
// and the web views and the news flash they give the folders below them.
void WireInfo(ServiceSet& services) {
    InstallWebViews(services);
    InstallNewsFlash(services);
    InstallNewsFlashStyle(services);
    StatusBarLinks& links = GetStatusBarLinks();
    services.Fill(links.indexSettings, [] {
        if (g_statusWnd != nullptr)
            g_statusWnd->OpenIndexSettings();
    });
    services.Fill(links.connectionMenu, [](POINT cursor) {
        if (g_statusWnd != nullptr)
            CUOStatusWnd::ShowConnectionMenu(cursor, g_statusWnd);
    });
    services.Fill(CommentarySettingsOpener, [](CWnd* parent, int page) { ShowSystemSettings(parent, page); });
    // The information tree page holds the information browser.
    services.Fill(CInfoTreeDisp::BrowserMaker, &MakeInfoTreeBrowseDialog);
}

// What the status bar's index list asks of the pickers, the "Top" row of picture buttons the skinned
// menu bar shows, and the news bar that lives with the page frames.
void WireUi(ServiceSet& services) {
    // Every instrument and market a window asks the user for comes from the one pair of pickers.
    services.Fill(IndexStockPicker, &PickInstrumentCode);
    InstallTopTitleRow(services);
    InstallFrameNewsBar(services);
}

void WireFolders(ServiceSet& services) {
    WireSettings(services);
    WireChart(services);
    WireViews(services);
    WireFrame(services);
    WireGrid(services);
    WireAnalysis(services);
    WireAccount(services);
    WireInfo(services);
    WireUi(services);
    RegisterAlarmListPanels();
    // The flat indicator buttons open their menus for the page frame.
    InstallButtonXPMenus();
    InstallColumnDictionary();
    AddCloseCallback(ColumnDictionaryCloser());
    // The search page shows its results in two web panes.
    SetSearchPagePaneClasses(RUNTIME_CLASS(CViewSearchIndex), RUNTIME_CLASS(CViewSearchContent));
    CMainFrame::SetFieldDictionary(GetColGroupDirectory());
}

} // namespace

// How long the program's end waits for the download windows' threads.
constexpr DWORD kDownloadThreadsEndMs = 5000;

int main(int argc, char** argv) {
    // The services outlive the application object, which may still use them as it goes.
    ServiceSet services;
    CMarvaneApp app;
    WireFolders(services);
    CommandRunnerSet runners;
    RegisterProgramRunners(runners);
    RegisterOperatorPageRunners(runners);
    // The page frames' selection runs, over the local store's bars and the shared formula table; it
    // ends (waiting for a running selection) before the application object goes.
    LocalStoreBars bars;
    SharedFormulaTable formulas;
    SelectionCalculator calculator(bars, formulas, &CollectRangeStocks);
    ServiceHandle calculation = FormulaCalculator.Fill(calculator);
    ScheduleHeadlessExit();
    StartTourWhenAsked();
    StartWalkWhenAsked();
    // The page tabs over the main window's page frames, attached when the main window is made.
    CTabManagerWnd pageTabs;
    ServiceHandle tabs = PageTabs.Fill(pageTabs);
    // The live room's lists, which the main window's worker fetches each minute, and its notice.
    ProgramLiveVideoService liveVideo;
    ServiceHandle live = LiveVideo.Fill(liveVideo);
    // The information tree's rich tips over its services' items.
    CInfoTreeTipPrompter infoTreeTips;
    ServiceHandle tips = CDlgToolBarInfoTree::InfoTreeTips.Fill(infoTreeTips);
    // The login connection manager, made once the main window stands.
    std::unique_ptr<WEPHqjymessage> loginManager;
    ServiceHandle loginManagerStart =
        LoginManagerStarter.Fill([&loginManager] { loginManager = std::make_unique<WEPHqjymessage>(); });
    const int result = AfxWinMain(argc, argv);
    // Download windows still open close now: their threads use the services and connections below.
    EndDataDownloadThreads(kDownloadThreadsEndMs);
    loginManager.reset();
    loginManagerStart.Reset();
    tips.Reset();
    live.Reset();
    // Programs that pages embedded and that still run end with this one.
    EndAllExternalPrograms();
    tabs.Reset();
    EndNewsFlash();
    calculation.Reset();
    // The calculation's reader and data source go while the formula tables they use still exist.
    CFormulaCalc::FreeCalcData();
    return result;
}

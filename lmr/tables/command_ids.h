/*
 * Keeps the command numbers in two macro lists and expands them with small helper macros. The
 * first list becomes one constant per command here and, in command_ids.cpp, the table that the
 * lookup functions read, so a new row reaches both. The second list becomes CommandRange
 * constants, which code can test an id against with Contains. The two lists are linked one way
 * only: ranges may use command names as their ends, but an id that merely lies inside a range gets
 * no table entry. FindCommand(30232), the first font-size step, therefore returns null.
 */
#pragma once
// The program's menu commands, each named once: its id, its name in code and the caption its menu
// item shows (empty for commands that only tool buttons, keys or other windows give). The list is
// the one place a command id is written; code uses the names, and the menus take the captions from
// here so that a menu and the code cannot disagree about a command.
#include "platform/base/win_types.h"

#include <span>

// X(name, id, caption), grouped by what the commands do.
#define LMR_COMMANDS(X)                                                                                      \
    /* The program, its connections and its data. */                                                         \
    X(kAppExitCommand, 0xE141, "退出(&X)")                                                                   \
    X(kAboutCommand, 0xE140, "关于")                                                                         \
    X(kNewPageCommand, 0xE100, "")                                                                           \
    X(kOpenPageCommand, 0xE101, "")                                                                          \
    X(kConnectCommand, 30004, "连接行情服务器(&C)...")                                                       \
    X(kDisconnectCommand, 30005, "断开连接(&D)")                                                             \
    X(kReconnectCommand, 30046, "")                                                                          \
    X(kGradeApplicationCommand, 34485, "")                                                                   \
    X(kInfoConnectCommand, 30034, "连接到资讯...")                                                           \
    X(kInfoDisconnectCommand, 30035, "断开资讯连接")                                                         \
    X(kCommSettingsCommand, 30022, "通讯设置...")                                                            \
    X(kUserLoginCommand, 30077, "用户登录")                                                                  \
    X(kLoginAgainCommand, 29905, "")                                                                         \
    X(kChangePasswordCommand, 30057, "修改密码...")                                                          \
    X(kRefreshDataCommand, 30117, "刷新数据")                                                                \
    X(kReinitDataCommand, 29894, "重新初始化数据(&R)")                                                       \
    X(kDataDownloadCommand, 30025, "数据下载(&L)")                                                           \
    X(kDownloadJobCommand, 30055, "")                                                                        \
    X(kDataMaintenanceCommand, 30026, "数据维护(&M)")                                                        \
    X(kFinanceDataCommand, 30019, "财务/除权数据(&F)")                                                       \
    X(kVersionListCommand, 26106, "")                                                                        \
    X(kExportFileCommand, 30040, "导出文件(&E)...")                                                          \
    X(kPrintPreviewCommand, 0xE109, "打印预览(&V)")                                                          \
    X(kManualUpdateCommand, 29816, "升级详情…")                                                              \
    X(kAutoUpgradeCommand, 30021, "自动升级(&U)")                                                            \
    X(kQuietUpgradeCommand, 30016, "")                                                                       \
    X(kRequestTimingCommand, 29933, "")                                                                      \
    X(kShowDialogsCommand, 29930, "")                                                                        \
    X(kAccountInfoCommand, 30067, "预约功能申请")                                                            \
    /* Pages and what they show. */                                                                          \
    X(kTechAnalysisCommand, 30012, "技术分析")                                                               \
    X(kTrendPageCommand, 30013, "分时走势")                                                                  \
    X(kTicksCommand, 30038, "TICK分笔图")                                                                    \
    X(kCompanyInfoCommand, 30014, "个股资料")                                                                \
    X(kStarFieldCommand, 30024, "星空图")                                                                    \
    X(kWizardChoiceCommand, 30015, "")                                                                       \
    X(kReportTypeCommand, 29806, "类型切换")                                                                 \
    X(kEscapeCommand, 30009, "返回")                                                                         \
    X(kBackCommand, 30017, "")                                                                               \
    X(kPreviousInstrumentCommand, 30118, "")                                                                 \
    X(kNextInstrumentCommand, 30119, "")                                                                     \
    X(kMenuPageCommand, 30241, "")                                                                           \
    X(kOpenUserPageCommand, 29859, "打开页面")                                                               \
    X(kSaveUserPageCommand, 29860, "页面另存为")                                                             \
    X(kEnclosingPagesCommand, 30001, "")                                                                     \
    X(kTableModeTwoCommand, 30002, "")                                                                       \
    X(kTableModeOneCommand, 30003, "")                                                                       \
    X(kRefreshViewsCommand, 30102, "")                                                                       \
    /* Periods of the K-line chart. */                                                                       \
    X(kOneMinuteCommand, 29844, "1分钟图")                                                                   \
    X(kFiveMinutesCommand, 29845, "5分钟图")                                                                 \
    X(kFifteenMinutesCommand, 29846, "15分钟图")                                                             \
    X(kThirtyMinutesCommand, 29847, "30分钟图")                                                              \
    X(kSixtyMinutesCommand, 29848, "60分钟图")                                                               \
    X(kDailyCommand, 29849, "日线图")                                                                        \
    X(kWeeklyCommand, 29850, "周线图")                                                                       \
    X(kMonthlyCommand, 29851, "月线图")                                                                      \
    X(kMultiDayPeriodCommand, 29852, "多日线图")                                                             \
    X(kTenthPeriodCommand, 29853, "")                                                                        \
    X(kPeriodToolCommand, 29906, "")                                                                         \
    X(kTwoHoursCommand, 29907, "2小时图")                                                                    \
    X(kFourHoursCommand, 29908, "4小时图")                                                                   \
    X(kQuarterlyCommand, 29909, "季线图")                                                                    \
    X(kYearlyCommand, 29910, "年线图")                                                                       \
    X(kThreeMinutesCommand, 29911, "3分钟图")                                                                \
    X(kTenMinutesCommand, 29912, "10分钟图")                                                                 \
    /* Multi-day trends and multi-chart pages. */                                                            \
    X(kDayTrendCommand, 29858, "当日分时")                                                                   \
    X(kTwoDaysCommand, 29937, "最近2日")                                                                     \
    X(kThreeDaysCommand, 29938, "最近3日")                                                                   \
    X(kFourDaysCommand, 29939, "最近4日")                                                                    \
    X(kFiveDaysCommand, 29940, "最近5日")                                                                    \
    X(kSixDaysCommand, 29941, "最近6日")                                                                     \
    X(kSevenDaysCommand, 29942, "最近7日")                                                                   \
    X(kEightDaysCommand, 29943, "最近8日")                                                                   \
    X(kNineDaysCommand, 29944, "最近9日")                                                                    \
    X(kTenDaysCommand, 29945, "最近10日")                                                                    \
    X(kElevenDaysCommand, 29946, "")                                                                         \
    X(kTwelveDaysCommand, 29947, "")                                                                         \
    X(kNewSplitPageCommand, 28762, "新建拆分页面")                                                           \
    X(kMultiStockCommand, 29856, "多股票组合")                                                               \
    X(kMultiPeriodCommand, 29857, "多周期组合")                                                              \
    X(kSelfSelectedChartsCommand, 30062, "")                                                                 \
    X(kTwoChartsCommand, 29899, "两股对比")                                                                  \
    X(kFourStocksLayoutCommand, 29948, "4图")                                                                \
    X(kNineStocksLayoutCommand, 29949, "9图")                                                                \
    X(kSixteenStocksLayoutCommand, 29950, "16图")                                                            \
    X(kMoreStocksLayoutCommand, 29952, "更多...")                                                            \
    X(kFourPeriodsLayoutCommand, 29953, "4图")                                                               \
    X(kSixPeriodsLayoutCommand, 29954, "6图")                                                                \
    X(kEightPeriodsLayoutCommand, 29955, "8图")                                                              \
    X(kMorePeriodsLayoutCommand, 29956, "更多...")                                                           \
    /* What the chart shows and how it moves. */                                                             \
    X(kCrossCursorCommand, 29801, "十字光标")                                                                \
    X(kAutoPageTurnCommand, 29803, "自动换页")                                                               \
    X(kTenPercentScaleCommand, 29881, "10%分时图坐标")                                                       \
    X(kPanCommand, 29981, "平移画面")                                                                        \
    X(kZoomInCommand, 29975, "图形放大")                                                                     \
    X(kZoomOutCommand, 29976, "图形缩小")                                                                    \
    X(kMoveLeftCommand, 29977, "图形左移")                                                                   \
    X(kMoveRightCommand, 29978, "图形右移")                                                                  \
    X(kPreviousScreenCommand, 29979, "前一屏")                                                               \
    X(kNextScreenCommand, 29980, "后一屏")                                                                   \
    X(kHistoryReplayCommand, 30050, "历史同步回忆")                                                          \
    X(kForwardAdjustCommand, 29925, "前复权")                                                                \
    X(kBackwardAdjustCommand, 29926, "后复权")                                                               \
    X(kAdvancedAdjustCommand, 29927, "高级复权")                                                             \
    X(kNoAdjustCommand, 29928, "不复权")                                                                     \
    X(kBackwardAdjustToolCommand, 29929, "")                                                                 \
    X(kInsertCellLeftCommand, 29982, "左插入")                                                               \
    X(kInsertCellAboveCommand, 29983, "上插入")                                                              \
    X(kInsertCellRightCommand, 29984, "右插入")                                                              \
    X(kInsertCellBelowCommand, 29985, "下插入")                                                              \
    X(kDeleteCellCommand, 29986, "删除单元")                                                                 \
    X(kZoomCellCommand, 29987, "放大/缩小单元")                                                              \
    X(kArbitrageCommand, 30058, "套利分析")                                                                  \
    X(kDoubleKLineCommand, 30078, "双K线对比")                                                               \
    X(kIntervalStatisticsCommand, 30065, "区间统计")                                                         \
    X(kGoToTimeCommand, 30080, "转到指定时间...")                                                            \
    X(kReplayCommand, 30070, "")                                                                             \
    X(kRemoveOverlayCommand, 29882, "删除叠加")                                                              \
    X(kRemoveStockOverlayCommand, 29863, "删除股票叠加")                                                     \
    X(kRemoveAllIndicatorsCommand, 30073, "删除所有指标")                                                    \
    X(kRemoveAllLinesCommand, 30074, "删除所有画线")                                                         \
    X(kGannSquareCommand, 30124, "江恩正方")                                                                 \
    X(kGannHexagonCommand, 30125, "江恩六角")                                                                \
    X(kGannSettingsCommand, 30130, "")                                                                       \
    X(kDrawingAlarmCommand, 30079, "画线预警")                                                               \
    X(kEraserCommand, 30105, "")                                                                             \
    X(kAlarmLineToolCommand, 30157, "预警线")                                                                \
    X(kEraserToolCommand, 30229, "")                                                                         \
    /* Instruments and blocks. */                                                                            \
    X(kChooseInstrumentCommand, 29878, "选择股票")                                                           \
    X(kOverlayInstrumentCommand, 29879, "叠加股票")                                                          \
    X(kBlocksOfInstrumentCommand, 29890, "设置常用板块...")                                                  \
    X(kBlockMembershipCommand, 30045, "所属板块")                                                            \
    X(kToggleSelfSelectedCommand, 29997, "")                                                                 \
    X(kAddToBlockCommand, 29998, "加入到板块...")                                                            \
    X(kBatchAddToBlockCommand, 30039, "批量加入到板块...")                                                   \
    X(kSelfSelectedStocksCommand, 30023, "设置自选股(&B)")                                                   \
    X(kCreateBlockCommand, 30089, "创建板块")                                                                \
    X(kSaveAsBlockCommand, 30090, "另存为自建板块")                                                          \
    X(kManageBlocksCommand, 30091, "管理板块")                                                               \
    X(kBlockWizardCommand, 30072, "合约管理")                                                                \
    X(kRemoveFromSelfSelectCommand, 30044, "从自选中删除")                                                   \
    X(kMoveToFrontCommand, 30103, "移到最前")                                                                \
    X(kMoveToEndCommand, 30104, "移到最后")                                                                  \
    X(kDeleteReportTabCommand, 30085, "删除")                                                                \
    X(kAddReportTabCommand, 30086, "增加")                                                                   \
    X(kReportTabLeftCommand, 30087, "左移")                                                                  \
    X(kReportTabRightCommand, 30088, "右移")                                                                 \
    X(kStopPagingCommand, 30027, "")                                                                         \
    X(kPagingModeZeroCommand, 30028, "")                                                                     \
    X(kPagingModeOneCommand, 30029, "")                                                                      \
    X(kPagingModeTwoCommand, 30031, "")                                                                      \
    X(kPagingModeThreeCommand, 30032, "")                                                                    \
    X(kExportListCommand, 30064, "导出")                                                                     \
    X(kImportBlockCommand, 30066, "从文件导入自选")                                                          \
    X(kTableOperationCommand, 29999, "")                                                                     \
    X(kSelfBlocksCommand, 29887, "自选板块...")                                                              \
    X(kCategoryStocksCommand, 29888, "分类股")                                                               \
    X(kSystemBlocksCommand, 29889, "系统板块...")                                                            \
    X(kTrendChartKeyCommand, 29891, "分时走势图")                                                            \
    X(kBuySellForceCommand, 29892, "买卖力道")                                                               \
    X(kVolumeRatioCommand, 29893, "量比指标")                                                                \
    X(kBrokerChineseNameCommand, 29988, "中文经纪名")                                                        \
    X(kBrokerEnglishNameCommand, 29989, "English Broker Name")                                               \
    X(kBrokerCodeCommand, 29990, "经纪代码")                                                                 \
    X(kBrokerTrackCommand, 29991, "港股经纪追踪")                                                            \
    X(kUserIndexCommand, 29992, "")                                                                          \
    X(kGridFieldsCommand, 30033, "设置显示字段...")                                                          \
    X(kBlockCombinationCommand, 29810, "板块组合计算(&U)...")                                                \
    /* Fixed commands among the page switches. */                                                            \
    X(kServerConditionsCommand, 27289, "系统选股")                                                           \
    X(kSystemStockPoolCommand, 27290, "")                                                                    \
    X(kScreenCaptureCommand, 27291, "截图")                                                                  \
    X(kLabelSettingsCommand, 27292, "分时/日线顶部页签设置...")                                              \
    X(kTechLabelSettingsCommand, 27293, "底部指标列表设置...")                                               \
    X(kRightTabSettingsCommand, 27294, "个股底部标签设置...")                                                \
    X(kIndicatorDistributionCommand, 27295, "用户指标分配...")                                               \
    X(kCommOptionsCommand, 27296, "")                                                                        \
    X(kTradingBarCommand, 27297, "模拟交易")                                                                 \
    X(kGlossmarkCommand, 27301, "")                                                                          \
    X(kReportSettingsCommand, 27320, "设置排名项目...")                                                      \
    /* The title bar's market buttons, from the "自定义" entry of their "more" menu; the number is the */ \
    /* customisation dialog's own, as no menu item carries it. */                                            \
    X(kTitleMarketsSettingsCommand, 10343, "")                                                               \
    X(kContractSelectionCommand, 27431, "选择合约")                                                          \
    X(kLargeFontCommand, 27432, "大字报价")                                                                  \
    X(kStageStatisticsCommand, 28716, "阶段统计")                                                            \
    X(kFinanceChartCommand, 30648, "财务图示")                                                               \
    /* The K-line chart's menus: its figures, axes, sub-charts and indicators. */                            \
    X(kShiftFiguresForwardCommand, 28705, "")                                                                \
    X(kShiftFiguresBackCommand, 28706, "")                                                                   \
    X(kMenuIndicatorQueryCommand, 28707, "")                                                                 \
    X(kRightValueAxisToggleCommand, 28715, "显示/隐藏右边纵坐标")                                            \
    X(kDeleteFigureCommand, 28722, "删除")                                                                   \
    X(kCandleChartCommand, 28724, "Ｋ线图")                                                                  \
    X(kCloseLineChartCommand, 28725, "收盘价线")                                                             \
    X(kBarChartCommand, 28726, "美国线")                                                                     \
    X(kTowerChartCommand, 28727, "宝塔线")                                                                   \
    X(kEquivolumeChartCommand, 28728, "压缩线")                                                              \
    X(kEditBarDataCommand, 28729, "修改数据")                                                                \
    X(kLastPriceMarkCommand, 28730, "删除")                                                                  \
    X(kPointAndFigureChartCommand, 28731, "")                                                                \
    X(kPlainScaleCommand, 28732, "普通坐标")                                                                 \
    X(kPercentScaleCommand, 28733, "百分比坐标")                                                             \
    X(kReciprocalPricesCommand, 28734, "")                                                                   \
    X(kQuickFormulaCommand, 28735, "快速新建公式")                                                           \
    X(kValueAxisLeftCommand, 28737, "")                                                                      \
    X(kValueAxisRightCommand, 28738, "")                                                                     \
    X(kAddSubChartCommand, 28740, "增加副图")                                                                \
    X(kFlipOverlayCommand, 28741, "叠加线翻转")                                                              \
    X(kQuarterScreenLeftCommand, 28742, "左移")                                                              \
    X(kQuarterScreenRightCommand, 28743, "右移")                                                             \
    X(kLogScaleCommand, 28744, "对数坐标")                                                                   \
    X(kScaleType8Command, 28745, "")                                                                         \
    X(kScaleType5Command, 28746, "")                                                                         \
    X(kScaleType7Command, 28747, "")                                                                         \
    X(kMergeBarsCommand, 28749, "")                                                                          \
    X(kDeleteSignsCommand, 28750, "删除指示")                                                                \
    X(kCommonIndicatorsCommand, 28826, "设置常用指标...")                                                    \
    X(kFirstCommonIndicatorCommand, 28827, "")                                                               \
    X(kLastCommonIndicatorCommand, 28856, "")                                                                \
    X(kTrafficLightsCommand, 29253, "红绿灯")                                                                \
    X(kRedWhiteCirclesCommand, 29254, "红白圈")                                                              \
    X(kVareskChannelCommand, 29255, "Varesk通道")                                                            \
    X(kXuesiChannelCommand, 29256, "薛斯通道")                                                               \
    X(kVareskRainbowCommand, 29257, "Varesk彩虹")                                                            \
    X(kChartZoomInCommand, 30042, "放大")                                                                    \
    X(kChartZoomOutCommand, 30043, "缩小")                                                                   \
    X(kInfoMinesCommand, 29875, "信息地雷")                                                                  \
    X(kMinuteChartCommand, 40003, "走势图")                                                                  \
    /* The market reports the "报价" menu and the page kinds open. */                                      \
    X(kShanghaiIndexReportCommand, 26202, "")                                                                \
    X(kShanghaiAReportCommand, 26203, "上证A股")                                                             \
    X(kShanghaiBReportCommand, 26204, "")                                                                    \
    X(kShanghaiMarket1104ReportCommand, 26205, "")                                                           \
    X(kShanghaiMarket1105ReportCommand, 26206, "")                                                           \
    X(kShanghaiBondReportCommand, 26207, "")                                                                 \
    X(kShenzhenIndexReportCommand, 26211, "")                                                                \
    X(kShenzhenAReportCommand, 26212, "深证A股")                                                             \
    X(kShenzhenBReportCommand, 26213, "")                                                                    \
    X(kShenzhenMarket1204ReportCommand, 26214, "")                                                           \
    X(kShenzhenMarket1205ReportCommand, 26215, "")                                                           \
    X(kShenzhenBondReportCommand, 26216, "")                                                                 \
    /* Page and chart commands that the frame also updates or sends. */                                      \
    X(kTickDetailCommand, 28402, "成交明细")                                                                 \
    X(kTrendBottomChartCommand, 28403, "分时走势")                                                           \
    X(kVolumeRatioBottomChartCommand, 28404, "量比指标")                                                     \
    X(kBuySellForceBottomChartCommand, 28405, "买卖力道")                                                    \
    X(kOpenInterestBottomChartCommand, 28406, "总持指标")                                                    \
    X(kPriceTableCommand, 28407, "分价表")                                                                   \
    X(kLargeOrdersCommand, 28408, "大单...")                                                                 \
    X(kBlockManagerCommand, 26236, "")                                                                       \
    X(kSortedBlockManagerCommand, 26264, "查看系统板块...")                                                  \
    X(kBrowserTabCommand, 28490, "浏览器")                                                                   \
    X(kOnlineF10Command, 28696, "网上F10")                                                                   \
    X(kInfoComposeCommand, 28694, "资讯录入")                                                                \
    X(kInfoMaintenanceCommand, 28695, "资讯维护")                                                            \
    X(kPageRefreshCommand, 28704, "")                                                                        \
    X(kFlipAxisCommand, 28736, "坐标翻转\tCtrl+R")                                                           \
    X(kIntervalLinesCommand, 28748, "显示/隐藏间隔线\tCtrl+Y")                                               \
    X(kGridLinesCommand, 28751, "显示/隐藏网格线\tCtrl+G")                                                   \
    X(kInfoTreeCommand, 28508, "资讯树")                                                                     \
    X(kInfoSettingsCommand, 28502, "资讯配置...")                                                            \
    X(kInfoSearchCommand, 28509, "资讯检索")                                                                 \
    X(kChatProgramCommand, 28503, "聊天")                                                                    \
    X(kInfoFavouritesCommand, 28510, "资讯收藏夹")                                                           \
    X(kCommentaryCommand, 28512, "实时解盘")                                                                 \
    X(kDialogHelpCommand, 28637, "")                                                                         \
    X(kTradeCommand, 28912, "交易(&D)")                                                                      \
    X(kChartToolSpareOneCommand, 29247, "")                                                                  \
    X(kChartToolSpareTwoCommand, 29248, "")                                                                  \
    X(kChartMenuOneCommand, 29249, "")                                                                       \
    X(kChartMenuTwoCommand, 29250, "")                                                                       \
    X(kInfoTreeBarCommand, 29251, "")                                                                        \
    X(kPeriodMenuCommand, 29252, "")                                                                         \
    X(kKLineToolCommand, 29924, "")                                                                          \
    X(kF10InfoCommand, 30061, "")                                                                            \
    X(kExpertGannSquareCommand, 29877, "江恩正方")                                                           \
    /* The report tables' own commands. */                                                                   \
    X(kAlignLeftCommand, 27539, "")                                                                          \
    X(kAlignRightCommand, 27540, "")                                                                         \
    X(kAlignCentreCommand, 27541, "")                                                                        \
    X(kTableSettingsCommand, 27542, "设置显示字段")                                                          \
    X(kColumnCaptionsCommand, 27543, "设置本列属性...")                                                      \
    X(kFirstColumnSetCommand, 27548, "")                                                                     \
    X(kPrintTableCommand, 27570, "")                                                                         \
    /* The market lists of the quote menu; the market menus fill them when they open. */                     \
    X(kStockMarketsMenuCommand, 30036, "")                                                                   \
    X(kHongKongMarketsMenuCommand, 30037, "")                                                                \
    X(kFuturesMarketsMenuCommand, 30047, "")                                                                 \
    X(kForeignMarketsMenuCommand, 30048, "无")                                                               \
    X(kHongKongRankingMenuCommand, 30049, "无")                                                              \
    /* Placeholders of the main menu's market lists: rankings below the first kind's of Shanghai, */         \
    /* which no kind reaches (Hong Kong's ranking page is also a Shenzhen kind's), and the last futures */   \
    /* report, which no futures kind reaches. */                                                             \
    X(kStockRankingListPlaceholder, 27208, "无")                                                             \
    X(kHongKongRankingListPlaceholder, 27217, "无")                                                          \
    X(kFuturesListPlaceholder, 26736, "无")                                                                  \
    /* The formula library, alarms and analysis reports. */                                                  \
    X(kFormulaManagerCommand, 30006, "公式管理")                                                             \
    X(kFormulaSearchCommand, 29886, "公式查找(&F)...")                                                       \
    X(kChooseIndicatorCommand, 29862, "选择指标...")                                                         \
    X(kIndicatorPopupCommand, 29880, "选择指标")                                                             \
    X(kFinanceIndicatorCommand, 29898, "财务指标切换")                                                       \
    X(kOverlayMainIndicatorCommand, 30084, "叠加主图指标")                                                   \
    X(kTradingSystemSignsCommand, 29900, "交易系统指示")                                                     \
    X(kColouredCandlesCommand, 29901, "五彩K线指示")                                                         \
    X(kSystemSignsCommand, 29874, "系统指示...")                                                             \
    X(kFormulaToolCommand, 29808, "板块分析")                                                                \
    X(kStockPickingCommand, 29864, "选股系统")                                                               \
    X(kCustomPickingCommand, 29865, "定制选股")                                                              \
    X(kIndicatorPickingCommand, 29866, "指标选股")                                                           \
    X(kPickingToolCommand, 29867, "智能选股")                                                                \
    X(kPickingResultsCommand, 29868, "")                                                                     \
    X(kPickingWindowCommand, 29904, "")                                                                      \
    X(kTestPlatformCommand, 29876, "系统测试平台(&P)")                                                       \
    X(kBestTradingSystemCommand, 29873, "交易系统优选")                                                      \
    X(kAlarmSystemCommand, 29869, "预警系统")                                                                \
    X(kMemoCommand, 29804, "备忘录...")                                                                      \
    X(kAlarmSwitchCommand, 29812, "预警开关(&O)")                                                            \
    X(kAlarmSettingsCommand, 29813, "预警设置...(&S)")                                                       \
    X(kAlarmListCommand, 29814, "预警列表...(&L)")                                                           \
    X(kNewAlarmSystemCommand, 29903, "新版预警系统")                                                         \
    X(kPriceAlarmCommand, 30093, "价格预警")                                                                 \
    X(kIndicatorRankingCommand, 29870, "指标排列报表(&U)")                                                   \
    X(kTradingSystemRatingCommand, 29872, "交易系统评价")                                                    \
    X(kHotBlocksCommand, 29896, "热门板块分析(&R)")                                                          \
    X(kStrengthReportCommand, 29897, "强弱分析报表(&Q)")                                                     \
    X(kIntervalAnalysisCommand, 29918, "区间分析报表(&O)")                                                   \
    X(kIntervalDialogCommand, 29895, "")                                                                     \
    X(kSearchReportCommand, 30054, "")                                                                       \
    /* Look, settings and templates. */                                                                      \
    X(kDarkStyleCommand, 30075, "黑色经典")                                                                  \
    X(kLightStyleCommand, 30076, "白色经典")                                                                 \
    X(kRestoreTemplatesCommand, 30063, "")                                                                   \
    X(kColourSettingsCommand, 30000, "系统设置(&S)...")                                                      \
    X(kFontSettingsCommand, 29993, "字体设置...")                                                            \
    X(kScreenSettingsCommand, 29883, "定义画面...")                                                          \
    X(kParameterSettingsCommand, 29885, "")                                                                  \
    X(kAdvancedSettingsCommand, 30114, "")                                                                   \
    X(kColourTemplatesCommand, 28879, "配色方案")                                                            \
    X(kFontTemplatesCommand, 28878, "字体方案")                                                              \
    /* The main window, its bars and the tray menu. */                                                       \
    X(kMainToolBarCommand, 29796, "主工具条(&T)")                                                            \
    X(kDrawingBarCommand, 29797, "画线工具条")                                                               \
    X(kNewsBarCommand, 29798, "跑马灯(&D)")                                                                  \
    X(kStatusBarCommand, 29799, "状态条(&S)")                                                                \
    X(kPageTabsCommand, 29802, "页面管理条")                                                                 \
    X(kFavouritesBarCommand, 29884, "关闭收藏")                                                              \
    X(kProgramIconCommand, 29934, "更改图标")                                                                \
    X(kRightInfoCommand, 29974, "隐藏/显示右边信息栏")                                                       \
    X(kFullScreenCommand, 29996, "全屏显示")                                                                 \
    X(kTipOfTheDayCommand, 30020, "每日提示(&T)...")                                                         \
    X(kHotKeyHelpCommand, 29792, "热键帮助")                                                                 \
    X(kRestoreMainWindowCommand, 30081, "打开主窗口")                                                        \
    X(kTrayExitCommand, 30082, "退出Lumora")                                                                 \
    X(kMiniWindowCommand, 30083, "打开迷你窗口")                                                             \
    X(kCloseSettingsCommand, 30096, "退出设置")                                                              \
    X(kAvatarFlashingCommand, 30098, "关闭头像闪动")                                                         \
    X(kWindowArrangeCommand, 0xE131, "")                                                                     \
    /* Tools, web pages and outside programs. */                                                             \
    X(kStockCalculatorCommand, 29815, "股市计算器(&C)...")                                                   \
    X(kFuturesCalculatorCommand, 29818, "期货计算器(&C)...")                                                 \
    X(kProfitCalculatorCommand, 30059, "浮动盈亏计算器")                                                     \
    X(kOptionReportCommand, 30060, "港股期权")                                                               \
    X(kFuturesDialogCommand, 30071, "未来预测...")                                                           \
    X(kJointAnalysisCommand, 29809, "联动分析")                                                              \
    X(kHtmlDialogCommand, 29811, "")                                                                         \
    X(kPointerCommand, 30092, "电子教鞭")                                                                    \
    X(kUpdateNotesCommand, 29824, "升级说明")                                                                \
    X(kOperatorHomeCommand, 29825, "")                                                                       \
    X(kHomePageCommand, 30110, "")                                                                           \
    X(kOperatorPageOneCommand, 30108, "")                                                                    \
    X(kOperatorPageTwoCommand, 30109, "")                                                                    \
    X(kOperatorPageThreeCommand, 30111, "")                                                                  \
    X(kOperatorPageFourCommand, 30115, "")                                                                   \
    X(kPartnerPageCommand, 30116, "")                                                                        \
    X(kSimulatedTradingCommand, 30094, "")                                                                   \
    X(kLiveRoomCommand, 30095, "")                                                                           \
    X(kAcademyCommand, 30099, "")                                                                            \
    X(kAcademyPageCommand, 30106, "")                                                                        \
    X(kVideoWarningMenuCommand, 30097, "")                                                                   \
    X(kPopupMenuCommand, 30100, "")                                                                          \
    X(kOwnSelectionCommand, 30101, "")                                                                       \
    X(kFloatingWatchCommand, 30112, "")                                                                      \
    X(kFloatingWatchLayoutCommand, 30113, "")                                                                \
    X(kToolsMenuCommand, 28902, "外部程序")                                                                  \
    /* The configured menus' placeholders. */                                                                \
    X(kInfoMenuPlaceholder, 28513, "服务端没有定制项目")                                                     \
    X(kCustomMenuPlaceholder, 28573, "无定义")                                                               \
    X(kServiceMenuPlaceholder, 41122, "服务")                                                                \
    /* The commands chart objects hand the frame for their formulas. */                                      \
    X(kCopyFormulaDataCommand, 28719, "复制数据")                                                            \
    X(kFormulaNotesCommand, 28720, "指标用法注释")                                                           \
    X(kFormulaParamsCommand, 28721, "调整指标参数")                                                          \
    X(kEditFormulaCommand, 28723, "修改指标公式")                                                            \
    /* Layouts, window styles, templates and the display zoom. */                                            \
    X(kFirstLayoutCommand, 40500, "")                                                                        \
    X(kDesignLayoutCommand, 40501, "开始设计版面")                                                           \
    X(kNewLayoutCommand, 40502, "新建版面(&N)")                                                              \
    X(kSaveLayoutCommand, 40504, "保存版面(&S)")                                                             \
    X(kSaveLayoutAsCommand, 40505, "另存版面为(&A)...")                                                      \
    X(kOpenLayoutCommand, 40506, "打开/删除版面(&O)...")                                                     \
    X(kCloseLayoutCommand, 40507, "关闭当前页面")                                                            \
    X(kLinkSettingsCommand, 40509, "联动设置...")                                                            \
    X(kLockCellCommand, 40510, "锁定单元")                                                                   \
    X(kLockWidthCommand, 40511, "锁定宽度")                                                                  \
    X(kLockHeightCommand, 40512, "锁定高度")                                                                 \
    X(kCodeLinkCommand, 40513, "代码联动")                                                                   \
    X(kFollowQuoteListCommand, 40514, "最后页随报价列表联动")                                                \
    X(kLayoutSettingsCommand, 40515, "版面设置...")                                                          \
    X(kLastPageLinkCommand, 40516, "")                                                                       \
    X(kWindowStylePlaceholder, 40612, "无")                                                                  \
    X(kFirstWindowStyleCommand, 40613, "")                                                                   \
    X(kLastWindowStyleCommand, 40623, "")                                                                    \
    X(kPageFilePlaceholder, 40624, "无")                                                                     \
    X(kFirstPageFileCommand, 40625, "")                                                                      \
    X(kLastPageFileCommand, 40645, "")                                                                       \
    X(kLastLayoutCommand, 40820, "")                                                                         \
    X(kHongKongIndexPlaceholder, 40822, "港股指数")                                                          \
    X(kFirstHongKongIndexCommand, 40831, "")                                                                 \
    X(kLastHongKongIndexCommand, 40930, "")                                                                  \
    X(kLayoutListPlaceholder, 29115, "无")                                                                   \
    X(kFirstLayoutListCommand, 29116, "")                                                                    \
    X(kLastLayoutListCommand, 29156, "")                                                                     \
    X(kWindowListPlaceholder, 29157, "无")                                                                   \
    X(kFirstWindowListCommand, 29158, "")                                                                    \
    X(kLastWindowListCommand, 29178, "")                                                                     \
    X(kFirstColourTemplateCommand, 28880, "")                                                                \
    X(kLastColourTemplateCommand, 28889, "")                                                                 \
    X(kFirstFontTemplateCommand, 28890, "")                                                                  \
    X(kLastFontTemplateCommand, 28900, "")                                                                   \
    /* The market lists and indicator menus of the frame range. */                                           \
    X(kFirstMarketRangeCommand, 28752, "")                                                                   \
    X(kStockQuotesCommand, 28768, "沪深报价")                                                                \
    X(kHongKongQuotesCommand, 28769, "港股报价")                                                             \
    X(kFuturesQuotesCommand, 28770, "期货报价")                                                              \
    X(kOverseasQuotesCommand, 28771, "外盘报价")                                                             \
    X(kForexQuotesCommand, 28772, "外汇报价")                                                                \
    X(kFinancialFuturesQuotesCommand, 28790, "")                                                             \
    X(kTrendIndicatorsCommand, 28775, "趋势指标")                                                            \
    X(kSwingIndicatorsCommand, 28776, "摆动指标")                                                            \
    X(kVolumeIndicatorsCommand, 28777, "量仓指标")                                                           \
    /* The market classifications: sub-menus refilled with the markets' items when their parent */           \
    /* opens; the placeholder shows while no market is there. 28779 lists the financial futures. */          \
    X(kStockClassesMenuCommand, 28763, "无")                                                                 \
    X(kHongKongClassesMenuCommand, 28764, "无")                                                              \
    X(kForexClassesMenuCommand, 28767, "无")                                                                 \
    X(kIndexFuturesMenuCommand, 28779, "无")                                                                 \
    X(kFirstChartStateCommand, 28782, "")                                                                    \
    X(kLastChartStateCommand, 28789, "")                                                                     \
    X(kLastMarketRangeCommand, 28792, "")                                                                    \
    X(kFeedbackCommand, 28793, "发送反馈意见")                                                               \
    X(kFirstAddressCommand, 28795, "")                                                                       \
    X(kLastAddressCommand, 28825, "")                                                                        \
    X(kZoomOutDisplayCommand, 28773, "缩小显示")                                                             \
    X(kZoomInDisplayCommand, 28774, "放大显示")                                                              \
    /* The chip distribution's settings dialog, which its figure's first icon opens. */                      \
    X(kMoveCostSettingsCommand, 425, "")                                                                     \
    /* The trend chart's indicator choices and the charts' selection menus. */                               \
    X(kHideTrendIndicatorCommand, 28586, "")                                                                 \
    X(kTrendMacdCommand, 28588, "")                                                                          \
    X(kTrendRsiCommand, 28589, "")                                                                           \
    X(kTrendKdjCommand, 28590, "")                                                                           \
    X(kTrendKdCommand, 28591, "")                                                                            \
    X(kZoomSelectionCommand, 28714, "放大")                                                                  \
    X(kIntervalCopyCommand, 28739, "区间数据复制")                                                           \
    /* What a pane hands its page: a tip to show (with its record). */                                       \
    X(kPaneTipCommand, 30010, "")                                                                            \
    /* The star field's menu: the two preset pairs of axes; the axes' choices are families. */               \
    X(kStarFieldMenuCommand, 26039, "")                                                                      \
    X(kStarFieldPricePairCommand, 29179, "")                                                                 \
    X(kStarFieldChangePairCommand, 29180, "")                                                                \
    /* The drawn lines' management commands. */                                                              \
    X(kClearLineAlarmsCommand, 30215, "清空当前画线预警")                                                    \
    X(kDeletePeriodLinesCommand, 30216, "删除当前周期所有画线")                                              \
    X(kLineListCommand, 30217, "")                                                                           \
    X(kDeleteAllLinesCommand, 30218, "全部删除")                                                             \
    X(kLinePropertiesCommand, 30219, "属性")                                                                 \
    X(kCopyLineCommand, 30220, "复制画线")                                                                   \
    X(kDeleteLineCommand, 30221, "删除")                                                                     \
    X(kSaveLinesCommand, 30222, "")                                                                          \
    X(kReloadStockLinesCommand, 30223, "")                                                                   \
    X(kLineSettingsCommand, 30224, "画线设置")                                                               \
    X(kSnapToPriceCommand, 30226, "磁吸")                                                                    \
    X(kResetLinePaletteCommand, 30227, "")                                                                   \
    X(kContinuousLinesCommand, 30228, "连续画线")                                                            \
    X(kReleaseLineCaptureCommand, 30230, "")                                                                 \
    X(kShowLinesCommand, 30231, "画线显隐")                                                                  \
    /* The line tool that draws a trade line. */                                                             \
    X(kTradeLineToolCommand, 30152, "")                                                                      \
    /* The pages, by the ids page files and page frames know them by; a page's id is also the command */     \
    /* that opens it. */                                                                                     \
    X(kDetailPageId, 26023, "")                                                                              \
    X(kReportAnalysisPageId, 26024, "")                                                                      \
    X(kFinanceAnalysisPageId, 26025, "")                                                                     \
    X(kSpecialInfoPageId, 26040, "")                                                                         \
    X(kDataSearchPageId, 26041, "")                                                                          \
    X(kSplitPageId, 26043, "")                                                                               \
    X(kInfoAdvancePageId, 26045, "")                                                                         \
    X(kReportPageId, 26201, "")                                                                              \
    X(kInformationPageId, 28491, "")                                                                         \
    X(kStockPoolPageId, 28495, "")                                                                           \
    X(kInfoTreePageId, 28496, "")                                                                            \
    X(kNewSplitFramePageId, 28497, "")                                                                       \
    X(kChatPageId, 28515, "")                                                                                \
    X(kMeetingPageId, 28516, "")                                                                             \
    X(kEducationPageId, 28517, "")                                                                           \
    X(kBrowserPageId, 28691, "")                                                                             \
    X(kBlockHotspotPageId, 28791, "")                                                                        \
    X(kLevel2TrendPageId, 29902, "")                                                                         \
    X(kFinanceChartPageId, 30649, "")                                                                        \
    /* The first commands of the block menus: the user's blocks (and their alternate numbering), the */      \
    /* groups' blocks (and theirs), the second system-block list, and the block files "block.1" to */        \
    /* "block.3" (all three numbered alike in the alternate form). */                                        \
    X(kFirstUserBlockCommand, 26237, "")                                                                     \
    X(kFirstUserBlockCommandInList, 26258, "")                                                               \
    X(kFirstUserBlockCommandAlternate, 27576, "")                                                            \
    X(kFirstGroupBlockCommand, 26265, "")                                                                    \
    X(kFirstGroupBlockCommandAlternate, 27597, "")                                                           \
    X(kFirstSystemBlockListCommand, 26566, "")                                                               \
    X(kFirstBlockFileCommand, 41223, "")                                                                     \
    X(kLastBlockFileCommand, 41225, "")                                                                      \
    X(kFirstBlockFileCommandAlternate, 41237, "")                                                            \
    /* The pages' own commands. */                                                                           \
    X(kRankingPageCommand, 26227, "")                                                                        \
    X(kBrokerDetailCommand, 26233, "")                                                                       \
    X(kCloseUnitContentCommand, 40508, "关闭当前页面")                                                       \
    X(kTabsAtTopCommand, 40520, "标签顶部显示")                                                              \
    X(kBottomPanelWindowCommand, 40007, "")                                                                  \
    X(kTradeWindowCommand, 30018, "")                                                                        \
    X(kSelectTradeCodeCommand, 30346, "")                                                                    \
    X(kResetRightMarginCommand, 29951, "")                                                                   \
    X(kFifthBottomChartCommand, 28409, "")                                                                   \
    X(kEditTabsCommand, 27981, "")                                                                           \
    X(kAddBlockTabCommand, 27982, "")                                                                        \
    X(kFirstThemeCommand, 41440, "")                                                                         \
    X(kNoMaSetCommand, 29244, "")                                                                            \
    X(kOpenReportStepCommand, 27396, "")                                                                     \
    X(kOpenReportStepOtherCommand, 27397, "")                                                                \
    X(kRankingPageOtherCommand, 26228, "")                                                                   \
    /* The index pages, page types 16 to 34. */                                                              \
    X(kShanghai180IndexCommand, 28465, "")                                                                   \
    X(kShanghaiTrendCommand, 28466, "")                                                                      \
    X(kShanghaiLeadingCommand, 28467, "")                                                                    \
    X(kShanghaiATrendCommand, 28468, "")                                                                     \
    X(kShanghaiBTrendCommand, 28469, "")                                                                     \
    X(kShanghaiAdlCommand, 28470, "")                                                                        \
    X(kShanghaiBullBearCommand, 28471, "")                                                                   \
    X(kShanghaiBuySellForceCommand, 28472, "")                                                               \
    X(kShanghaiClassIndexCommand, 28473, "")                                                                 \
    X(kShenzhenCompositeCommand, 28474, "")                                                                  \
    X(kShenzhenComponentCommand, 28475, "")                                                                  \
    X(kShenzhenLeadingCommand, 28476, "")                                                                    \
    X(kShenzhenATrendCommand, 28477, "")                                                                     \
    X(kShenzhenBTrendCommand, 28478, "")                                                                     \
    X(kShenzhenAdlCommand, 28479, "")                                                                        \
    X(kShenzhenBullBearCommand, 28480, "")                                                                   \
    X(kShenzhenBuySellForceCommand, 28481, "")                                                               \
    X(kShenzhenClassIndexCommand, 28482, "")                                                                 \
    X(kShanghaiShenzhenTrendCommand, 28483, "")                                                              \
    /* The tabs of the right-side panel, chosen from its tab strip and the pages' menus; the trend tab */    \
    /* is kMinuteChartCommand and the web-page tab kBottomPanelWindowCommand. */                             \
    X(kBottomFormCommand, 40000, "")                                                                         \
    X(kBottomTicksCommand, 40001, "")                                                                        \
    X(kBottomPriceTableCommand, 40002, "")                                                                   \
    X(kBottomIndexCommand, 40004, "")                                                                        \
    X(kBottomTitleBandCommand, 40005, "")                                                                    \
    /* A tab that shows nothing of its own but keeps a compact flag. */                                      \
    X(kBottomBlankTabCommand, 40006, "")                                                                     \
    X(kBottomMoveCostCommand, 40008, "")                                                                     \
    /* Two windows of the page that stand in the panel's place, and the ticks without the form. */           \
    X(kBottomPageWindowCommand, 40009, "")                                                                   \
    X(kBottomFullTicksCommand, 40010, "")                                                                    \
    X(kBottomOtherPageWindowCommand, 40011, "")                                                              \
    /* Hong Kong stocks and warrants. */                                                                     \
    X(kBottomHKQuoteCommand, 40012, "")                                                                      \
    X(kBottomHKOrderCommand, 40013, "")                                                                      \
    X(kBottomBuyBrokersCommand, 40014, "")                                                                   \
    X(kBottomSellBrokersCommand, 40015, "")                                                                  \
    X(kBottomBuyBrokerNamesCommand, 40016, "")                                                               \
    X(kBottomSellBrokerNamesCommand, 40017, "")                                                              \
    X(kBottomHKRelatedCommand, 40018, "")                                                                    \
    X(kBottomHKStaticCommand, 40019, "")                                                                     \
    X(kBottomHKValueCommand, 40020, "")                                                                      \
    X(kBottomHKWarrantQuoteCommand, 40021, "")                                                               \
    X(kBottomHKWarrantStaticCommand, 40022, "")                                                              \
    X(kBottomHKWarrantValueCommand, 40023, "")                                                               \
    /* Futures and foreign exchange. */                                                                      \
    X(kBottomFuturesValueCommand, 40024, "")                                                                 \
    X(kBottomFuturesTicksCommand, 40025, "")                                                                 \
    X(kBottomFuturesFormCommand, 40026, "")                                                                  \
    X(kBottomForeignFormCommand, 40027, "")                                                                  \
    X(kBottomFuturesTotalCommand, 40028, "")                                                                 \
    /* The form, under the first id of the side windows. */                                                  \
    X(kBottomWindowFormCommand, 40029, "")                                                                   \
    X(kBottomFinanceCommand, 40030, "")                                                                      \
    X(kBottomOrderBookCommand, 40031, "")                                                                    \
    X(kBottomRightsIssueCommand, 40032, "")                                                                  \
    X(kBottomLargeOrdersCommand, 40033, "")                                                                  \
    X(kBottomValueCommand, 40034, "")                                                                        \
    /* The order-size statistics (龙). */                                                                   \
    X(kBottomStatisticsCommand, 40035, "")                                                                   \
    X(kBottomForecastCommand, 40036, "")                                                                     \
    X(kBottomStockPickCommand, 40037, "")                                                                    \
    X(kBottomMovesCommand, 40038, "")                                                                        \
    X(kBottomEtfCommand, 40049, "")                                                                          \
    X(kBottomTitleOnlyCommand, 40050, "")                                                                    \
    X(kBottomDealerCommand, 40051, "")                                                                       \
    X(kBottomBookCommand, 40052, "")                                                                         \
    X(kBottomExtInfoCommand, 40053, "")                                                                      \
    X(kBottomLevel2TicksCommand, 40054, "")                                                                  \
    X(kBottomPieChartCommand, 40055, "")                                                                     \
    X(kBottomExplanationCommand, 40056, "")                                                                  \
    /* The program-trading dialog, which the program leaves out, and a tool command that does */             \
    /* nothing. */                                                                                           \
    X(kProgramTradingCommand, 27298, "")                                                                     \
    X(kIdleToolCommand, 27300, "")                                                                           \
    /* The star field's own settings: the dialog of its axis columns. */                                     \
    X(kStarFieldSettingsCommand, 29232, "参数设置...")                                                       \
    /* The report grid's header menu: the column last clicked sorted down or up, and the grid lines. */      \
    X(kSortColumnDownCommand, 27533, "")                                                                     \
    X(kSortColumnUpCommand, 27534, "")                                                                       \
    X(kHorizontalGridLinesCommand, 27535, "横向表格线")                                                      \
    X(kVerticalGridLinesCommand, 27536, "纵向表格线")                                                        \
    X(kBothGridLinesCommand, 27537, "纵横表格线")                                                            \
    X(kNoGridLinesCommand, 27538, "无表格线")                                                                \
    /* The interval analysis reports by what they rank. */                                                   \
    X(kIntervalRiseCommand, 29913, "")                                                                       \
    X(kIntervalTurnoverCommand, 29914, "")                                                                   \
    X(kIntervalVolumeRatioCommand, 29915, "")                                                                \
    X(kIntervalSwingCommand, 29916, "")                                                                      \
    X(kIntervalByConditionCommand, 29917, "")                                                                \
    /* The analysis reports' own settings: an item added, the dates, the third setting (the ranking's */     \
    /* indicators, the hot blocks' group, the strength report's day counts); the hot blocks' leaders */      \
    /* and laggards. */                                                                                      \
    X(kReportAddItemCommand, 29919, "")                                                                      \
    X(kReportDatesCommand, 29920, "")                                                                        \
    X(kReportChoiceCommand, 29921, "")                                                                       \
    X(kReportLeadersCommand, 29935, "")                                                                      \
    X(kReportLaggardsCommand, 29936, "")                                                                     \
    /* The instrument tree's menus. */                                                                       \
    X(kTreeDeleteContractCommand, 27372, "删除合约")                                                         \
    X(kTreeAddBlockCommand, 27373, "添加板块")                                                               \
    X(kTreeDeleteBlockCommand, 27374, "删除板块")                                                            \
    X(kTreeMoveToFrontCommand, 27376, "移到最前")                                                            \
    X(kTreeDefaultSortCommand, 27377, "默认排序")                                                            \
    X(kTreeCodeSortCommand, 27378, "代码排序")                                                               \
    X(kTreePriceSortCommand, 27379, "价格排序")                                                              \
    X(kTreeChangeSortCommand, 27380, "涨跌幅排序")                                                           \
    /* Help. */                                                                                              \
    X(kHelpTopicsCommand, 30448, "帮助主题(&H)")                                                             \
    X(kOnlineHelpCommand, 30449, "")                                                                         \
    X(kHelpWithoutEffectCommand, 30450, "")                                                                  \
    X(kServicePageCommand, 30451, "")                                                                        \
    X(kFrameWithoutEffectCommand, 512, "")                                                                   \
    X(kContextHelpCommand, 57669, "上下文相关帮助")

// Turns a row into a typed constant: kAppExitCommand becomes a UINT of 0xE141, which is 57665. The
// caption is dropped here and only used for the table. Inline lets several source files include
// the header and share one definition. A name listed twice stops the build as a redefinition, but
// two names with the same id compile without complaint, which is why repeated ids have to be
// looked for in CommandTable().
#define LMR_DECLARE_COMMAND(name, id, caption) inline constexpr UINT name = id;
LMR_COMMANDS(LMR_DECLARE_COMMAND)
#undef LMR_DECLARE_COMMAND

// The families of commands, one for each entry of a list the program keeps (the external programs,
// the blocks, the layouts' contents): X(name, first, last), the entries' commands running from first
// to last in the list's order. A family may begin or end on a command named above.
#define LMR_COMMAND_RANGES(X)                                                                                \
    /* The font-size steps, which the settings answer 0 for. */                                              \
    X(kFontAddSizeCommands, 30232, 30240)                                                                    \
    X(kLastFontAddSizeCommands, 30242, 30242)                                                                \
    /* The external programs of the tools menu; the menu offers the first ten. */                            \
    X(kExternalProgramCommands, kToolsMenuCommand, kTradeCommand)                                            \
    /* The trend chart's indicator choices, hiding first. */                                                 \
    X(kTrendIndicatorCommands, kHideTrendIndicatorCommand, kTrendKdCommand)                                  \
    /* The star field's choices of the value each axis shows. */                                             \
    X(kStarFieldXAxisCommands, 29190, 29209)                                                                 \
    X(kStarFieldYAxisCommands, 29211, 29230)                                                                 \
    /* The line drawing tools, and those of them no copy is made of: the regression tools and the */         \
    /* multi-point patterns; the drawn lines' management commands follow them. */                            \
    X(kLineToolCommands, 30131, 30180)                                                                       \
    X(kRegressionToolCommands, 30140, 30142)                                                                 \
    X(kPatternToolCommands, 30167, 30179)                                                                    \
    X(kLineCommands, 30131, kShowLinesCommand)                                                               \
    /* The index pages: 28465 shows page type 16 ("上证１８０指数") and so on to 34; the text menu */ \
    /* lists them from 28464. */                                                                             \
    X(kIndexPageCommands, kShanghai180IndexCommand, kShanghaiShenzhenTrendCommand)                           \
    X(kIndexMenuCommands, 28464, 28489)                                                                      \
    /* The page's view combinations, moving-average sets and trend sub-charts. */                            \
    X(kViewCombinationCommands, 28858, 28877)                                                                \
    X(kMaSetCommands, 29233, 29242)                                                                          \
    X(kTrendSubChartCommands, kTickDetailCommand, 28412)                                                     \
    X(kTabSetCommands, 27970, kEditTabsCommand)                                                              \
    /* The Gann tools of a chart page. */                                                                    \
    X(kGannToolCommands, kGannSquareCommand, 30129)                                                          \
    /* The financial chart's views. */                                                                       \
    X(kFinanceChartCommands, kFinanceChartCommand, 30654)                                                    \
    /* The lists of a report list page and of a contract list. */                                            \
    X(kReportListCommands, 27918, 27968)                                                                     \
    /* The market reports, the futures markets' first. */                                                    \
    X(kFuturesMarketReportCommands, 26576, 26736)                                                            \
    X(kMarketReportCommands, 26737, 27187)                                                                   \
    X(kContractListCommands, 27421, kContractSelectionCommand)                                               \
    /* The report switches of a page: all markets' reports, the block class reports, own and special */      \
    /* blocks, market overviews in a multi-chart page, the kinds of the block market, and the ids */         \
    /* among them that switch to nothing. */                                                                 \
    X(kAllMarketsReportCommands, 26221, 26226)                                                               \
    X(kBlockClassReportCommands, 26229, 26232)                                                               \
    X(kUserBlockReportCommands, kFirstUserBlockCommand, 26256)                                               \
    X(kSpecialBlockReportCommands, 27188, 27207)                                                             \
    X(kMarketOverviewChartCommands, kStockRankingListPlaceholder, 27288)                                     \
    X(kBlockKindReportCommands, 27309, 27319)                                                                \
    X(kShanghaiIdleReportCommands, 26208, 26210)                                                             \
    X(kShenzhenIdleReportCommands, 26217, 26220)                                                             \
    X(kIdleOverviewCommands, 27398, 27401)                                                                   \
    /* The report tables' ranking menu: each item sorts by one column, descending or ascending. */           \
    X(kRankingMenuCommands, 27321, 27370)                                                                    \
    /* The page frame's central commands, which it enables and whose tool buttons show tips. */              \
    X(kFrameMenuCommands, 29794, 30294)                                                                      \
    /* The add-to-block menu's common blocks and system blocks. */                                           \
    X(kCommonBlockMenuCommands, 26257, 26262)                                                                \
    X(kSystemBlockMenuCommands, 26565, 26575)                                                                \
    /* The right-side panel's tabs and the Hong Kong broker tabs among them; those a chart page */           \
    /* passes on to its right-side page; the side windows the panel places and the page's windows */         \
    /* among them; the tabs from the finance table on that show a window of their own, and those the */      \
    /* right-hand page makes as small grid windows. */                                                       \
    X(kBottomTabCommands, kBottomFormCommand, kBottomExplanationCommand)                                     \
    X(kBottomBrokerCommands, kBottomBuyBrokersCommand, kBottomSellBrokerNamesCommand)                        \
    X(kBottomTableCommands, kBottomFormCommand, 40040)                                                       \
    X(kBottomSideWindowCommands, kBottomWindowFormCommand, 40048)                                            \
    X(kBottomPageWindowCommands, 40039, 40048)                                                               \
    X(kBottomWindowTabCommands, kBottomFinanceCommand, 40048)                                                \
    X(kBottomGridWindowCommands, kBottomFinanceCommand, 40047)                                               \
    /* The contents a split view of a layout can show. */                                                    \
    X(kUnitContentCommands, 40531, 40611)                                                                    \
    /* The report commands of a table's menus. */                                                            \
    X(kTableReportCommands, 27532, 27574)                                                                    \
    /* The interval reports, and the settings of the analysis reports' own menus. */                         \
    X(kIntervalReportCommands, kIntervalRiseCommand, kIntervalByConditionCommand)                            \
    X(kReportSettingCommands, kReportAddItemCommand, kReportChoiceCommand)                                   \
    X(kBlockReportSettingCommands, kReportLeadersCommand, kReportLaggardsCommand)                            \
    /* The alternate numbering of the menus that list blocks and markets twice; the report lists */          \
    /* stand for the market reports alike. */                                                                \
    X(kAlternateBlockManagerCommands, 27575, 27595)                                                          \
    X(kAlternateSortedBlockCommands, 27596, 27896)                                                           \
    X(kAlternateFuturesReportCommands, 27897, 27917)                                                         \
    /* The quote pages of the frame's market lists. */                                                       \
    X(kQuoteListCommands, kStockQuotesCommand, kForexQuotesCommand)                                          \
    /* The page frame's page switches, and its block-file pop-ups with the named pages of the */             \
    /* generated menus among them. */                                                                        \
    X(kPageSwitchCommands, kReportPageId, 28401)                                                             \
    X(kBlockFilePopupCommands, kFirstBlockFileCommand, 41437)                                                \
    X(kNamedPageMenuCommands, kFirstBlockFileCommandAlternate, 41437)                                        \
    X(kExternalProgramMenuCommands, kToolsMenuCommand, 28911)

struct CommandRange {
    // The first id of the range, which belongs to it. Where a family follows a list, the entry at
    // index n has the command first + n. The external programs start at 28902, so the tenth is
    // 28911, the end of kExternalProgramMenuCommands, and 28912, the eleventh, is also
    // kTradeCommand. The index pages work the same way with an offset: id 28483 is 28483 - 28465 +
    // 16, page type 34. Moving this end therefore shifts the meaning of all the ids after it.
    UINT first;
    // The last id, which also belongs to the range, so the number of ids is last - first + 1:
    // 30232 to 30240 holds nine, and 30242 to 30242 holds one. A loop over the range has to
    // include this value. Not every id between the ends needs a name: kTrendIndicatorCommands runs
    // from 28586 to 28591 and covers 28587, which the command list does not name.
    UINT last;
    // True at both ends, and false for any id if the bounds were reversed. Ranges overlap, so a
    // hit in one says nothing about the others: 30140 is in kRegressionToolCommands,
    // kLineToolCommands, kLineCommands and kFrameMenuCommands at once. Code that acts differently
    // on a narrow range and on a wider one around it has to test the narrow one first. Being
    // constexpr, it can also be used in compile-time checks.
    constexpr bool Contains(UINT id) const { return id >= first && id <= last; }
};

// The parameters are called from and to because the body uses the members first and last;
// parameters with those names would be substituted inside name.first and name.last and break the
// assertion. The assertion stops the build on reversed bounds, which would otherwise show only as
// a Contains that never matches. Equal bounds pass, as a range of one command is allowed. The
// braces also reject a constant that does not fit a UINT, such as a negative number.
#define LMR_DECLARE_COMMAND_RANGE(name, from, to)                                                            \
    inline constexpr CommandRange name{from, to};                                                            \
    static_assert(name.first <= name.last);
// Only the order of the two ends is checked, not overlaps or gaps. Ends given by name follow the
// command list: renumbering kShowLinesCommand, now 30231, would also move the end of
// kLineCommands. Ends given as numbers do not follow. The futures reports end at a literal 26736,
// which is also the id of kFuturesListPlaceholder, and the market reports start right after it at
// 26737, so a change to one of these has to be carried to the others by hand.
LMR_COMMAND_RANGES(LMR_DECLARE_COMMAND_RANGE)
#undef LMR_DECLARE_COMMAND_RANGE

// The commands the page frame ends without any visible action: a menu item or a program that sends
// one sees nothing happen.
inline constexpr CommandRange kCommandsWithoutEffect[] = {
    {29795, 29795},
    {29800, 29800},
    {29805, 29805},
    {29807, 29807},
    {29817, 29817},
    {29819, 29819},
    {kTradeWindowCommand, kTradeWindowCommand},
    {30052, 30052},
    {30056, 30056},
    {kInfoDisconnectCommand, kInfoDisconnectCommand},
    {kInfoMinesCommand, kInfoMinesCommand},
    {kExpertGannSquareCommand, kExpertGannSquareCommand},
    {kLevel2TrendPageId, kLevel2TrendPageId},
    {29931, 29932}};

// One row of the table. The members are filled by position as {id, #name, caption}, so their order
// is part of the contract: swapping the two strings would still compile and silently exchange
// names and captions. The strings are literals that the entry only points at, so copying an entry
// is cheap and nothing has to be freed. Captions are raw menu text: "&" marks the access key and a
// tab sets off the shortcut, as in "坐标翻转\tCtrl+R". They do not identify a command, as "删除" belongs
// to 28722, 28730, 30085 and 30221 alike.
struct CommandEntry {
    // The key that FindCommand compares. Nothing in the type keeps it unique, and the search stops
    // at the first match in list order, so a second entry with the same id could not be reached by
    // lookup, only by walking the whole table.
    UINT id;
    // The spelling of the constant in code, made from the row by the preprocessor. It is never
    // null, and renaming the constant changes this text too, so anything that compares or stores
    // it is tied to the name in the list.
    const char* name;
    // Empty when the command has no menu caption of its own.
    const char* caption;
};

// The whole list, for the check that each command is listed once.
std::span<const CommandEntry> CommandTable();
// The entry of the id, null when the list has none.
const CommandEntry* FindCommand(UINT id);
// The caption of the id, "" when it has none or is not in the list.
const char* CommandCaption(UINT id);

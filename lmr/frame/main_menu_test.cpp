// The main menu as a user meets it: every caption is the one its command is known by (or one of the
// few this program gives), its keys stand at the right of the items and the frame translates its own,
// the keyboard walks the bar, the application's exit closes the program through the close sequence,
// and the built commands stay enabled while what nothing carries out is greyed.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_menu_keys.h"
#include "lmr/frame/main_menu_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/controls/zov_print_wnd.h"

#include "platform/backend/gtk_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace main_frame_testing;
using namespace main_menu_testing;

namespace {

// The captions the commands are known by; a command that several menus show may have more than one.
const std::multimap<UINT, std::string> kKnownCaptions = {
    {28508, "资讯树"},
    {27297, "模拟交易"},
    {28768, "沪深报价"},
    {28769, "港股报价"},
    {28770, "期货报价"},
    {28771, "外盘报价"},
    {28772, "外汇报价"},
    {28775, "趋势指标"},
    {28776, "摆动指标"},
    {28777, "量仓指标"},
    {30013, "分时走势"},
    {30012, "技术分析"},
    {30038, "TICK分笔图"},
    {30014, "个股资料"},
    {26203, "上证A股"},
    {26212, "深证A股"},
    {29806, "类型切换"},
    {29882, "删除叠加"},
    {29863, "删除股票叠加"},
    {29863, "删除叠加合约"},
    {29863, "删除系统指示及股票叠加"},
    {29975, "图形放大"},
    {29976, "图形缩小"},
    {29977, "图形左移"},
    {29978, "图形右移"},
    {29979, "前一屏"},
    {29980, "后一屏"},
    {29981, "平移画面"},
    {30050, "历史同步回忆"},
    {30009, "返回"},
    {30009, "返回(&B)"},
    {30033, "设置显示字段..."},
    {30079, "画线预警"},
    {30075, "黑色经典"},
    {30076, "白色经典"},
    {30000, "色彩设置..."},
    {30000, "系统设置(&S)..."},
    {29993, "字体设置..."},
    {29883, "定义画面..."},
    {29883, "定义指标图..."},
    {29796, "主工具条(&T)"},
    {29797, "画线工具条"},
    {29798, "跑马灯(&D)"},
    {29799, "状态条(&S)"},
    {29802, "页面管理条"},
    {29884, "关闭收藏"},
    {29974, "隐藏/显示右边信息栏"},
    {29996, "全屏显示"},
    {30020, "每日提示(&T)..."},
    {30081, "打开主窗口"},
    {30082, "退出Lumora"},
    {30083, "打开迷你窗口"},
    {30096, "退出设置"},
    {30098, "关闭头像闪动"},
    {29844, "1分钟图"},
    {29845, "5分钟图"},
    {29846, "15分钟图"},
    {29847, "30分钟图"},
    {29848, "60分钟图"},
    {29849, "日线图"},
    {29850, "周线图"},
    {29851, "月线图"},
    {29852, "多日线图"},
    {29852, "多日线图(&K)"},
    {29907, "2小时图"},
    {29908, "4小时图"},
    {29909, "季线图"},
    {29910, "年线图"},
    {29911, "3分钟图"},
    {29912, "10分钟图"},
    {29858, "当日分时"},
    {29937, "最近2日"},
    {29938, "最近3日"},
    {29939, "最近4日"},
    {29940, "最近5日"},
    {29941, "最近6日"},
    {29942, "最近7日"},
    {29943, "最近8日"},
    {29944, "最近9日"},
    {29945, "最近10日"},
    {29948, "4图"},
    {29949, "9图"},
    {29950, "16图"},
    {29952, "更多..."},
    {29953, "4图"},
    {29954, "6图"},
    {29955, "8图"},
    {29956, "更多..."},
    {29856, "多股票组合"},
    {29856, "多品种组合"},
    {29856, "多合约组合"},
    {29857, "多周期组合"},
    {29801, "十字光标"},
    {29803, "自动换页"},
    {29881, "10%分时图坐标"},
    {29925, "前复权"},
    {29926, "后复权"},
    {29927, "高级复权"},
    {29928, "不复权"},
    {29982, "左插入"},
    {29982, "横向拆分"},
    {29984, "右插入"},
    {29983, "上插入"},
    {29983, "纵向拆分"},
    {29985, "下插入"},
    {29986, "删除单元"},
    {29986, "删除拆分"},
    {29987, "放大/缩小单元"},
    {28762, "新建拆分页面"},
    {30058, "套利分析"},
    {30078, "双K线对比"},
    {30065, "区间统计"},
    {30080, "转到指定时间..."},
    {30073, "删除所有指标"},
    {30074, "删除所有画线"},
    {29859, "打开页面"},
    {29860, "页面另存为"},
    {29862, "选择指标..."},
    {29880, "选择指标"},
    {29898, "财务指标切换"},
    {30084, "叠加主图指标"},
    {29900, "交易系统指示"},
    {29901, "五彩K线指示"},
    {29874, "系统指示..."},
    {29864, "选股系统"},
    {29865, "定制选股"},
    {29866, "指标选股"},
    {29876, "系统测试平台(&P)"},
    {29873, "交易系统优选"},
    {29886, "公式查找(&F)..."},
    {29869, "预警系统"},
    {30006, "公式管理"},
    {29804, "备忘录..."},
    {29792, "热键帮助"},
    {29810, "板块组合计算(&U)..."},
    {29812, "预警开关(&O)"},
    {29813, "预警设置...(&S)"},
    {29814, "预警列表...(&L)"},
    {29903, "新版预警系统"},
    {30093, "价格预警"},
    {29870, "指标排列报表(&U)"},
    {29872, "交易系统评价"},
    {29896, "热门板块分析(&R)"},
    {29897, "强弱分析报表(&Q)"},
    {29918, "区间分析报表(&O)"},
    {29878, "选择股票"},
    {29878, "选择合约..."},
    {29879, "叠加股票"},
    {29879, "叠加合约"},
    {29998, "加入到板块..."},
    {29998, "加入到自选..."},
    {30039, "批量加入到板块..."},
    {30039, "批量加入到自选"},
    {30023, "设置自选股(&B)"},
    {30089, "创建板块"},
    {30090, "另存为自建板块"},
    {30091, "管理板块"},
    {30072, "合约管理"},
    {30044, "从自选中删除"},
    {30103, "移到最前"},
    {30104, "移到最后"},
    {30085, "删除"},
    {30086, "增加"},
    {30087, "左移"},
    {30088, "右移"},
    {29887, "自选板块..."},
    {29888, "分类股"},
    {29889, "系统板块..."},
    {29891, "分时走势图"},
    {29892, "买卖力道"},
    {29893, "量比指标"},
    {29988, "中文经纪名"},
    {29989, "English Broker Name"},
    {29990, "经纪代码"},
    {29991, "港股经纪追踪"},
    {30049, "无"},
    {30048, "无"},
    {30022, "通讯设置..."},
    {30004, "连接主站(&C)..."},
    {30004, "连接行情服务器(&C)..."},
    {30005, "断开连接(&D)"},
    {30117, "刷新数据"},
    {29894, "重新初始化数据(&R)"},
    {29894, "刷新数据(&R)"},
    {30077, "用户登录"},
    {30057, "修改密码..."},
    {30034, "连接到资讯..."},
    {30035, "断开资讯连接"},
    {30021, "自动升级(&U)"},
    {30025, "数据下载(&L)"},
    {30026, "数据维护(&M)"},
    {30026, "数据维护(&M)..."},
    {30019, "财务/除权数据(&F)"},
    {30019, "财务/除权数据(&F)..."},
    {30040, "导出文件(&E)..."},
    {29818, "期货计算器(&C)..."},
    {29815, "股市计算器(&C)..."},
    {29815, "计算器..."},
    {30092, "电子教鞭"},
    {29824, "升级说明"},
    {30448, "帮助主题(&H)"},
    {57669, "上下文相关帮助"},
    {57664, "关于"},
    {28513, "服务端没有定制项目"},
    {28573, "无定义"},
    {27291, "截图"},
    {27431, "选择合约"},
    {27432, "大字报价"},
    {28716, "阶段统计"},
    {30648, "财务图示"},
    {30124, "江恩正方"},
    {30125, "江恩六角"},
    {30024, "星空图"},
    {28402, "成交明细"},
    {28407, "分价表"},
    {28912, "交易(&D)"},
    {29877, "江恩正方"},
    {28773, "缩小显示"},
    {28774, "放大显示"},
    {40501, "开始设计版面"},
    {40502, "新建版面(&N)"},
    {40504, "保存版面(&S)"},
    {40505, "另存版面为(&A)..."},
    {40506, "打开/删除版面(&O)..."},
    {40507, "关闭当前页面"},
    {40822, "港股指数"},
};

// The pop-ups of the main menu whose captions the program is known by.
const std::set<std::string> kKnownPopups = {
    "系统(&S)", "报价(&Q)", "新闻资讯(&I)", "自定义菜单", "帮助(&H)", "显示风格", "多图布局", "多周期组合",
    "沪深排名", "香港股市", "港股综合排名", "国内期货",   "股指期货", "国际市场", "外汇市场"};

// The captions this program gives: for the commands and pop-ups that have none of their own, and for
// the menu's exit.
const std::map<UINT, std::string> kOurCaptions = {
    {kAppExitCommand, "退出(&X)"},
    {kToolsMenuCommand, "外部程序"},
    // The chart pages' tab settings, by their dialogs' titles.
    {kTechLabelSettingsCommand, "底部指标列表设置..."},
    {kLabelSettingsCommand, "分时/日线顶部页签设置..."},
    // The stock pages' bottom tab labels and the ranking menu's items, by what they set.
    {kRightTabSettingsCommand, "个股底部标签设置..."},
    {kReportSettingsCommand, "设置排名项目..."},
    // The blocks that hold the page's instrument, by the window's title.
    {kBlockMembershipCommand, "所属板块"},
    // The block dialogs by what they show: the system blocks sorted, the common blocks to tick; the
    // information providers' dialog by its title.
    {kSortedBlockManagerCommand, "查看系统板块..."},
    {kBlocksOfInstrumentCommand, "设置常用板块..."},
    {kInfoSettingsCommand, "资讯配置..."},
    {kExportListCommand, "导出"},
    {kPrintPreviewCommand, "打印预览(&V)"},
    {kInfoComposeCommand, "资讯录入"},
    {kInfoMaintenanceCommand, "资讯维护"},
    {kCommentaryCommand, "实时解盘"},
    {kChatProgramCommand, "聊天"},
    {kColourTemplatesCommand, "配色方案"},
    {kServiceMenuPlaceholder, "服务"},
    {kWindowStylePlaceholder, "无"},
    {kPageFilePlaceholder, "无"},
    {kLayoutListPlaceholder, "无"},
    {kWindowListPlaceholder, "无"},
    {kProgramIconCommand, "更改图标"},
    {kStockRankingListPlaceholder, "无"},
    {kHongKongRankingListPlaceholder, "无"},
    {kFuturesListPlaceholder, "无"},
    {kIndexFuturesMenuCommand, "无"},
    {kForexClassesMenuCommand, "无"},
    {kAccountInfoCommand, "预约功能申请"},
    {kManualUpdateCommand, "升级详情…"},
    {kServerConditionsCommand, "系统选股"},
    {kTwoChartsCommand, "两股对比"},
    {kProfitCalculatorCommand, "浮动盈亏计算器"},
    {kFuturesDialogCommand, "未来预测..."},
    {kOptionReportCommand, "港股期权"},
    {kIndicatorDistributionCommand, "用户指标分配..."},
    // The formula library's windows, by their own titles.
    {kFormulaToolCommand, "板块分析"},
    {kPickingToolCommand, "智能选股"},
    {kJointAnalysisCommand, "联动分析"},
};
// Must share no caption with kKnownPopups: the caption test adds up the hits in both sets and
// wants exactly one.
const std::set<std::string> kOurPopups = {"分析(&A)", "公式(&F)", "预警(&Y)", "工具(&T)", "服务(&V)",
                                          "窗口(&W)", "板块",     "分析周期", "多日分时", "多周期布局",
                                          "复权",     "画面移动", "页面拆分", "版面(&L)", "页面风格",
                                          "页面文件", "港股指数"};

// Walks depth first and hands the visitor the parent menu and the position of the pop-up in it,
// since a pop-up's caption belongs to the item in its parent. The visitor must not insert or
// remove items, as the walk goes on by position.
template <typename Visit> void VisitPopups(CMenu* menu, Visit visit) {
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i)
        if (CMenu* sub = menu->GetSubMenu(i)) {
            visit(menu, i);
            VisitPopups(sub, visit);
        }
}

// Walks the menu resource twice, first over the commands and then over the pop-ups, and holds each
// caption against the tables above. A command or pop-up added to the menu needs an entry there or
// this test fails.
TEST(MainMenuTable, EveryCaptionIsTheOneItsCommandIsKnownByOrOneOfOurOwn) {
    CMenu menu;
    ASSERT_TRUE(menu.Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(CMainFrame::kMainMenuResource))));
    std::set<UINT> seen;
    VisitCommands(&menu, [&](CMenu* popup, int position, UINT id) {
        const std::string caption = CaptionOf(popup, position);
        // insert reports false for an id it already holds. Having each id once also lets the next
        // test keep one text per command without losing any.
        EXPECT_TRUE(seen.insert(id).second) << id << " is in the menu twice";
        // One id may have several accepted captions: 29863 has three, and matching any of them is
        // enough. An id without an entry gives an empty range, so known stays false and
        // kOurCaptions has to supply the caption.
        const auto [first, last] = kKnownCaptions.equal_range(id);
        bool known = false;
        for (auto it = first; it != last; ++it)
            known = known || it->second == caption;
        const auto ours = kOurCaptions.find(id);
        EXPECT_TRUE(known || (ours != kOurCaptions.end() && ours->second == caption)) << id << " " << caption;
        EXPECT_STREQ(CommandCaption(id), caption.c_str()) << "the menu takes the command list's caption";
    });
    VisitPopups(&menu, [&](CMenu* popup, int position) {
        const std::string caption = CaptionOf(popup, position);
        // A sum of 0 means an unknown caption, and 2 means that the caption stands in both sets;
        // both fail.
        EXPECT_TRUE(kKnownPopups.count(caption) + kOurPopups.count(caption) == 1) << caption;
    });
    EXPECT_EQ(CaptionOf(&menu, 0), "系统(&S)");
    EXPECT_EQ(CaptionOf(&menu, 1), "报价(&Q)") << "the market pruning looks in the second pop-up";
    EXPECT_EQ(CaptionOf(&menu, static_cast<int>(menu.GetMenuItemCount()) - 1), "帮助(&H)");
}

// Checks the key table from both sides: the text that reached the menu items, and the entries that
// reached the accelerator table.
TEST(MainMenuTable, KeysStandAtTheRightOfTheirItemsAndTheFrameTranslatesItsOwn) {
    CMenu menu;
    ASSERT_TRUE(menu.Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(CMainFrame::kMainMenuResource))));
    // A command that the menu lacks reads as an empty string through operator[], so the
    // comparisons below also show that the item exists.
    std::map<UINT, std::string> texts;
    VisitCommands(&menu, [&](CMenu* popup, int position, UINT id) {
        CString text;
        // Reads the whole item text, with the tab and the key behind it.
        popup->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        texts[id] = text.GetString();
    });
    EXPECT_EQ(texts[kChooseIndicatorCommand], "选择指标...\tCtrl+I");
    EXPECT_EQ(texts[kFullScreenCommand], "全屏显示\tALT+ENTER");
    EXPECT_EQ(texts[kCompanyInfoCommand], "个股资料\tF10");
    EXPECT_EQ(texts[kTenDaysCommand], "最近10日\tAlt+0");
    // F5 stands in the key table for two commands. The text is looked up by command and not by
    // key, so sharing it is no conflict.
    EXPECT_EQ(texts[kTrendPageCommand], "分时走势\tF5") << "the page's key between trend and K-line";
    EXPECT_EQ(texts[kTickDetailCommand], "成交明细\tF1");
    EXPECT_EQ(texts[kTradeCommand], "交易(&D)\tF12");
    EXPECT_EQ(texts[kStarFieldCommand], "星空图") << "no key";

    const HACCEL keys = CreateMainMenuAccelerators();
    // The call with a null buffer returns the number of entries, which sizes the vector for the
    // second call. The entries are then copies, so the table can be destroyed before they are
    // examined.
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTable(keys, nullptr, 0)));
    ::CopyAcceleratorTable(keys, entries.data(), static_cast<int>(entries.size()));
    ::DestroyAcceleratorTable(keys);
    // Collects commands and not keys, so the two entries of kAddToBlockCommand become one element
    // here.
    std::set<UINT> translated;
    for (const ACCEL& entry : entries)
        translated.insert(entry.cmd);
    // Rows with null text need no menu item, such as the one for kVersionListCommand. The null
    // check comes first, so the message streams key.text only when there is a text.
    for (const MenuKey& key : MainMenuKeys())
        EXPECT_TRUE(key.text == nullptr || texts.count(key.command))
            << key.command << " " << key.text << " names an item of the menu";
    EXPECT_TRUE(translated.count(kFormulaManagerCommand));
    EXPECT_TRUE(translated.count(kAddToBlockCommand)) << "Ctrl+Z and Ctrl+A";
    // The commands checked from here on have kNamedOnly rows: the menu names their keys, but no
    // entry may translate them before the page or the key filter sees them.
    EXPECT_FALSE(translated.count(kCompanyInfoCommand)) << "F10 is the page's own key";
    EXPECT_FALSE(translated.count(kEscapeCommand)) << "and Esc";
    EXPECT_FALSE(translated.count(kDrawingBarCommand)) << "Ctrl+X is the frame's key filter's";
}

// Reads the states after WalkBar has gone over the bar, and then checks a choice of commands from
// different menus.
TEST_F(MainMenuWalkTest, BuiltCommandsStayEnabled) {
    CMenu* bar = Bar();
    std::map<UINT, bool> enabled;
    std::vector<std::string> idle;
    WalkBar(&idle);
    VisitCommands(bar, [&](CMenu* popup, int position, UINT id) {
        // Tests the grey bit alone, so a checked item still counts as enabled.
        enabled[id] = !(popup->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED);
    });
    // An id that the walk did not meet reads as false from the map, so a command that has dropped
    // out of the menu fails here too.
    for (UINT id :
         {kAppExitCommand, kStatusBarCommand, kTrendPageCommand, kTechAnalysisCommand, kHelpTopicsCommand,
          kFullScreenCommand, kZoomInCommand, kTrendIndicatorsCommand, kChatProgramCommand})
        EXPECT_TRUE(enabled[id]) << id << " " << CommandCaption(id);
}

// Drives the menu by keyboard. The menu loop runs inside the SendMessage that opens it, so the
// taps have to be queued in the script beforehand.
class MainMenuKeysTest : public MainMenuTest<ScriptedMainFrame> {
protected:
    // The script taps the keys, one each time the menu loop waits.
    void TapKeys(std::initializer_list<UINT> keys) {
        // The key is captured by value, because the function runs in the menu loop, long after
        // this loop's variable is gone.
        for (UINT key : keys)
            main->script.push_back([key](HWND) { platform::testing::TapKey(key); });
    }
    // Gives the raw handle, which is what main->opened records and can be compared with.
    HMENU BarPopup(int position) { return Bar()->GetSubMenu(position)->m_hMenu; }
};

// The letter opens "系统(&S)", Right moves on to "报价(&Q)" beside it, and Enter takes the item
// selected there. That makes two opened pop-ups and one command.
TEST_F(MainMenuKeysTest, AltSOpensTheSystemMenuRightTheQuotesAndEnterSendsTheChosenCommand) {
    TapKeys({VK_RIGHT, VK_RETURN});
    // SC_KEYMENU carries the mnemonic as a character in its last parameter, so 's' finds the bar
    // item marked &S, as Alt+S would.
    main->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 's');
    platform::testing::RunUntilIdle();
    // Stops the test if fewer than two pop-ups opened, because the next lines index the first two.
    ASSERT_GE(main->opened.size(), 2u);
    EXPECT_EQ(main->opened[0], BarPopup(kSystemPopup));
    EXPECT_EQ(main->opened[1], BarPopup(kQuotePopup));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kTrendPageCommand}) << "the quote menu's first item";
}

// "打印预览" of the system menu goes through the page frame to its page, which previews what it
// prints in a frame of its own.
TEST_F(MainMenuKeysTest, ThePrintPreviewOfTheSystemMenuPreviewsTheActivePage) {
    // As in the program, where the frame's page is its active view.
    frame->SetActiveView(page);
    // V is the mnemonic of "打印预览(&V)". In an open pop-up a mnemonic selects and runs its item at
    // once, so no Enter is needed.
    TapKeys({'V'});
    main->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 's');
    platform::testing::RunUntilIdle();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kPrintPreviewCommand});
    CZovPrintWnd* preview = page->GetPreviewFrame();
    // Asserted and not just expected, since the next line dereferences the pointer.
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(::IsWindowVisible(preview->m_hWnd));
    // The preview is a window of its own and is taken down here. The page must then have dropped
    // its pointer, which the null from GetPreviewFrame shows; the local pointer must not be used
    // after this.
    preview->DestroyWindow();
    platform::testing::RunUntilIdle();
    EXPECT_EQ(page->GetPreviewFrame(), nullptr);
}

// 打印 on the preview's bar prints the page that the preview showed and closes the preview.
TEST_F(MainMenuKeysTest, PrintOnThePreviewsBarPrintsTheActivePage) {
    frame->SetActiveView(page);
    // The preview is reached through the menu again, so the print button is tried in the state a
    // user would find it in.
    TapKeys({'V'});
    main->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 's');
    platform::testing::RunUntilIdle();
    CZovPrintWnd* preview = page->GetPreviewFrame();
    ASSERT_NE(preview, nullptr);
    // The button is a child of the bar and the bar a child of the preview, so it is found in two
    // steps by control id. Each step is asserted before its result is used.
    CWnd* bar = preview->GetDlgItem(0xE802);
    ASSERT_NE(bar, nullptr);
    CWnd* print = bar->GetDlgItem(0xE304);
    ASSERT_NE(print, nullptr);
    const std::string pdf = platform::testing::InProgramFolder("page.pdf");
    platform::testing::ModalAnswers answers;
    // The answer has to be in place before the click, because the print dialog is modal and comes
    // up while the click is being handled. It directs the output to the PDF file that is read back
    // below.
    answers.Choose(platform::ModalKind::Print, {pdf});
    print->SendMessage(BM_CLICK, 0, 0);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(answers.Unanswered().empty()) << "the print dialog came up";
    // The print command follows the preview command in the page frame's list, so the click on the
    // preview's bar was routed through the frame.
    EXPECT_EQ(frame->commands, (std::vector<UINT>{kPrintPreviewCommand, ID_FILE_PRINT}));
    const std::string printed = platform::testing::ReadTestFile(pdf);
    EXPECT_EQ(printed.substr(0, 4), "%PDF");
    // Counts the page objects in the PDF text. "/Type /Page" is also the start of "/Type /Pages",
    // the page tree's node, so a hit whose 12 characters spell the longer name adds nothing: one
    // tree node and two pages give three hits and a count of 2.
    size_t pages = 0;
    for (size_t at = printed.find("/Type /Page"); at != std::string::npos;
         at = printed.find("/Type /Page", at + 1))
        pages += printed.compare(at, 12, "/Type /Pages") != 0;
    EXPECT_GE(pages, 1u);
    EXPECT_EQ(page->GetPreviewFrame(), nullptr) << "the preview closed";
}

TEST_F(MainMenuKeysTest, EscClosesTheMenuWithoutACommand) {
    // It takes two presses: the first closes the pop-up and goes back to the bar, the second
    // leaves the bar.
    TapKeys({VK_ESCAPE, VK_ESCAPE});
    main->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 's');
    platform::testing::RunUntilIdle();
    // One opened pop-up means that Esc did not lead into a neighbouring menu on its way out.
    EXPECT_EQ(main->opened.size(), 1u);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(MainMenuKeysTest, TheFramesOwnKeysBecomeTheirCommands) {
    // Ctrl+I runs its command, whose indicator chooser comes up and is left as a user leaves it.
    platform::testing::ModalAnswers answers;
    // The message below names only the letter. The modifier is taken from the keyboard state, so
    // Ctrl must be down while PreTranslateMessage runs and up again before F10 is tried, which
    // would otherwise be Ctrl+F10.
    platform::testing::KeyDown(VK_CONTROL);
    MSG key{main->m_hWnd, WM_KEYDOWN, 'I', 0, 0, {}};
    EXPECT_TRUE(main->PreTranslateMessage(&key));
    platform::testing::KeyUp(VK_CONTROL);
    MSG f10{main->m_hWnd, WM_KEYDOWN, VK_F10, 0, 0, {}};
    main->PreTranslateMessage(&f10);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kChooseIndicatorCommand}) << "F10 stays the page's key";
}

// Sends four chords and tells their effects apart by the message boxes: all four are taken, but
// only the two with Ctrl+Alt+Shift+Enter may show one.
TEST_F(MainMenuKeysTest,
       CtrlAltShiftEnterSwitchesThePagesLayoutSettingsAndTheNeighbouringChordsAreOnlyTaken) {
    // Cleared first so that the zero checked at the end means the chords left this bit alone, and
    // not that it happened to be unset.
    GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
    platform::testing::ModalAnswers answers;
    // Holds the modifiers, offers the key to the frame and lets the modifiers go again. The result
    // is kept in a variable so that the keys are released before it returns; a modifier left down
    // would turn the next chord into another one.
    const auto chord = [this](std::initializer_list<UINT> held, WPARAM key) {
        for (UINT vk : held)
            platform::testing::KeyDown(vk);
        MSG down{main->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
        const BOOL taken = main->PreTranslateMessage(&down);
        for (UINT vk : held)
            platform::testing::KeyUp(vk);
        return taken;
    };
    EXPECT_TRUE(chord({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_RETURN));
    EXPECT_TRUE(chord({VK_CONTROL, VK_SHIFT}, VK_RETURN)) << "Ctrl+Shift+Enter is taken and does nothing";
    EXPECT_TRUE(chord({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_BACK));
    // The second press of the switching chord. With the two neighbours between the presses, the
    // boxes must still read first closed, then opened, with nothing in between.
    EXPECT_TRUE(chord({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_RETURN));
    const std::vector<std::string> boxes = answers.MessageBoxTexts();
    EXPECT_EQ(boxes, (std::vector<std::string>{"关闭版面设置！", "打开版面设置！"}))
        << "each press of the chord switches the page's settings and says which way";
    // The message boxes speak of the layout settings, while this bit belongs to the layout design;
    // the two must not be tied together.
    EXPECT_EQ(GetPublicData()->TestOptionBits(0, kLayoutDesignOption), 0)
        << "the layout design is another switch";
    EXPECT_TRUE(frame->commands.empty()) << "no page hears the chords";
}

using StyleMenusTest = MainMenuTest<>;

// Writes two colour templates, opens the pop-up that lists them, and picks the one that is not
// current.
TEST_F(StyleMenusTest, TheColourTemplateItemLeadsIntoTheTemplatesAndAChosenOneBecomesCurrent) {
    CPublicData& settings = *GetPublicData();
    // A copy of the name, put back at the end, because the test sets the style in the shared
    // settings object.
    const CString style = settings.m_windowStyle.m_name;
    settings.m_windowStyle.m_name = "经典风格";
    // Each section becomes one menu item, in the order written here: "黑色经典" gets
    // kFirstColourTemplateCommand and "白色经典" the id after it. The second is made current, so the
    // check mark has to move when the first is chosen.
    WriteIniString("黑色经典", "1", "0", GetConfigFilePath(kConfigColours));
    WriteIniString("白色经典", "1", "16777215", GetConfigFilePath(kConfigColours));
    settings.SetCurrentTemplates("白色经典", "", "");
    CMenu* styles = nullptr;
    // Finds the pop-up by a command it holds and not by its position, so rearranging the bar does
    // not break the test.
    VisitCommands(Bar(), [&styles](CMenu* popup, int, UINT id) {
        if (id == kColourTemplatesCommand)
            styles = popup;
    });
    ASSERT_NE(styles, nullptr);
    // Opens the pop-up twice because its list is filled on opening. If the second opening appended
    // to the first, more than the expected six entries would show.
    for (int opening = 0; opening < 2; ++opening) {
        main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(styles->m_hMenu), 0);
        std::vector<UINT> ids;
        for (UINT i = 0; i < styles->GetMenuItemCount(); ++i)
            ids.push_back(styles->GetMenuItemID(static_cast<int>(i)));
        // The 0 is the separator, which has no command id; the templates follow it.
        EXPECT_EQ(ids, (std::vector<UINT>{kDarkStyleCommand, kLightStyleCommand, kColourTemplatesCommand, 0,
                                          kFirstColourTemplateCommand, kFirstColourTemplateCommand + 1}))
            << "opening " << opening;
    }
    EXPECT_TRUE(styles->GetMenuState(kColourTemplatesCommand, MF_BYCOMMAND) & MF_GRAYED)
        << "it only heads the list";
    EXPECT_TRUE(styles->GetMenuState(kFirstColourTemplateCommand + 1, MF_BYCOMMAND) & MF_CHECKED);
    // Neither bit may be set: the template that is not current is unchecked, and it can be chosen.
    EXPECT_FALSE(styles->GetMenuState(kFirstColourTemplateCommand, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED));

    // SendMessage returns after the command has been handled, so the settings can be read at once.
    main->SendMessage(WM_COMMAND, kFirstColourTemplateCommand, 0);
    CString colour, font, key;
    settings.GetCurrentTemplates(colour, font, key);
    EXPECT_EQ(colour, "黑色经典");
    settings.m_windowStyle.m_name = style;
}

// Loads two window styles from the style file and opens two pop-ups, the one that lists the styles
// and the layout menu, to see that the styles land in the first alone.
TEST_F(StyleMenusTest, TheWindowStylesFillTheirOwnPopUpAndLeaveTheLayoutMenuAsItWas) {
    CPublicData& settings = *GetPublicData();
    const CString style = settings.m_windowStyle.m_name;
    const CString file = GetWindowStyleFile();
    // Names "交易风格" as the current style, which is why the second item is expected to carry the
    // mark. The file must be written before LoadWindowStyle reads it.
    WriteIniString("页面风格", "当前风格", "交易风格", file);
    WriteIniInt("经典风格", "风格ID", 128, file);
    WriteIniInt("交易风格", "风格ID", 256, file);
    // Emptied before loading, so that styles listed earlier cannot add to the two that the test
    // expects.
    settings.ListWindowStyles()->RemoveAll();
    settings.LoadWindowStyle();
    CMenu* styles = nullptr;
    CMenu* layouts = nullptr;
    // One walk finds both pop-ups. It has to come before the style pop-up is opened, since filling
    // it replaces the placeholder by which it is found.
    VisitCommands(Bar(), [&](CMenu* popup, int, UINT id) {
        if (id == kWindowStylePlaceholder)
            styles = popup;
        if (id == kDesignLayoutCommand)
            layouts = popup;
    });
    ASSERT_NE(styles, nullptr);
    ASSERT_NE(layouts, nullptr);
    main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(layouts->m_hMenu), 0);
    // Goes through the whole id range reserved for styles, both ends included, and not just the
    // two ids that two styles would take.
    for (UINT id = kFirstWindowStyleCommand; id <= kLastWindowStyleCommand; ++id)
        for (int i = 0; i < static_cast<int>(layouts->GetMenuItemCount()); ++i)
            EXPECT_NE(layouts->GetMenuItemID(i), id) << "no style lands beside the pop-up that lists them";
    main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(styles->m_hMenu), 0);
    // Puts caption and check state into one string, " *" marking a checked item. The single
    // comparison below then covers number, order, names and mark, and shows that the placeholder
    // has gone.
    std::vector<std::string> items;
    for (int i = 0; i < static_cast<int>(styles->GetMenuItemCount()); ++i)
        items.push_back(std::string(MenuItemCaption(styles, i).GetString()) +
                        (styles->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED ? " *" : ""));
    EXPECT_EQ(items, (std::vector<std::string>{"1.经典风格", "2.交易风格 *"}));
    // Takes the test's styles out of the settings again, along with the style name restored on the
    // next line.
    settings.ListWindowStyles()->RemoveAll();
    settings.m_windowStyle.m_name = style;
}

using ExitTest = MainMenuTest<main_frame_testing::StayingMainFrame>;

// Covers the exit item in two steps: it must be enabled once its pop-up has been initialised, and
// its command must end with no main frame object left.
TEST_F(ExitTest, TheSystemMenusExitIsEnabledAndClosesTheProgramThroughTheCloseSequence) {
    CMenu* system = CMenu::FromHandle(::GetMenu(main->m_hWnd))->GetSubMenu(kSystemPopup);
    // Sent by hand because no menu is really opened here; the item's state is read after the frame
    // has had its chance to update it.
    main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system->m_hMenu), 0);
    EXPECT_FALSE(system->GetMenuState(kAppExitCommand, MF_BYCOMMAND) & MF_GRAYED);
    main_frame_testing::ReadyToCloseAtOnce();
    // Set up before the command is sent, so that the close sequence runs under the test's clock
    // and the wait below takes no real time.
    platform::testing::FakeClock clock;
    main->SendMessage(WM_COMMAND, kAppExitCommand, 0);
    platform::testing::AdvanceClock(clock, 100);
    EXPECT_EQ(GetMainFrameObject(), nullptr) << "the main window closed, and its page frames with it";
    // The window is gone, so the fixture's pointer is cleared and nothing after the test can reach
    // through it.
    main = nullptr;
}

// The main menu on the display of an X server: the bar's pop-up opens under the item clicked, and
// the item clicked in it sends its command to the page frame.
class MainMenuOwnProcess : public MainMenuTest<ScriptedMainFrame, platform::testing::GtkWindowTest> {
protected:
    // Halves the sums in whole numbers, so edges at 10 and 21 give 15. For a rectangle that is not
    // empty the point lies inside.
    static POINT Centre(const RECT& rect) {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Takes screen coordinates. The move comes first, so the pointer is already over the target
    // when the button goes down.
    static void ClickAt(POINT screen) {
        platform::InjectMouse(WM_MOUSEMOVE, screen);
        platform::InjectMouse(WM_LBUTTONDOWN, screen);
        platform::InjectMouse(WM_LBUTTONUP, screen);
    }
};

// The click on the bar opens the pop-up, and the script then clicks an item while the pop-up is
// up. The positions are compared afterwards, from rectangles taken at the right moments.
TEST_F(MainMenuOwnProcess, AClickOnTheBarOpensAPopUpUnderItsItemAndAClickOnAnItemSendsItsCommand) {
    CMenu* bar = CMenu::FromHandle(::GetMenu(main->m_hWnd));
    // The window menu, short enough to hang under the bar on the small screen.
    const int windows = static_cast<int>(bar->GetMenuItemCount()) - 2;
    // The help menu is the last on the bar, so the window menu stands at the count less 2. The
    // assertion catches a bar whose order has changed before anything is clicked.
    ASSERT_EQ(CaptionOf(bar, windows), "窗口(&W)");
    CMenu* popup = bar->GetSubMenu(windows);
    RECT barItem{};
    ASSERT_TRUE(::GetMenuItemRect(main->m_hWnd, bar->m_hMenu, static_cast<UINT>(windows), &barItem));
    // -1 stands for not found, and the assertion after the loop stops the test before the value is
    // cast to an unsigned position.
    int position = -1;
    for (int i = 0; i < static_cast<int>(popup->GetMenuItemCount()); ++i)
        if (popup->GetMenuItemID(i) == kStatusBarCommand)
            position = i;
    ASSERT_GE(position, 0);
    // Declared outside the script because it is filled while the pop-up is on the screen and
    // compared after it has closed.
    RECT first{};
    // Must be set before the click on the bar, which starts the menu loop. It captures by
    // reference, so the locals it uses have to live until the command has arrived.
    main->script = {[&](HWND) {
        EXPECT_TRUE(::GetMenuItemRect(nullptr, popup->m_hMenu, 0, &first));
        RECT item{};
        EXPECT_TRUE(::GetMenuItemRect(nullptr, popup->m_hMenu, static_cast<UINT>(position), &item));
        ClickAt(Centre(item));
    }};
    ClickAt(Centre(barItem));
    // Waits for the command itself, since the injected clicks travel through the display and need
    // not have been handled when ClickAt returns.
    EXPECT_TRUE(Until([&] { return !frame->commands.empty(); }));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kStatusBarCommand});
    // The first item lies just inside the pop-up's border, under the bar's item; the pop-up moves left
    // as far as it must to stay on the screen.
    EXPECT_GE(first.top, barItem.bottom);
    // Leaves room for the pop-up's border: with the bar item's bottom at 40, a first item starting
    // at 40 to 47 passes.
    EXPECT_LT(first.top, barItem.bottom + 8);
    // Bounded on one side only, since a pop-up pushed back from the screen's edge may start well
    // left of its bar item.
    EXPECT_LE(first.left, barItem.left + 8);
    EXPECT_LE(first.right, platform::CurrentBackend().ScreenSize().cx);
}

} // namespace

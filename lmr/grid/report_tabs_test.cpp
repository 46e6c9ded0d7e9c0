/*
 * Feeds a table host with definition strings, ini sections and block menu commands, then checks
 * the tabs, captions, selection and stored key order that come out. A definition is a list of
 * fields split by semicolons: type, flags and market in hexadecimal, then a second text and
 * further options, so "82" is type 130. Tests that need bourses, a start page or ini sections set
 * them up before the host is made, because the host loads from them. Within a test the steps share
 * one host and its tab bar, so the order of calls decides the indices and duplicates expected
 * later.
 */
#include "lmr/grid/table_host_test_support.h"

#include "platform/base/file_functions.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using platform::testing::RunUntilIdle;

// The parts of a parsed tab that the tests compare, held as plain values so that an expected tab
// can be written as one braced list in the order of these fields.
struct ParsedTab {
    LONG type;
    LONG flags;
    WORD market;
    // The nonzero words of the parameter's extra array, in their order. A definition with a comma
    // list such as "5110,5120" fills it and leaves market 0.
    std::vector<WORD> groupMarkets;
    std::string second;
    // Whether the item's secondary flag is set, which moves the tab out of the main bar's visible
    // captions.
    bool secondary;
};

ParsedTab Describe(const TabItemData& item) {
    ParsedTab parsed{item.param.type, item.param.flags, item.param.code.market, {}, item.secondText,
                     (item.flags & TabItemData::kSecondary) != 0};
    // Zero words are unused slots of the array; dropping them lets a list of two markets compare
    // equal to a vector of two.
    for (WORD word : item.param.extra)
        if (word != 0)
            parsed.groupMarkets.push_back(word);
    return parsed;
}

TEST_F(TableHostTest, DefinitionLinesBecomeTabsOrNothing) {
    // Registers the kinds 1100, 1101 and 1102. The definitions below for 1105 (a bourse without
    // that kind) and 2101 (no such bourse) therefore find no name and give no tab.
    RegisterBourse(0x1100, {{"上证指数", 0x1100, 5}, {"上海A股", 0x1101, 5}, {"上海B股", 0x1102, 5}}, 0);
    MakeHost();
    struct Case {
        const char* caption;
        const char* definition;
        // When false, ParseTabDef must return null and the two fields after this one are not
        // looked at.
        bool tab;
        ParsedTab expected;
        const char* shownCaption;
    } cases[] = {
        {"自选商品", "82;300;6000;自选", true, {130, 0x300, 0x6000, {}, "自选", false}, "自选商品"},
        {"环球", "82;8100;5110,5120", true, {130, 0x8100, 0, {0x5110, 0x5120}, "", false}, "环球"},
        // Exactly five fields: filed in the bar's secondary list.
        {"附加", "82;8100;1101;x;0", true, {130, 0x8100, 0x1101, {}, "x", true}, "附加"},
        // The market's kind name replaces a caption that asks for it.
        {"市场名", "82;8100;1102", true, {130, 0x8100, 0x1102, {}, "", false}, "上海B股"},
        {"市场名", "82;8100;1105", false, {}, ""},
        {"市场名", "82;8100;2101", false, {}, ""},
        {"短", "82;8100", false, {}, ""},
        // A caption met twice (in any letter case) gives one tab.
        {"ZIXUAN", "82;300;6000", true, {130, 0x300, 0x6000, {}, "", false}, "ZIXUAN"},
        {"zixuan", "82;300;6000", false, {}, ""},
    };
    // The cases run on one host in the order listed: "zixuan" is refused because "ZIXUAN" became a
    // tab just before it.
    for (const Case& c : cases) {
        TabItemData* item = host->ParseTabDef(c.caption, c.definition, nullptr);
        ASSERT_EQ(c.tab, item != nullptr) << c.caption << " " << c.definition;
        // An expected null has been confirmed by the assertion above, and there is no item to
        // describe.
        if (item == nullptr)
            continue;
        const ParsedTab parsed = Describe(*item);
        EXPECT_EQ(c.expected.type, parsed.type) << c.definition;
        EXPECT_EQ(c.expected.flags, parsed.flags) << c.definition;
        EXPECT_EQ(c.expected.market, parsed.market) << c.definition;
        EXPECT_EQ(c.expected.groupMarkets, parsed.groupMarkets) << c.definition;
        EXPECT_EQ(c.expected.second, parsed.second) << c.definition;
        EXPECT_EQ(c.expected.secondary, parsed.secondary) << c.definition;
        EXPECT_STREQ(c.shownCaption, item->caption);
    }
    // The secondary definition went to the leading list, so the visible tabs are the others.
    EXPECT_EQ((std::vector<std::string>{"自选商品", "环球", "上海B股", "ZIXUAN"}), MainTabTexts());
}

TEST_F(TableHostTest, TabKindsCarryTheirPagesButtonsAndChildren) {
    // The group's children are the keys of the section that the definition names in its sixth
    // field, each with a definition of its own.
    Write("ReportTab.ini", "期货组", "铜", "82;8100;4201");
    Write("ReportTab.ini", "期货组", "铝", "82;8100;4202");
    Write("ReportTabUsr.ini", "外盘组", "原油", "82;8100;5401");
    MakeHost();
    // The fifth field 800 makes an HTML tab, and the sixth field is then its page.
    TabItemData* html = host->ParseTabDef("资讯", "82;8100;1101;;800;report.htm", nullptr);
    ASSERT_NE(nullptr, html);
    EXPECT_EQ("report.htm", std::string(html->page));
    // The kind is stored as the id of the bar's item, so it is read from the bar and not from the
    // returned data.
    EXPECT_EQ(CTableBaseWnd::kTabHtml, host->GetMainTabBar()->GetTCItem(0)->id);

    // With 40000000 in the fifth field the definition yields no tab item: the result is null, and
    // the caption "按钮" is absent from the list checked at the end.
    EXPECT_EQ(nullptr, host->ParseTabDef("按钮", "82;8100;1101;;40000000;下单;xiadan", nullptr));

    // The user's file names no children of "期货组": the installed file gives them.
    TabItemData* group = host->ParseTabDef("期货", "82;8100;4200;;100;期货组", nullptr);
    ASSERT_NE(nullptr, group);
    // The children keep the order of the keys in the file, so index 0 is "铜" and index 1 is "铝"
    // with market 4202.
    ASSERT_EQ(2u, group->children.size());
    EXPECT_STREQ("铜", group->children[0]->caption);
    EXPECT_EQ(0x4202, group->children[1]->param.code.market);
    // Here the section stands in the user's file, which is enough without an entry in the
    // installed one.
    TabItemData* foreign = host->ParseTabDef("外盘", "82;8100;5400;;100;外盘组", nullptr);
    ASSERT_NE(nullptr, foreign);
    ASSERT_EQ(1u, foreign->children.size());
    EXPECT_STREQ("原油", foreign->children[0]->caption);
    EXPECT_EQ((std::vector<std::string>{"资讯", "期货", "外盘"}), MainTabTexts());
}

TEST_F(TableHostTest, CaptionsLongerThanTheirFieldEndOnACharacter) {
    MakeHost();
    // 15 two-byte characters and a letter make 31 bytes; one more character does not fit.
    std::string text;
    for (int i = 0; i < 15; ++i)
        text += "股";
    // The caption handed over has 33 bytes. A cut at 31 falls exactly after the letter, so the
    // last character is dropped whole.
    TabItemData* item = host->ParseTabDef((text + "A股").c_str(), "82;8100;1101;第二段文字第二段文字第二段文字第二段文字", nullptr);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(text + "A", std::string(item->caption));
    // The second text is 20 characters, or 40 bytes; 30 bytes remain, which is 15 whole
    // characters, and a 31st byte would have been half of one.
    EXPECT_EQ(30u, std::strlen(item->secondText));
}

TEST_F(TableHostTest, TheStartPageSectionIsTheDictionaryOfTabs) {
    StartPage("自选");
    // These entries carry the full definitions; the section below has keys with empty values and
    // relies on this one to resolve them.
    Tabs("自选", {{"上海A股", "82;8100;1101"}, {"深圳A股", "82;8100;1201"}, {"自选商品", "82;300;6000;自选"}});
    // "不存在" has no entry in the start page's section, so it is expected to produce no tab.
    Tabs("沪深", {{"深圳A股", ""}, {"不存在", ""}});
    MakeHost();
    // The own-selection start page ends its tabs with "十".
    EXPECT_EQ((std::vector<std::string>{"上海A股", "深圳A股", "自选商品", "十"}), MainTabTexts());
    // The stored lines have the form caption=definition, the same form LoadTabs takes from a page.
    EXPECT_EQ("上海A股=82;8100;1101", std::string(host->GetTabDefs()[0]));
    // Loading selects the first tab when no remembered tab is given.
    EXPECT_EQ(0, host->GetMainTabBar()->GetCurSel());

    // Another section only names which of the start page's tabs to show.
    StockLinkParam param{};
    param.type = kReportQuote;
    // Loading replaces the tabs shown before: the three from the start page are gone afterwards,
    // while their definitions still serve as the dictionary.
    EXPECT_EQ(1, host->LoadTabs(&param, 0, "沪深", nullptr, nullptr));
    EXPECT_EQ((std::vector<std::string>{"深圳A股", "十"}), MainTabTexts());
    // A section without keys shows the start page's entry of its own name.
    EXPECT_EQ(1, host->LoadTabs(&param, 0, "自选商品", nullptr, nullptr));
    EXPECT_EQ((std::vector<std::string>{"自选商品", "十"}), MainTabTexts());
    // Only the report types of this window load tabs.
    param.type = 131;
    EXPECT_EQ(0, host->LoadTabs(&param, 0, "沪深", nullptr, nullptr));
}

TEST_F(TableHostTest, TheNightSectionListsEveryNightMarketAfterItsAllTab) {
    StartPage("期货");
    // This bourse has two kinds but gets one line below, with the first kind's name and code;
    // "豆粕夜盘" does not appear.
    RegisterBourse(0x4180, {{"大连夜盘", 0x4181, 3}, {"豆粕夜盘", 0x4182, 3}}, 0);
    RegisterBourse(0x4280, {{"上海夜盘", 0x4281, 0}}, 0);
    RegisterBourse(0x4380, {{"郑州夜盘", 0x4381, 2}}, 0);
    // A day bourse placed among the night ones: its 4101 must be absent from the lines.
    RegisterBourse(0x4100, {{"大连日盘", 0x4101, 2}}, 0);
    MakeHost();
    CStringArray lines;
    host->AddRorovoziTabs(lines, "夜盘");
    // One line for the "all" tab and one for each of the three night bourses, in ascending order
    // of code.
    ASSERT_EQ(4, lines.GetSize());
    // The "all" tab holds the market 418, a three-digit value, where the bourse tabs hold full
    // codes such as 4181.
    EXPECT_EQ("夜盘所有品种=82;8100;418;国内期货夜盘", std::string(lines[0]));
    EXPECT_EQ("大连夜盘=82;8100;4181;国内期货夜盘", std::string(lines[1]));
    EXPECT_EQ("上海夜盘=82;8100;4281;国内期货夜盘", std::string(lines[2]));
    EXPECT_EQ("郑州夜盘=82;8100;4381;国内期货夜盘", std::string(lines[3]));
    EXPECT_EQ((std::vector<std::string>{"夜盘所有品种", "大连夜盘", "上海夜盘", "郑州夜盘"}), MainTabTexts());
    CStringArray none;
    // The section name has to match exactly: with a trailing blank no line is added.
    host->AddRorovoziTabs(none, "夜盘 ");
    EXPECT_EQ(0, none.GetSize());
}

TEST_F(TableHostTest, ReportsAreFoundByTheirKindOfList) {
    MakeHost();
    host->ParseTabDef("上海A股", "82;8100;1101", nullptr);
    host->ParseTabDef("自选商品", "82;300;6000;自选", nullptr);
    // Parsed third, so its index is 2; "99" is type 153 and its flags are 5. The expected indices
    // below are the order of these four calls.
    host->ParseTabDef("排名", "99;5;1101", nullptr);
    host->ParseTabDef("外汇", "83;8100;800", nullptr);
    struct Case {
        LONG type;
        LONG flags;
        WORD market;
        // Position of the matching tab in the main bar; -1 when no tab matches the report.
        int index;
    } cases[] = {
        {130, 0x8100, 0x1101, 0},
        {130, 0x8100, 0x1201, -1},
        {130, 0x300, 0x1234, 1},
        {130, 0x200, 0x1234, -1},
        // Type 153 compares the low four bits of the flags, 131 the market words.
        {153, 0x2105, 0x9999, 2},
        {131, 0, 0x800, 3},
    };
    // The lookup changes the item it finds, so each case meets the tabs as the earlier ones left
    // them. For type 130 with flags 300 the market is not compared: 1234 still finds the tab
    // defined with 6000. For 153, flags 2105 and 5 agree in their low four bits.
    for (const Case& c : cases) {
        StockLinkParam param{};
        param.type = c.type;
        param.flags = c.flags;
        param.code.market = c.market;
        int index = -1;
        TabItemData* item = host->FindTabByParam(&param, &index, "新");
        // Even an unmatched report gets an item back, so callers must look at the index to learn
        // whether a listed tab was found.
        ASSERT_NE(nullptr, item) << c.type << " " << std::hex << c.flags;
        EXPECT_EQ(c.index, index) << c.type << " " << std::hex << c.flags;
        // A match also selects its tab in the bar; for an unmatched report the selection is not
        // checked.
        if (c.index >= 0) {
            EXPECT_EQ(c.index, host->GetMainTabBar()->GetCurSel());
        }
        // The item returned carries the market that was asked for, whatever its definition said:
        // the second tab now holds 1234 in place of 6000.
        EXPECT_EQ(c.market, item->param.code.market);
    }
    // An unmatched 131 falls back to the first item.
    StockLinkParam forex{};
    forex.type = 131;
    forex.code.market = 0x812;
    int index = 7;
    EXPECT_STREQ("上海A股", host->FindTabByParam(&forex, &index, "")->caption);
}

TEST_F(TableHostTest, FindOrAddTabReusesAScratchTabForUnlistedReports) {
    MakeHost();
    host->ParseTabDef("上海A股", "82;8100;1101", nullptr);
    StockLinkParam param{};
    param.type = kReportQuote;
    param.code.market = 0x1201;
    int index = -1;
    // 1201 matches neither the caption nor the market of the one listed tab, so a tab is appended
    // at index 1.
    TabItemData* scratch = host->FindOrAddTab("深圳A股", &param, &index, nullptr);
    EXPECT_EQ(1, index);
    param.code.market = 0x1202;
    // The same item comes back for another unlisted report: its parameter is overwritten and the
    // bar stays at two tabs instead of growing with each report opened.
    EXPECT_EQ(scratch, host->FindOrAddTab("深圳B股", &param, &index, nullptr));
    EXPECT_EQ(1, index);
    EXPECT_EQ(0x1202, scratch->param.code.market);
    EXPECT_EQ(2, host->GetMainTabBar()->GetItemCount());
    // Without a caption the result is null, although the scratch tab already holds this very
    // market.
    EXPECT_EQ(nullptr, host->FindOrAddTab("", &param, &index, nullptr));
    // A caption of a listed tab selects it, whatever its letter case and blanks.
    EXPECT_NE(scratch, host->FindOrAddTab("上海A股", &param, &index, nullptr));
    // The parameter still says 1202, so the caption outweighs the market in this lookup.
    EXPECT_EQ(0, index);
}

TEST_F(TableHostTest, TheLastTabCannotBeDeleted) {
    activeFrame.Reset();
    MakeHost();
    host->ParseTabDef("一", "82;8100;1101", nullptr);
    host->ParseTabDef("二", "82;8100;1102", nullptr);
    // Two tabs have the indices 0 and 1, so 2 is out of range and must be refused without touching
    // the bar.
    EXPECT_FALSE(host->DeleteTab(2));
    EXPECT_TRUE(host->DeleteTab(1));
    EXPECT_EQ((std::vector<std::string>{"一"}), MainTabTexts());
    // Index 0 is valid here; the refusal is due to its being the one tab left.
    EXPECT_FALSE(host->DeleteTab(0));
}

TEST(ReportTabPageRecordTest, OnlyWholeLinesAreKept) {
    ReportTabPageRecord record;
    CStringArray lines;
    lines.Add("上海A股=82;8100;1101");
    lines.Add("自选商品=82;300;6000;自选");
    // Each line is closed with CR LF, the last one included, which is how the text shows where a
    // whole line ends.
    record.JoinText(lines);
    EXPECT_EQ("上海A股=82;8100;1101\r\n自选商品=82;300;6000;自选\r\n", std::string(record.text));
    CStringArray back;
    record.SplitText(back);
    ASSERT_EQ(2, back.GetSize());
    EXPECT_EQ(std::string(lines[1]), std::string(back[1]));

    // Lines of 98 bytes and their CR LF: 144 of them fill 14400 bytes, the 145th does not fit.
    CStringArray many;
    for (int i = 0; i < 150; ++i) {
        CString line;
        // Three digits, the equals sign and 94 letters give the 98 bytes; with CR LF each line
        // takes 100.
        line.Format("%03d=%s", i, std::string(94, 'x').c_str());
        many.Add(line);
    }
    record.JoinText(many);
    // The array still holds the two lines of the first split. A count of 144 shows that it is
    // emptied first, since appending would give 146.
    record.SplitText(back);
    EXPECT_EQ(144, back.GetSize());
    EXPECT_EQ(std::string(many[143]), std::string(back[143]));
    // The last byte stays a terminator even with the text filled as far as whole lines allow.
    EXPECT_EQ('\0', record.text[ReportTabPageRecord::kTextSize - 1]);
}

TEST_F(TableHostTest, ThePageKeepsItsTabsAndTheCurrentOne) {
    CWnd* pageParent = frame;
    auto* page = MakeView<CViewCutPage>(CRect(0, 0, 500, 300), pageParent);
    // Built by hand because the host has to be a child of the page, whose tab record it reads and
    // writes.
    host = std::make_unique<CTableBaseWnd>();
    ASSERT_TRUE(host->Create(nullptr, CRect(0, 0, 500, 300), page, 101));
    CStringArray lines;
    lines.Add("上海A股=82;8100;1101");
    lines.Add("自选商品=82;300;6000;自选");
    // A line without an equals sign makes no tab, yet it must survive in the text saved later.
    lines.Add("不是一行");
    ReportTabPageRecord& record = host->GetPageTabRecord();
    // Set before loading, since LoadTabs takes the tab to select from the record.
    record.currentTab = 1;
    StockLinkParam param{};
    param.type = kReportQuote;
    // The section name is empty: the tabs come from the lines passed in, and the record supplies
    // the selection.
    ASSERT_EQ(1, host->LoadTabs(&param, 0, CString(), &lines, &record));
    EXPECT_EQ((std::vector<std::string>{"上海A股", "自选商品"}), MainTabTexts());
    EXPECT_EQ(1, host->GetMainTabBar()->GetCurSel());
    // The chosen tab's report comes back, named after a list's tab.
    EXPECT_EQ(0x6000, param.code.market);
    EXPECT_EQ("自选商品", std::string(param.GetName()));

    // A report with no line of its own is added to the lines the page keeps.
    StockLinkParam other{};
    other.type = kReportQuote;
    other.flags = 0x8100;
    other.code.market = 0x1201;
    int index = -1;
    host->FindOrAddTab("深圳A股", &other, &index, nullptr);
    host->SaveTabsToPage(0, FALSE);
    // Adding the report also selected it, so the saved index moves from 1 to 2.
    EXPECT_EQ(2, record.currentTab);
    // The new line is composed from the parameter: type 130 as "82", flags, market, then an empty
    // second text after the last semicolon.
    EXPECT_EQ(std::string("上海A股=82;8100;1101\r\n自选商品=82;300;6000;自选\r\n不是一行\r\n深圳A股=82;8100;1201;\r\n"),
              std::string(record.text));
    // Saving again with the other flag must keep the same current tab.
    host->SaveTabsToPage(0, TRUE);
    EXPECT_EQ(2, record.currentTab);
}

TEST_F(TableHostTest, GroupMarketsFillTheirMemberList) {
    struct Case {
        WORD market;
        // The words expected at the start of the extra array; empty for a market that is no group.
        // 5623 gives 5620, so a member code may differ from the market asked for.
        std::vector<WORD> members;
    } cases[] = {
        {0x4110, {0x4110, 0x4180, 0x4190}},
        {0x5D80, {0x5D80, 0x5D90, 0x5DA0, 0x5DB0, 0x5DC0}},
        {0x5623, {0x5620}},
        {0x5415, {0x5310, 0x5320, 0x5410}},
        {0x1101, {}},
    };
    for (const Case& c : cases) {
        StockLinkParam param{};
        param.code.market = c.market;
        param.extra[40] = 0x9999;
        CTableBaseWnd::FillMarketGroup(&param);
        std::vector<WORD> members(param.extra, param.extra + c.members.size());
        EXPECT_EQ(c.members, members) << std::hex << c.market;
    }
    StockLinkParam world{};
    world.code.market = 0x5113;
    CTableBaseWnd::FillMarketGroup(&world);
    // The two world groups differ in content and length: 5113 fills at least 34 slots, while 5100
    // leaves slot 33 at zero.
    EXPECT_EQ(0x5123, world.extra[3]);
    EXPECT_EQ(0x5250, world.extra[33]);
    // Cleared between the calls so that slot 33 cannot keep the 5250 of the first fill.
    world = StockLinkParam{};
    world.code.market = 0x5100;
    CTableBaseWnd::FillMarketGroup(&world);
    EXPECT_EQ(0x5162, world.extra[3]);
    EXPECT_EQ(0, world.extra[33]);
}

TEST_F(TableHostTest, MyBlocksMovesRewriteTheKeyOrderAndTheSystemBlockStays) {
    StartPage("自选");
    Tabs("我的板块", {{"我的板块", "82;300;6000;自选"}, {"上海A股", "82;8100;1101"}, {"深圳A股", "82;8100;1201"},
                   {"全球指数", "82;8100;5110;外盘"}});
    Tabs("自选", {{"上海A股", "82;8100;1101"}});
    RegisterSmallReport();
    StockLinkParam pageParam{};
    pageParam.type = kReportQuote;
    // The hook hands out the address of pageParam, and the host writes the opened block into it.
    // The lambda holds a reference, so pageParam is declared first and outlives the handle.
    const ServiceHandle activePageRecord =
        GetTableHostHooks().activePageRecord.Fill([&pageParam] { return &pageParam; });
    MakeHost(&pageParam);
    CZovCoolTab* bar = host->GetMyBlocksTabBar();
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(4, bar->GetItemCount());

    // "深圳A股" one place to the left, then the first movable entry refuses to go further.
    bar->SetCurSel(2);
    // Commands act on the selected entry: 3 moves it left, 4 moves it right and 1 deletes it.
    host->OnMyBlockCommand(3);
    EXPECT_EQ((std::vector<std::string>{"我的板块", "深圳A股", "上海A股", "全球指数"}), KeysOf("我的板块"));
    // A move also opens the moved entry, so the page's parameter now names its market.
    EXPECT_EQ(0x1201, pageParam.code.market);
    // Index 1 is the leftmost place an entry can reach, because index 0 belongs to the system
    // block.
    bar->SetCurSel(1);
    host->OnMyBlockCommand(3);
    EXPECT_EQ((std::vector<std::string>{"我的板块", "深圳A股", "上海A股", "全球指数"}), KeysOf("我的板块"));
    // The last entry does not move right.
    bar->SetCurSel(3);
    host->OnMyBlockCommand(4);
    EXPECT_EQ((std::vector<std::string>{"我的板块", "深圳A股", "上海A股", "全球指数"}), KeysOf("我的板块"));

    // Deleting the entry shown opens its neighbour.
    bar->SetCurSel(2);
    host->OnMyBlockCommand(1);
    EXPECT_EQ((std::vector<std::string>{"我的板块", "深圳A股", "全球指数"}), KeysOf("我的板块"));
    EXPECT_EQ(0x5110, pageParam.code.market);
    EXPECT_EQ(2, bar->GetCurSel());

    // The system block answers with a warning and stays.
    platform::testing::ModalAnswers answers;
    // The reply is queued before the command because the warning is modal and is answered while
    // the command runs.
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    bar->SetCurSel(0);
    host->OnMyBlockCommand(1);
    EXPECT_EQ((std::vector<std::string>{"我的板块", "深圳A股", "全球指数"}), KeysOf("我的板块"));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("系统板块不能删除!", answers.Requests()[0].text);
    EXPECT_EQ("警告：", answers.Requests()[0].caption);
}

TEST_F(TableHostTest, AddingAMarketToMyBlocksTakesItsLinkTableCaption) {
    // The link table maps a section name to its markets: 1201 leads to the section "沪深", whose
    // entry for that market supplies the caption "深证A股".
    Tabs("链表", {{"沪深", "1101,1201"}});
    Tabs("沪深", {{"上证A股", "82;8100;1101"}, {"深证A股", "82;8100;1201"}});
    MakeHost();
    StockLinkParam param{};
    param.type = kReportQuote;
    param.flags = 0x8100;
    param.code.market = 0x1201;
    EXPECT_EQ("深证A股", std::string(host->AddMarketToMyBlocks(&param)));
    // No link table written here lists 5110, yet the market still receives a caption and a
    // definition with a second text.
    param.code.market = 0x5110;
    EXPECT_EQ("全球指数", std::string(host->AddMarketToMyBlocks(&param)));
    EXPECT_EQ((std::vector<std::string>{"深证A股", "全球指数"}), KeysOf("我的板块"));
    // The stored value is a complete definition that can be parsed again, not merely the market
    // code.
    EXPECT_EQ("82;8100;5110;外盘", std::string(ReadIniText("我的板块", "全球指数", "", settings + "ReportTab.ini")));
}

} // namespace

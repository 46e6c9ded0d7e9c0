// The page frame's keyboard codes, the pages that dragged names select, and the items it applies
// itself: an instrument given to its page through the page's F9, a broker seat to its list.
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/settings/favorite_groups.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/test_environment.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KeyboardCodeTest, CodesBecomePageRequestsAndOthersLeaveTheRecord) {
    const struct {
        int code;
        int mapped;
        LONG type;
        DWORD flags;
        WORD market;
    } cases[] = {
        {3, 1, 130, 0x8100, 0x1201},
        {9, 1, 130, 0x8100, 0x1206},
        {31, 1, 272, 0x140, 0x110E},
        {61, 1, 272, 0x140, 0x1101},
        {70, 1, 272, 0x140, 0x120B},
        {71, 1, 80, 28514, 28513},
        {76, 1, 80, 28519, 28513},
        {87, 1, 272, 0x14A, 0x1208},
        {89, 1, 272, 0x14A, 0x1206},
        {90, 1, 272, 0x14A, 0x120B},
        {8101, 1, 272, 0x0100014A, 0x1101},
        {9063, 1, 272, 0x3F00014A, 0x120B},
        {8600, 1, 272, 0x0000014A, 0x1203},
        {0, 0, 7, 7, 7},
        {10, 0, 7, 7, 7},
        {30, 0, 7, 7, 7},
        {77, 0, 7, 7, 7},
        {88, 0, 7, 7, 7},
        {8701, 0, 7, 7, 7},
        {8801, 0, 7, 7, 7},
        {9101, 0, 7, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        StockLinkParam record{};
        record.type = 7;
        record.flags = 7;
        record.code.market = 7;
        EXPECT_EQ(CUOChildFrame::MapKeyCodeToCommand(&record, c.code), c.mapped);
        EXPECT_EQ(record.type, c.type);
        EXPECT_EQ(static_cast<DWORD>(record.flags), c.flags);
        EXPECT_EQ(record.code.market, c.market);
    }
    EXPECT_EQ(CUOChildFrame::MapKeyCodeToCommand(nullptr, 61), 0);
}

TEST(DragItemPageTest, TheNameSelectsThePage) {
    const struct {
        const char* name;
        WPARAM kind;
        int page;
    } cases[] = {
        {"abc", 4103, 26201},  {"0", 4096, 30241},  {"3", 4096, 26201},  {"01", 4096, 26023},
        {"02", 4096, 26023},   {"05", 4096, -5},    {"06", 4096, 26236}, {"09", 4096, 29797},
        {"10", 4096, 28491},   {"61", 4096, 26201}, {"73", 4096, 28691}, {"85", 4096, 29856},
        {"8501", 4096, 29856}, {"88", 4096, -1},    {"31", 4096, -1},    {"123", 4096, -1},
        {"600000", 4096, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUOChildFrame::PageForDragItem(c.name, c.kind), c.page) << c.name;
    // An empty name follows the wizard's market: its 0x1400 group opens the quote report.
    PageOpenParam* wizard = GetCurrentPageParam();
    wizard->Reset();
    wizard->code.market = 0x1403;
    EXPECT_EQ(CUOChildFrame::PageForDragItem("", 4096), 26201);
    wizard->code.market = 0x1101;
    EXPECT_EQ(CUOChildFrame::PageForDragItem("", 4096), -1);
    wizard->Reset();
}

class FrameDragTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<frame_testing::KeyRecordingPage>();
        StockLinkParam record{};
        record.type = 105;
        record.flags = 0x00030006;
        page->SetPageRecord(&record);
        GetCurrentPageParam()->Reset();
    }
    void TearDown() override {
        GetCurrentPageParam()->Reset();
        PageFrameTest::TearDown();
    }
    LRESULT Drag(WPARAM kind, const void* item) {
        return frame->SendMessage(messages::CompileDragDataMessage(), kind, reinterpret_cast<LPARAM>(item));
    }
    frame_testing::KeyRecordingPage* page = nullptr;
};

TEST_F(FrameDragTest, AWizardCodeGoesToThePageAsItsRecordAndItsApplyKey) {
    PageOpenParam item;
    item.Reset();
    item.pageId = 4096;
    item.code.market = 0x1101;
    std::memcpy(item.code.code, "600004", 6);
    EXPECT_NE(frame->ApplyDragItem(4096, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(std::memcmp(page->GetPageRecord()->code.code, "600004", 6), 0);
    EXPECT_EQ(page->GetPageRecord()->type, 105) << "the page keeps its kind";
    EXPECT_EQ(page->keys, (std::vector<std::pair<WPARAM, LPARAM>>{{120, 0x1000}}));
    EXPECT_EQ(std::memcmp(GetCurrentPageParam()->code.code, "600004", 6), 0) << "the wizard entry holds it";

    // Codes of pages the wizard opens elsewhere end without touching the page.
    page->keys.clear();
    for (const char* name : {"6", "61", "8", "8101"}) {
        item.SetName(name);
        EXPECT_EQ(Drag(4096, &item), 0) << name;
    }
    EXPECT_TRUE(page->keys.empty());
}

TEST_F(FrameDragTest, ABrokerSeatReachesItsListWithItsFourCharactersOnly) {
    struct {
        char seat[4] = {'1', '2', '3', '4'};
        char after[4] = {'9', '9', '9', '\0'};
    } buffer;
    EXPECT_EQ(Drag(CUOChildFrame::kDragBrokerSeat, &buffer), 0) << "no list to show it in";
    std::vector<std::string> shown;
    const ServiceHandle brokerSeatOpener =
        CUOChildFrame::BrokerSeatOpener.Fill([&](CWnd* parent, LPCSTR seat) {
            EXPECT_EQ(parent, frame);
            shown.emplace_back(seat);
            return shown.back() == "1234" ? 1 : -1;
        });
    EXPECT_EQ(Drag(CUOChildFrame::kDragBrokerSeat, &buffer), 1);
    buffer.seat[2] = '\0';
    EXPECT_EQ(Drag(CUOChildFrame::kDragBrokerSeat, &buffer), -1);
    EXPECT_EQ(shown, (std::vector<std::string>{"1234", "12"}));
}

// The texts of a list of indicator groups, one a group, appended to the notes.
void NoteGroups(LPARAM list, std::vector<std::string>* notes) {
    for (const ZovWizardData* group : *reinterpret_cast<std::vector<ZovWizardData*>*>(list))
        notes->push_back(FavoriteGroupsText({const_cast<ZovWizardData*>(group)}).GetString());
}

// A page that notes the indicator groups it is given.
class GroupRecordingPage : public CViewCutPage {
public:
    int OnCompileDragData(WPARAM code, LPARAM data) override {
        if (code == 0x1009 && data != 0)
            NoteGroups(data, &groups);
        return 0;
    }
    std::vector<std::string> groups;
};

// The page's 视图组合 menu and the formula tree name a favourite combination by a plain text: the
// page gets its groups after the first of its daily starting layout.
TEST_F(FrameDragTest, AFavouriteCombinationNamedByItsTextReachesThePageAfterTheStartingLayout) {
    StandInApp profile;
    auto* groupPage = AddPage<GroupRecordingPage>();
    SaveFavoriteEntry("我的组合", "KLINE,MA;MACD;KDJ");
    GetMarvaneApp()->WriteProfileString("日线初始指标组合", "日线初始指标组合", "KLINE,BOLL;VOL");
    EXPECT_EQ(Drag(4104, "我的组合"), 1);
    EXPECT_EQ(groupPage->groups, (std::vector<std::string>{"KLINE,BOLL", "KLINE,MA", "MACD", "KDJ"}));

    groupPage->groups.clear();
    EXPECT_EQ(Drag(4104, "没有的组合"), 1);
    EXPECT_EQ(groupPage->groups, (std::vector<std::string>{"KLINE,BOLL"})) << "only the starting layout";
    EXPECT_EQ(Drag(4104, nullptr), 0);
}

// A pane that notes the groups its page hands it and every other command by its code.
class GroupNotingPane : public views_testing::StubPane {
public:
    using StubPane::StubPane;
    int OnPaneCommand(int command, LPARAM data) override {
        if (command == 0x1000 && data != 0)
            NoteGroups(data, &commands);
        else
            commands.push_back(std::to_string(command));
        return 0;
    }
    std::vector<std::string> commands;
};

// The 视图组合 menu of a split page's K-line: the frame offers the combination to the page by its
// name first, and the page leaves it to the frame, which hands the K-line the combination's groups.
TEST_F(FrameDragTest, AViewCombinationChosenOnASplitPageReachesItsKLineAsGroups) {
    StandInApp profile;
    frame->SetPageId(static_cast<int>(kSplitPageId));
    auto* kline = AddPage<CViewCutPage>();
    GroupNotingPane pane(CRect(0, 0, 10, 10), "K-line");
    kline->AddObject(&pane);
    kline->SetCurrentCut(&pane);
    frame->SetActiveView(kline);
    frame->SetActivePage(kline);
    SetLastActiveChildFrame(frame);
    SaveFavoriteEntry("我的组合", "KLINE,MA;MACD");
    GetMarvaneApp()->WriteProfileString("日线初始指标组合", "日线初始指标组合", "KLINE,BOLL");
    kline->SendMessage(WM_COMMAND, 28858, 0);
    EXPECT_EQ(pane.commands, (std::vector<std::string>{"KLINE,BOLL", "KLINE,MA", "MACD"}));
    SetLastActiveChildFrame(nullptr);
    kline->SetCurrentCut(nullptr);
    kline->RemoveObject(&pane);
}

TEST_F(FrameDragTest, ALinkRecordOpensInThePageOfItsKind) {
    std::vector<int> asked;
    const ServiceHandle pageFrameOpener =
        PageFrameOpener.Fill([&](int pageId, int, const StockUserInfo*, UINT) -> CPageFrameBase* {
            asked.push_back(pageId);
            return nullptr;
        });
    const struct {
        LONG type;
        LONG flags;
        std::vector<int> asked;
    } cases[] = {
        {130, 0x8100, {26201}},
        {272, 0x804A, {29856}}, // the comprehensive ranking's charts
        {272, 0x0140, {26201}},
        {105, 0x0006, {}},
    };
    for (const auto& c : cases) {
        asked.clear();
        PageOpenParam item;
        item.Reset();
        item.link.type = c.type;
        item.link.flags = c.flags;
        EXPECT_EQ(Drag(4115, &item), 0);
        EXPECT_EQ(asked, c.asked) << c.type << "/" << c.flags;
    }
}

TEST_F(FrameDragTest, OnlyAPlainTypedCharacterOpensTheKeyboardWizard) {
    ASSERT_EQ(GetApiCompile().Load(), 1);
    auto type = [&](UINT character) {
        page->SetFocus();
        platform::testing::AsAnswerToKeyIn(page->m_hWnd, [&] { frame->SendMessage(WM_CHAR, character, 0); });
        platform::testing::RunUntilIdle();
        return ::GetFocus() != page->m_hWnd;
    };
    // Characters the pages use as keys never open it, nor a character after a consumed key.
    for (UINT key : {UINT{'+'}, UINT{'-'}, UINT{'*'}, UINT{'/'}, UINT{13}, UINT{27}, UINT{8}})
        EXPECT_FALSE(type(key)) << key;
    CUOChildFrame::SetSkipNextChar(TRUE);
    EXPECT_FALSE(type('6'));
    platform::testing::KeyDown(VK_CONTROL);
    EXPECT_FALSE(type('6')) << "with Ctrl held";
    platform::testing::KeyUp(VK_CONTROL);
    EXPECT_TRUE(type('6')) << "the wizard takes the typing";
    GetApiCompile().CloseCompile(0);
    platform::testing::RunUntilIdle();
}

} // namespace

namespace {

// A page that notes the formula notices it hears.
class FormulaNoticePage : public CViewCutPage {
public:
    void OnFormulaUpdate(WPARAM notice, LPARAM formula) override {
        heard->push_back({this, notice, formula});
        CViewCutPage::OnFormulaUpdate(notice, formula);
    }
    struct Notice {
        CViewCutPage* page;
        WPARAM notice;
        LPARAM formula;
    };
    std::vector<Notice>* heard = nullptr;
};

using FrameFormulaUpdateTest = frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame>;

// A formula compiled again reaches every page of the frame, the current one last.
TEST_F(FrameFormulaUpdateTest, AFormulaCompiledAgainReachesEveryPageTheCurrentOneLast) {
    std::vector<FormulaNoticePage::Notice> heard;
    auto* other = AddPage<FormulaNoticePage>();
    auto* current = AddPage<FormulaNoticePage>();
    other->heard = current->heard = &heard;
    frame->GetViewList()->assign({current, other});
    int formula = 0;
    const LPARAM given = reinterpret_cast<LPARAM>(&formula);
    EXPECT_EQ(frame->SendMessage(messages::CompileUpdateDataMessage(), 12345, given), 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].page, other);
    EXPECT_EQ(heard[1].page, current);
    EXPECT_EQ(heard[1].notice, 12345u);
    EXPECT_EQ(heard[1].formula, given);
}

} // namespace

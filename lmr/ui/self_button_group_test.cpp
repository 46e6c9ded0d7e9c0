// A group as its bar files make it: which lines become buttons, which pictures they need, where the
// more button goes, and what the group writes back.
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_button_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

namespace {

using namespace self_button_testing;

// The name is joined straight onto the folder path, so that path must already end in a separator.
CString SettingPath(const char* name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}

// Lists the command ids in group order, so one comparison checks order, count and duplicates
// together.
std::vector<int> CommandsOf(const SelfButtonGroup& group) {
    std::vector<int> ids;
    for (int i = 0; i < group.Count(); ++i)
        ids.push_back(group.At(i)->commandId);
    return ids;
}

// Each test writes its own bar file and loads a group from it; the two picture sets made in SetUp
// are the ones most lines name.
class SelfButtonGroupTest : public SelfButtonTest {
protected:
    void SetUp() override {
        SelfButtonTest::SetUp();
        // A hot colour of 0 makes WriteButtonPictures skip the hot file, so these buttons have a
        // white normal and a black normal picture of 40 by 20 and no hot one.
        WriteButtonPictures("行情", 0xFFFFFF, 0);
        WriteButtonPictures("分析", 0xFFFFFF, 0);
    }
};

// Five lines give two buttons. Line a stops before its command field, d names a picture that was
// never written, and e points outside the images folder, where there is none either. Line b shows
// that fields are trimmed and an eighth one is ignored; c shows that three fields are enough.
TEST_F(SelfButtonGroupTest, LinesBecomeButtonsByTheirFields) {
    WriteSettingFile("TopTitleButton.cfg", "[通用]\n"
                                           "a=行情,0\n"
                                           "b=行情,0x8000,10, t , p , tip , 标题 ,extra\n"
                                           "c=行情,32,11\n"
                                           "d=没有图,0,12\n"
                                           "e=..\\行情,0,13\n");
    SelfButtonGroup group;
    ASSERT_EQ(2, group.Load("通用", "TopTitleButton.cfg", nullptr, 0));
    const CSelfButton* first = group.At(0);
    // Read as decimal, 0x8000 ends at the x and leaves 0, so this button is not taken for a more
    // button.
    EXPECT_EQ(0u, first->flags) << "flags are decimal only";
    EXPECT_EQ(10, first->commandId);
    EXPECT_EQ(CString("t"), first->target);
    EXPECT_EQ(CString("p"), first->param);
    EXPECT_EQ(CString("tip"), first->tip);
    EXPECT_EQ(CString("标题"), first->caption);
    EXPECT_EQ(&group, first->group);
    EXPECT_EQ(32u, group.At(1)->flags);
    // A missing file counts as an empty one: the load returns 0.
    EXPECT_EQ(0, SelfButtonGroup().Load("通用", "NoSuch.cfg", nullptr, 0));
}

TEST_F(SelfButtonGroupTest, OnlyTheLastMoreButtonStaysAndGoesLast) {
    WriteSettingFile("TopTitleButton.cfg", "[Right]\n"
                                           "1=行情,32768,1,更多A\n"
                                           "2=行情,0,2\n"
                                           "3=行情,4096,3,更多B\n"
                                           "4=行情,0,4\n"
                                           "[更多A]\n1=行情,0,5\n"
                                           "[更多B]\n1=行情,0,6\n2=行情,0,7\n");
    SelfButtonGroup group;
    ASSERT_EQ(3, group.Load("Right", "TopTitleButton.cfg", nullptr, 1));
    EXPECT_EQ((std::vector<int>{2, 4, 3}), CommandsOf(group));
    EXPECT_EQ(1, group.mode);
    const CSelfButton* more = group.Last();
    // The fourth field names the section that holds the sub-buttons. 更多B has two lines and 更多A
    // one, so a count of 2 shows that the surviving button brought its own list.
    ASSERT_EQ(2u, more->subButtons.size());
    EXPECT_EQ(2u, more->menuItems.size());
    EXPECT_EQ(7, more->subButtons[1]->commandId);
    // Sub-buttons point to the strip's group, not to a group of their own.
    EXPECT_EQ(&group, more->subButtons[1]->group);
}

// The section 列表 exists in both files with different lengths, so the number of sub-buttons tells
// which file was read: two lines from Resources.cfg for 行情2, one from the bar file itself for 行情1.
TEST_F(SelfButtonGroupTest, TheSecondQuotesStripTakesItsListFromResources) {
    const std::string lines = "[行情2]\n1=行情,32768,1,列表\n";
    WriteSettingFile("TopTitleButton.cfg", lines + "[行情1]\n1=行情,32768,1,列表\n[列表]\n1=行情,0,8\n");
    WriteSettingFile("Resources.cfg", "[列表]\n1=行情,0,9\n2=行情,0,10\n");
    struct Case {
        const char* section;
        size_t subs;
    } cases[] = {{"行情2", 2}, {"行情1", 1}};
    for (const Case& c : cases) {
        SelfButtonGroup group;
        ASSERT_EQ(1, group.Load(c.section, "TopTitleButton.cfg", nullptr, 0)) << c.section;
        EXPECT_EQ(c.subs, group.Last()->subButtons.size()) << c.section;
    }
}

TEST_F(SelfButtonGroupTest, PictureNamesPickTheFilesOfBothSkins) {
    WritePicture(3, "q.bmp", 30, 10, 0xFFFFFF);
    WritePicture(3, "q.bmp.bmp", 30, 10, 0xFF0000);
    WritePicture(5, "q.bmp", 30, 10, 0);
    WriteSettingFile("TopTitleButton.cfg", "[A]\n1=q.bmp,0,1\n2=行情,0,2\n3=q,0,3\n");
    SelfButtonGroup group;
    ASSERT_EQ(2, group.Load("A", "TopTitleButton.cfg", nullptr, 0));
    EXPECT_NE(nullptr, group.At(0)->ImageWhiteHot.m_hObject) << "q.bmp.bmp";
    // Only face 3 was given a q.bmp.bmp, so the black hot picture stays empty while the button
    // itself still loads.
    EXPECT_EQ(nullptr, group.At(0)->ImageBlackHot.m_hObject);
    EXPECT_EQ(CRect(0, 0, 30, 10), group.At(0)->GetImageRect());
    EXPECT_EQ(nullptr, group.At(1)->ImageWhiteHot.m_hObject);
    EXPECT_EQ(CRect(0, 0, 40, 20), group.At(1)->GetImageRect());
}

// With advanced set to 1 the lines need no picture name, and the cell size comes from the captions
// and the settings instead of from a picture.
TEST_F(SelfButtonGroupTest, CodeDrawnCellsFitTheWidestCaption) {
    WriteSettingFile("TopTitleButton.cfg", "[A]\n1=,0,1,,,,短\n2=,0,2,,,,长一些的标题\n");
    SelfDrawBarSettings settings;
    settings.advanced = 1;
    settings.height = 30;
    settings.bubToButDist = 7;
    SelfButtonGroup group;
    ASSERT_EQ(2, group.Load("A", "TopTitleButton.cfg", &settings, 0));
    Canvas canvas(10, 10);
    // The expected width is measured in the default GUI font; it matches only while the group
    // measures its captions in that same font.
    canvas.dc.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    // The length 12 passed below counts bytes: six characters of two bytes each.
    SIZE wide{};
    ::GetTextExtentPoint32(canvas.dc, "长一些的标题", 12, &wide);
    // All cells share one width, that of the longest caption plus 4. The height is the configured
    // 30 less 2, and the gap is bubToButDist.
    EXPECT_EQ(wide.cx + 4, group.cellWidth);
    EXPECT_EQ(28, group.cellHeight);
    EXPECT_EQ(7, group.gap);
    EXPECT_EQ(CRect(), group.At(0)->GetImageRect()) << "no pictures are loaded";
}

// The user's list holds the keys of the 分类 section, and its order decides the order of the
// buttons. The commands 1 to 3 differ from the keys so that the two cannot be confused.
TEST_F(SelfButtonGroupTest, KLineButtonsComeFromTheUsersListForTheAnalysisStripOnly) {
    WriteSettingFile("Resources.cfg",
                     "[分类]\n28519=分析,0,1,28519\n28520=分析,0,2,28520\n28521=分析,0,3,28521\n");
    // The file exists but lacks the list's key, which is the case that falls back to the default
    // list.
    WriteSettingFile("UserSeting\\UserSeting.ini", "[其他]\n");
    SelfButtonGroup other;
    EXPECT_EQ(0, other.LoadKLineButtons("行情1", "Resources.cfg", nullptr, 0));
    SelfButtonGroup defaults;
    EXPECT_EQ(3, defaults.LoadKLineButtons("分析", "Resources.cfg", nullptr, 0)) << "the default list";
    WriteIniString("分类", "MainFrmTopTitle_KLineBtn", "28520;28519;",
                   SettingPath("UserSeting\\UserSeting.ini"));
    SelfButtonGroup listed;
    ASSERT_EQ(2, listed.LoadKLineButtons("分析", "Resources.cfg", nullptr, 0));
    EXPECT_EQ((std::vector<int>{2, 1}), CommandsOf(listed));
    // Removal goes by command (2 is key 28520) while adding goes by key. The saved text is again
    // made of keys, each followed by a semicolon.
    listed.RemoveByCommand(2);
    listed.AddCategoryButton(28521);
    listed.SaveKLineButtons();
    EXPECT_EQ(CString("28519;28521;"),
              ReadIniText("分类", "MainFrmTopTitle_KLineBtn", "", SettingPath("UserSeting\\UserSeting.ini")));
}

// InsertByNumber orders by the number in target, not by command. The new button has target 5 but
// command 50, so the result shows it landing after the existing 5 and before 7.
TEST_F(SelfButtonGroupTest, ButtonsGoInByNumberAndLeaveByCommand) {
    SelfButtonGroup group;
    for (const char* number : {"3", "5", "7"})
        AppendButton(group, std::atoi(number))->target = number;
    // Allocated with new because the group owns its buttons once they are inserted.
    auto* five = new CSelfButton;
    five->target = "5";
    five->commandId = 50;
    group.InsertByNumber(five);
    EXPECT_EQ((std::vector<int>{3, 5, 50, 7}), CommandsOf(group));
    // Turns 50 into a second 5 right beside the first. A removal loop that stepped on after
    // erasing would skip this one.
    group.At(2)->commandId = 5;
    group.RemoveByCommand(5);
    EXPECT_EQ((std::vector<int>{3, 7}), CommandsOf(group)) << "adjacent twins both go";
    EXPECT_TRUE(group.FindByCommand(7));
    EXPECT_FALSE(group.FindByCommand(5));
}

// The more button has to stay last, so the layout button goes in at index 1 between commands 1 and
// 2. The second half loads the file again to show that the addition was written back.
TEST_F(SelfButtonGroupTest, LayoutButtonsAreAddedBeforeTheMoreButtonAndKeptAcrossARestart) {
    WriteSettingFile("TopTitleButton.cfg",
                     "[Right]\n1=行情,0,1,,,,行情\n2=分析,4096,2,更多\n[更多]\n1=行情,256,3\n");
    SelfButtonGroup group;
    ASSERT_EQ(2, group.Load("Right", "TopTitleButton.cfg", nullptr, 1));
    CSelfButton layout;
    layout.flags = kSelfButtonLayout;
    layout.commandId = 9;
    layout.imageName = "行情";
    layout.target = "Layout1";
    layout.tip = "我的版面";
    layout.caption = "版面";
    EXPECT_EQ(0, group.AddLayoutButton(&layout));
    EXPECT_EQ((std::vector<int>{1, 9, 2}), CommandsOf(group));
    // The twin carries only a target, which is all that AddLayoutButton and FindByTarget compare
    // here.
    CSelfButton twin;
    twin.target = "LAYOUT1";
    group.AddLayoutButton(&twin);
    EXPECT_EQ(3, group.Count()) << "targets match without regard to case";
    // Starts at -1 so that the 1 checked below can only have come from the call.
    int index = -1;
    EXPECT_EQ(group.At(1), group.FindByTarget(&twin, &index));
    EXPECT_EQ(1, index);

    // The rewritten section names the same pictures and tip, so the button is there at the next start.
    SelfButtonGroup reloaded;
    ASSERT_EQ(3, reloaded.Load("Right", "TopTitleButton.cfg", nullptr, 1));
    EXPECT_EQ(CString("我的版面"), reloaded.At(1)->tip);
    EXPECT_NE(nullptr, reloaded.At(1)->ImageWhiteNormal.m_hObject);
    // The rewritten lines are keyed by position, so the button at index 1 is key 2. Its empty
    // param stays as an empty field between Layout1 and the tip, which keeps the later fields in
    // place.
    EXPECT_EQ(CString("行情,256,9,Layout1,,我的版面,版面"),
              ReadIniText("Right", "2", "", TopTitleButtonPath()));
}

// An empty picture name is accepted even without code drawing, unlike a name whose picture is
// missing, which drops the line. The button then has an empty image rectangle.
TEST_F(SelfButtonGroupTest, ALineWithoutAPictureNameIsACaptionOnlyButton) {
    WriteSettingFile("TopTitleButton.cfg", "[Right]\n1=,256,9,Layout1,,,版面\n");
    SelfButtonGroup group;
    ASSERT_EQ(1, group.Load("Right", "TopTitleButton.cfg", nullptr, 1));
    EXPECT_EQ(CRect(), group.At(0)->GetImageRect());
}

TEST_F(SelfButtonGroupTest, RemovingAButtonAsksFirstAndNoKeepsIt) {
    WriteSettingFile("TopTitleButton.cfg", "[Right]\n1=行情,256,1,L1\n2=行情,256,2,L2\n");
    SelfButtonGroup group;
    ASSERT_EQ(2, group.Load("Right", "TopTitleButton.cfg", nullptr, 1));
    platform::testing::ModalAnswers answers;
    // The answers are used in order, No for the first removal and Yes for the second, and must be
    // queued before RemoveButton opens its box.
    answers.Return(platform::ModalKind::MessageBox, IDNO).Return(platform::ModalKind::MessageBox, IDYES);
    CSelfButton probe;
    // Lower case on purpose: it has to match the target L1 of the first line.
    probe.target = "l1";
    group.RemoveButton(&probe);
    EXPECT_EQ(2, group.Count());
    group.RemoveButton(&probe);
    EXPECT_EQ((std::vector<int>{2}), CommandsOf(group));
    // Two requests show that the question is asked again after a No.
    ASSERT_EQ(2u, answers.Requests().size());
    EXPECT_EQ("是否从工具条里删除?", answers.Requests()[0].text);
    // After the removal the remaining button is written under key 1, so key 2 must no longer hold
    // its old line.
    EXPECT_EQ(CString(""), ReadIniText("Right", "2", "", TopTitleButtonPath()));
}

} // namespace

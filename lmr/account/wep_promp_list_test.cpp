/*
 * Checks the prompt list dialog and the functions behind it: finding a server's list file, reading
 * its ring of records, and opening a selected prompt under the user's rights. Tests that need a
 * list write PrompList.dat first, then either call ReadPromptList on it or show the dialog over a
 * main window and a page frame. The selected prompt, the user's rights and the last active frame
 * outlive a single test, so TearDown puts them back.
 */
#include "lmr/account/wep_promp_list.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/user_rights.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"
#include "tools/demo_market/demo_account_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list slots are written as the demo server's folder holds them, in the records the list reads.
static_assert(kDemoPromptRecordSize == kPromptRecordSize);

// The fields run id, date, time, title, file path and required right. Times are plain integers, so
// 93005 is listed as 09:30:05. A right of 0 opens without any grant, while 777 has to be added to
// the user's rights first.
constexpr DemoPrompt kOlder{11, 20240104, 150000, "收盘点评", "InfoData\\wsat\\市场评论.txt", 0};
constexpr DemoPrompt kNewest{12, 20240105, 93005, "开盘快讯", "InfoData\\wsat\\要闻精选.txt", 0};
constexpr DemoPrompt kLocked{13, 20240105, 90000, "内参", "InfoData\\wsat\\内参.txt", 777};

class PrompListTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        file = PromptListFile("127.0.0.1");
    }
    // The dialog goes first, and the last active frame is cleared before the main window is
    // destroyed, because that takes its child window, the page frame, along; otherwise the global
    // would keep naming a destroyed frame.
    void TearDown() override {
        if (dialog.m_hWnd != nullptr)
            dialog.DestroyWindow();
        SetLastActiveChildFrame(nullptr);
        if (main != nullptr && ::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        platform::testing::RunUntilIdle();
        // OpenSelectedPrompt leaves the opened prompt's id here, so a value from one test could
        // satisfy an expectation in the next.
        SelectedPushInfoIndex = -1;
        GetPublicData()->m_userRights->ResetFunctions();
        // Asking for the quotes server's address makes the communication manager.
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    // Writes the list under its one section, [PROMP]; content holds only the key lines. The path
    // is spelled out here, and the first test ties it to what PromptListFile returns.
    void WriteList(const std::string& content) {
        platform::testing::WriteTestFile("Temp\\127.0.0.1\\2\\PrompList.dat", "[PROMP]\r\n" + content);
    }
    // LIST=3 names the slot to be written next, so reading starts at slot 2. The dialog's rows are
    // therefore 0 newest, 1 locked, 2 older, which is what the row numbers passed to Select rely
    // on.
    void WriteThreePrompts() {
        WriteList("LISTCOUNT=20\r\nLIST=3\r\n0=" + DemoPromptSlot(kOlder) +
                  "\r\n1=" + DemoPromptSlot(kLocked) + "\r\n2=" + DemoPromptSlot(kNewest) + "\r\n");
    }
    // An ASSERT failing in here only leaves this helper; the calling test runs on with whatever
    // was created so far.
    void OpenDialog() {
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame = new views_testing::RecordingFrame;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
        // Must come before the dialog is filled: without an active page frame the list is expected
        // to stay empty.
        SetLastActiveChildFrame(frame);
        ASSERT_TRUE(dialog.Create(CWepPrompList::kTemplateId, nullptr));
        dialog.FillList(file);
    }
    std::vector<std::string> Lines() { return platform::testing::ColumnTexts(dialog.List(), 0); }
    void Select(int item) {
        dialog.List().SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        dialog.List().SetSelectionMark(item);
    }

    CString file;
    CWepPrompList dialog{nullptr};
    CMDIFrameWnd* main = nullptr;
    views_testing::RecordingFrame* frame = nullptr;
};

TEST_F(PrompListTest, TheListFileLiesInTheServersFolder) {
    CString expected;
    expected.Format("%sTemp\\127.0.0.1\\2\\PrompList.dat", static_cast<LPCSTR>(GetAppPath()));
    EXPECT_EQ(expected, file);
    for (const char* address : {"", "..", "a\\b", "x:1", "a/b"})
        EXPECT_EQ(CString(), PromptListFile(address)) << address;
}

// Reading starts one slot before LIST and steps down, going from slot 0 to slot LISTCOUNT - 1. In
// the wrapped case LISTCOUNT=3 and LIST=1 give the slots 0, 2, 1 and so the ids 12, 13, 11.
TEST_F(PrompListTest, TheRingIsReadBackwardsFromItsNextSlot) {
    // A slot that is empty or one byte short is passed over without ending the walk. Counts of
    // 1001 and -1 are replaced by defaults that cover 20 slots: slot 19 is read first, slot 0 is
    // still reached, and slot 20 lies outside, so id 13 is absent.
    const struct {
        const char* name;
        std::string content;
        std::vector<LONG> ids;
    } cases[] = {
        {"not wrapped",
         "LISTCOUNT=20\r\nLIST=3\r\n0=" + DemoPromptSlot(kOlder) + "\r\n1=" + DemoPromptSlot(kLocked) +
             "\r\n2=" + DemoPromptSlot(kNewest) + "\r\n",
         {12, 13, 11}},
        {"wrapped",
         "LISTCOUNT=3\r\nLIST=1\r\n0=" + DemoPromptSlot(kNewest) + "\r\n1=" + DemoPromptSlot(kOlder) +
             "\r\n2=" + DemoPromptSlot(kLocked) + "\r\n",
         {12, 13, 11}},
        {"short and empty slots",
         "LISTCOUNT=4\r\nLIST=3\r\n0=" + DemoPromptSlot(kOlder) +
             "\r\n1=" + DemoPromptSlot(kLocked, kPromptRecordSize - 1) + "\r\n2=\r\n",
         {11}},
        {"counts out of range",
         "LISTCOUNT=1001\r\nLIST=-1\r\n0=" + DemoPromptSlot(kOlder) + "\r\n19=" + DemoPromptSlot(kNewest) +
             "\r\n20=" + DemoPromptSlot(kLocked) + "\r\n",
         {12, 11}},
        {"no counts", "0=" + DemoPromptSlot(kOlder) + "\r\n", {11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteList(c.content);
        std::vector<LONG> ids;
        for (const PromptRecord& record : ReadPromptList(file))
            ids.push_back(record.InfoId());
        EXPECT_EQ(c.ids, ids);
    }
    EXPECT_TRUE(ReadPromptList("").empty());
}

TEST_F(PrompListTest, TheNewestPromptIsListedFirstWithItsDateAndTime) {
    WriteThreePrompts();
    OpenDialog();
    EXPECT_EQ((std::vector<std::string>{"2024年01月05日09:30:05  开盘快讯", "2024年01月05日09:00:00  内参",
                                        "2024年01月04日15:00:00  收盘点评"}),
              Lines());
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(CString("信息列表"), caption);
}

// Neither OpenDialog nor FillList is called here, so the three written prompts show that it is the
// absent frame, not an absent file, that leaves the list empty.
TEST_F(PrompListTest, WithoutAPageFrameTheListIsEmpty) {
    WriteThreePrompts();
    ASSERT_TRUE(dialog.Create(CWepPrompList::kTemplateId, nullptr));
    EXPECT_EQ(0, dialog.List().GetItemCount());
}

TEST_F(PrompListTest, APromptWithoutItsRightOffersTheGradeDialog) {
    WriteThreePrompts();
    OpenDialog();
    std::vector<CString> opened;
    const ServiceHandle promptColumnOpener =
        PromptColumnOpener.Fill([&](const CString& column, const CString&) { opened.push_back(column); });
    // IDNO comes first, so a message posted after that answer would be caught in its own round and
    // not mistaken for the one IDYES posts.
    for (const INT_PTR answer : {IDNO, IDYES}) {
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, answer);
        Select(1);
        dialog.OpenSelectedPrompt();
        ASSERT_EQ(1u, answers.Requests().size());
        EXPECT_EQ("您目前的级别已经不够看该条资讯，是否马上提升你的级别？", answers.Requests()[0].text);
        const UINT message = messages::GetMainWindowMessage();
        MSG posted{};
        // Filtering on the single registered message keeps unrelated window traffic out, and
        // PM_REMOVE empties the queue for the next round.
        const BOOL any = ::PeekMessage(&posted, frame->m_hWnd, message, message, PM_REMOVE);
        EXPECT_EQ(answer == IDYES, any != FALSE);
        if (any) {
            EXPECT_EQ(message + 108, posted.wParam);
            EXPECT_EQ(38, posted.lParam);
        }
    }
    EXPECT_TRUE(dialog.IsWindowVisible() || dialog.m_hWnd != nullptr) << "the list stays";
    EXPECT_TRUE(opened.empty());

    // With right 777 granted the same row opens without a question: its column comes from the file
    // name 内参.txt and its id 13 becomes the selected one.
    GetPublicData()->m_userRights->AddFunction(777);
    Select(1);
    dialog.OpenSelectedPrompt();
    EXPECT_EQ((std::vector<CString>{"内参"}), opened);
    EXPECT_EQ(13, SelectedPushInfoIndex);
}

// Row 0 is the newest prompt, whose path ends in 要闻精选.txt. The file name without its extension is
// the column, and the opener gets it together with the section it stands in.
TEST_F(PrompListTest, OpeningAPromptNamesItsColumnInTheInformationTree) {
    WriteThreePrompts();
    OpenDialog();
    std::vector<std::string> opened;
    const ServiceHandle promptColumnOpener =
        PromptColumnOpener.Fill([&](const CString& column, const CString& section) {
            opened.push_back(std::string(column) + "|" + std::string(section));
        });
    Select(0);
    dialog.OpenSelectedPrompt();
    EXPECT_EQ((std::vector<std::string>{"要闻精选|_系统信息_"}), opened);
    EXPECT_EQ(12, SelectedPushInfoIndex);
    // The tree entry must exist once the prompt is open. The "%s" belongs to the stored text and
    // is expected unformatted.
    char value[256] = {};
    GetPrivateProfileString("_系统信息_", "要闻精选", "", value, sizeof value,
                            GetAppPath() + "Setting\\InfoTree.ini");
    EXPECT_STREQ("要闻精选\\要闻精选;要闻精选\\%s", value);
}

// The column is what follows the last separator, cut at the last dot, so a/b/c.d.txt gives c.d.
// Names with "[", "=", ";" or a control character give an empty column, since these have a meaning
// in an ini file or separate the parts of a tree entry; a path ending in a separator has no name
// at all.
TEST_F(PrompListTest, AColumnNameThatWouldEditTheTreeFileOpensNothing) {
    const struct {
        const char* path;
        const char* column;
    } cases[] = {
        {"InfoData\\wsat\\要闻.txt", "要闻"},
        {"要闻", "要闻"},
        {"a/b/c.d.txt", "c.d"},
        {"InfoData\\[x].txt", ""},
        {"InfoData\\a=b.txt", ""},
        {"InfoData\\a;b.txt", ""},
        {"InfoData\\a\tb.txt", ""},
        {"InfoData\\", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WriteList("LIST=1\r\n0=" + DemoPromptSlot({1, 20240105, 93005, "t", c.path, 0}) + "\r\n");
        const std::vector<PromptRecord> records = ReadPromptList(file);
        ASSERT_EQ(1u, records.size());
        EXPECT_EQ(CString(c.column), PromptColumnName(records[0]));
    }
}

} // namespace

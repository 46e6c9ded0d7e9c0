/*
 * Drives the memo notebook through its own child controls and window messages, then checks both
 * what the controls show and which files appear under the Memo folder. The fixture puts a page
 * showing 600000 in the frame, so a test can see which memo updates reach it. Tests open the
 * notebook with OpenMemoNotebook, find controls by id and press buttons by sending the command a
 * click would send. CloseNotebook ends the window, so a test that goes on has to open it again,
 * and the reopened list shows what came back from disk.
 */
#include "lmr/tools/settings/memo_info_data_browse_dlg.h"

#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace platform::testing;
using platform::ModalKind;

namespace {

// A page showing one instrument, which notes the memo updates it is sent.
class MemoPage : public CViewCutPage {
public:
    StockUserInfo* GetCurrentStock(int) override { return &stock; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileUpdateDataMessage())
            updates.push_back(wParam);
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    StockUserInfo stock{};
    std::vector<WPARAM> updates;
};

class MemoNotebookTest : public views_testing::PageFrameTest {
protected:
    void PrepareProgram() override { UseTestProgramFolder(); }
    void SetUp() override {
        PageFrameTest::SetUp();
        page = new MemoPage;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame,
                                 0xE900, nullptr));
        // The same code the tests open, so that the page counts as showing the notebook's
        // instrument.
        page->stock.code = Code("600000");
        frame->currentPage = page;
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before its CloseNotebook call, and one notebook serves the
        // whole process, so a leftover window would be handed to the next test. It has to go
        // before the base fixture takes the frame down.
        if (CMemoInfoDataBrowseDlg* open = GetMemoNotebook())
            open->DestroyWindow();
        PageFrameTest::TearDown();
        RunUntilIdle();
    }
    // Copies exactly as many bytes as the code field holds, without looking for a terminator, so
    // the text has to be at least that long. The callers pass six characters.
    static CodeInfo Code(const char* text) {
        CodeInfo code{};
        code.market = 0x1101;
        std::memcpy(code.code, text, sizeof code.code);
        return code;
    }
    static std::filesystem::path InMemo(const std::string& relative) {
        return platform::NativePath((GetAppPath() + "Memo\\" + relative.c_str()).GetString());
    }
    // Names of the instrument's content files, empty when its folder does not exist, since
    // directory_iterator would throw on a missing path. The order of the names is unspecified, so
    // tests look only at how many there are.
    static std::vector<std::string> ContentFiles(const char* code) {
        std::vector<std::string> names;
        if (std::filesystem::exists(InMemo(code)))
            for (const auto& entry : std::filesystem::directory_iterator(InMemo(code)))
                if (entry.path().extension() == ".cnt")
                    names.push_back(entry.path().filename().string());
        return names;
    }
    static CWnd* Item(CMemoInfoDataBrowseDlg* notebook, int id) { return notebook->GetDlgItem(id); }
    // Sends the command straight to the notebook instead of clicking the button, so the handler
    // has finished when this returns and a disabled button does not stop it.
    static void Press(CMemoInfoDataBrowseDlg* notebook, int id) {
        notebook->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static CListCtrl* List(CMemoInfoDataBrowseDlg* notebook) {
        return static_cast<CListCtrl*>(Item(notebook, CMemoInfoDataBrowseDlg::kMemoList));
    }
    static std::string Text(CMemoInfoDataBrowseDlg* notebook, int id) {
        CString text;
        Item(notebook, id)->GetWindowText(text);
        return std::string(text);
    }

    MemoPage* page = nullptr;
};

TEST_F(MemoNotebookTest, ASavedMemoIsIndexedWithItsContentAndComesBackWhenReopened) {
    const CodeInfo code = Code("600000");
    CMemoInfoDataBrowseDlg* notebook = OpenMemoNotebook(frame, &code, false);
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(List(notebook)->GetItemCount(), 0);
    // Only the content is set; the title is left to be taken from the first line, up to the
    // carriage return.
    Item(notebook, CMemoInfoDataBrowseDlg::kContentEditor)->SetWindowText("第一行\r\n第二行");
    Press(notebook, CMemoInfoDataBrowseDlg::kSaveButton);
    ASSERT_EQ(List(notebook)->GetItemCount(), 1);
    EXPECT_EQ(std::string(List(notebook)->GetItemText(0, 0)), "第一行");
    notebook->CloseNotebook();
    EXPECT_EQ(GetMemoNotebook(), nullptr);
    EXPECT_EQ(std::filesystem::file_size(InMemo("600000/600000.idx")), 335u);
    ASSERT_EQ(ContentFiles("600000").size(), 1u);
    EXPECT_EQ(page->updates, (std::vector<WPARAM>{0}))
        << "the page showing the instrument reads its memos again";

    notebook = OpenMemoNotebook(frame, &code, false);
    ASSERT_EQ(List(notebook)->GetItemCount(), 1);
    EXPECT_EQ(Text(notebook, CMemoInfoDataBrowseDlg::kContentEditor), "第一行\r\n第二行");
    EXPECT_EQ(Text(notebook, CMemoInfoDataBrowseDlg::kTitleEditor), "第一行");
}

TEST_F(MemoNotebookTest, EmptyEditorsSaveTheAskingTextAndANewMemoOfTheSameSecondKeepsItsOwnFile) {
    const CodeInfo code = Code("600000");
    CMemoInfoDataBrowseDlg* notebook = OpenMemoNotebook(frame, &code, false);
    Press(notebook, CMemoInfoDataBrowseDlg::kNewButton);
    ASSERT_EQ(List(notebook)->GetItemCount(), 2) << "the empty notebook first keeps what the editors hold";
    EXPECT_EQ(std::string(List(notebook)->GetItemText(0, 0)), "请输入");
    Item(notebook, CMemoInfoDataBrowseDlg::kTitleEditor)->SetWindowText("二");
    Item(notebook, CMemoInfoDataBrowseDlg::kContentEditor)->SetWindowText("第二条");
    Press(notebook, CMemoInfoDataBrowseDlg::kSaveButton);
    notebook->CloseNotebook();
    EXPECT_EQ(std::filesystem::file_size(InMemo("600000/600000.idx")), 670u);
    // Both memos are normally made within one second, and the creation second names the content
    // file. FreeCreationSecond moves the later one on, for example from 1000.cnt to 1001.cnt; with
    // a shared name the second text would replace the first and one file would be left.
    EXPECT_EQ(ContentFiles("600000").size(), 2u);
}

TEST_F(MemoNotebookTest, DeletingTheLastMemoAndClosingRemovesTheInstrumentsFolder) {
    const CodeInfo code = Code("600000");
    CMemoInfoDataBrowseDlg* notebook = OpenMemoNotebook(frame, &code, false);
    Item(notebook, CMemoInfoDataBrowseDlg::kContentEditor)->SetWindowText("要删的");
    Press(notebook, CMemoInfoDataBrowseDlg::kSaveButton);
    // The answers are queued before the first press, since the message box opens inside it, and
    // are used in order: No for the first press, Yes for the second.
    ModalAnswers modals;
    modals.Return(ModalKind::MessageBox, IDNO).Return(ModalKind::MessageBox, IDYES);
    Press(notebook, CMemoInfoDataBrowseDlg::kDeleteButton);
    EXPECT_EQ(List(notebook)->GetItemCount(), 1) << "No keeps the memo";
    Press(notebook, CMemoInfoDataBrowseDlg::kDeleteButton);
    EXPECT_EQ(List(notebook)->GetItemCount(), 0);
    EXPECT_EQ(modals.Requests().back().text, "你确定要删除此项？");
    notebook->CloseNotebook();
    // The index was last saved with an empty list, for which MemoBook::SaveIndex deletes the
    // folder of a named instrument. Only that folder goes; the Memo root stays.
    EXPECT_FALSE(std::filesystem::exists(InMemo("600000")));
    EXPECT_TRUE(std::filesystem::exists(InMemo("")));
}

TEST_F(MemoNotebookTest, AnAddedTextWaitsForTheUserToSaveIt) {
    const CodeInfo code = Code("600000");
    CMemoInfoDataBrowseDlg* notebook = OpenMemoNotebook(frame, &code, false);
    // The empty title makes the notebook take one from the text, so the row reads 选中的文字, the part
    // before the carriage return.
    notebook->AddMemoWithText("", "选中的文字\r\n后面");
    ASSERT_EQ(List(notebook)->GetItemCount(), 1);
    EXPECT_EQ(std::string(List(notebook)->GetItemText(0, 0)), "选中的文字");
    EXPECT_TRUE(ContentFiles("600000").empty()) << "nothing is written before saving";
    notebook->CloseNotebook();
    EXPECT_EQ(ContentFiles("600000").size(), 1u) << "closing saves the pending memo";
}

TEST_F(MemoNotebookTest, ThePanesTakeClicksAndTypingWithoutTakingThePageFramesViewAndReportTheirChanges) {
    const CodeInfo code = Code("600000");
    CMemoInfoDataBrowseDlg* notebook = OpenMemoNotebook(frame, &code, false);
    // Beside the main window, where the clicks reach it whatever the stacking.
    notebook->SetWindowPos(nullptr, 820, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Makes the page the active view first, so that a click which activated an editor pane would
    // show as a change in the checks below.
    frame->SetActiveView(page);
    CWnd* save = Item(notebook, CMemoInfoDataBrowseDlg::kSaveButton);
    EXPECT_FALSE(save->IsWindowEnabled());

    CWnd* title = Item(notebook, CMemoInfoDataBrowseDlg::kTitleEditor);
    Click(title->m_hWnd, {10, 5});
    EXPECT_EQ(::GetFocus(), title->m_hWnd);
    EXPECT_EQ(frame->GetActiveView(), page) << "a pane of the notebook is no view of the page frame";
    EXPECT_NE(main->GetActiveView(), title) << "nor of the main window that owns the notebook";
    TypeText("开盘");
    EXPECT_TRUE(save->IsWindowEnabled()) << "typing in the title reaches the notebook";

    CWnd* content = Item(notebook, CMemoInfoDataBrowseDlg::kContentEditor);
    Click(content->m_hWnd, {20, 20});
    EXPECT_EQ(::GetFocus(), content->m_hWnd);
    TypeText("放量");
    Press(notebook, CMemoInfoDataBrowseDlg::kSaveButton);
    ASSERT_EQ(List(notebook)->GetItemCount(), 1);
    EXPECT_EQ(std::string(List(notebook)->GetItemText(0, 0)), "开盘");
    EXPECT_EQ(ContentFiles("600000").size(), 1u);
    EXPECT_EQ(frame->GetActiveView(), page);
}

// A saved memo whose date the user steps in the picker is an edited memo: closing keeps the new date.
TEST_F(MemoNotebookTest, ADateSteppedInThePickerIsKeptWhenTheNotebookCloses) {
    const CodeInfo code = Code("600000");
    CMemoInfoDataBrowseDlg* notebook = OpenMemoNotebook(frame, &code, false);
    notebook->SetWindowPos(nullptr, 820, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Item(notebook, CMemoInfoDataBrowseDlg::kContentEditor)->SetWindowText("改日期");
    Press(notebook, CMemoInfoDataBrowseDlg::kSaveButton);
    ASSERT_EQ(List(notebook)->GetItemCount(), 1);
    // Copied now, because the list goes away with the window. Column 1 holds the date and column 0
    // the title.
    const std::string saved(List(notebook)->GetItemText(0, 1));
    CWnd* picker = Item(notebook, CMemoInfoDataBrowseDlg::kDatePicker);
    // The click near the left edge picks the year part of the date, so the up key steps the year
    // by one: a date in 2024 becomes one in 2025.
    Click(picker->m_hWnd, {4, 4});
    ASSERT_EQ(::GetFocus(), picker->m_hWnd);
    PressKey(VK_UP);
    // Save is not pressed again, so the new date survives only if stepping the picker marked the
    // memo as edited.
    notebook->CloseNotebook();

    notebook = OpenMemoNotebook(frame, &code, false);
    ASSERT_EQ(List(notebook)->GetItemCount(), 1);
    const std::string reopened(List(notebook)->GetItemText(0, 1));
    ASSERT_EQ(saved.size(), 10u) << saved;
    ASSERT_EQ(reopened.size(), 10u) << reopened;
    EXPECT_EQ(std::stoi(reopened.substr(0, 4)), std::stoi(saved.substr(0, 4)) + 1)
        << "the year stepped up: " << saved << " -> " << reopened;
    EXPECT_EQ(reopened.substr(4), saved.substr(4));
}

// The finder lists the instruments that have memos by code and name; choosing one shows its memos.
TEST_F(MemoNotebookTest, TheFinderNamesAnInstrumentWithMemosAndChoosingItShowsThem) {
    ASSERT_TRUE(RegisterBourseInfo(
        BuildDemoMarket(0x1100, "上海",
                        {DemoKind{0x1101,
                                  "上证A股",
                                  {{"600000", "浦发银行", "PFYH"}, {"600001", "邯郸钢铁", "HDGT"}},
                                  {{570, 690}}}})));
    // Bare folders are enough: the finder goes by the folders under Memo, not by their index
    // files. 600000 has none, so it is not listed although it is the open instrument.
    std::filesystem::create_directories(InMemo("600001"));
    std::filesystem::create_directories(InMemo("999999"));
    const CodeInfo code = Code("600000");
    CMemoInfoDataBrowseDlg* notebook = OpenMemoNotebook(frame, &code, false);
    auto* finder = static_cast<CComboBox*>(Item(notebook, CMemoInfoDataBrowseDlg::kFinder));
    std::vector<std::string> entries;
    for (int i = 0; i < finder->GetCount(); ++i) {
        CString entry;
        finder->GetLBText(i, entry);
        entries.emplace_back(entry);
    }
    // An instrument no market knows is listed by its code alone.
    EXPECT_EQ(entries, (std::vector<std::string>{"600001 邯郸钢铁", "999999 "}));

    finder->SetCurSel(0);
    // SetCurSel sends no notification to the parent, so the selection change is sent by hand.
    notebook->SendMessage(WM_COMMAND, MAKEWPARAM(CMemoInfoDataBrowseDlg::kFinder, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(finder->m_hWnd));
    CString title;
    notebook->GetWindowText(title);
    EXPECT_EQ(std::string(title), "备忘录 [ 600001 邯郸钢铁 ] ");

    finder->SetCurSel(1);
    notebook->SendMessage(WM_COMMAND, MAKEWPARAM(CMemoInfoDataBrowseDlg::kFinder, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(finder->m_hWnd));
    notebook->GetWindowText(title);
    EXPECT_EQ(std::string(title), "备忘录 [ 600001 邯郸钢铁 ] ") << "an unknown code changes nothing";
    notebook->CloseNotebook();
    // The registered markets outlive the test, so the demo market is removed for the tests that
    // follow.
    FreeAllBourseInfo();
}

TEST_F(MemoNotebookTest, AnUnsafeCodeWritesNothingOutsideTheMemoFolder) {
    // Six characters of dots and backslashes, which as a folder name would lead up out of Memo.
    // MemoBook refuses such a code and gets no folder, so saving has nowhere to write.
    const CodeInfo code = Code("..\\..\\");
    CMemoInfoDataBrowseDlg* notebook = OpenMemoNotebook(frame, &code, false);
    Item(notebook, CMemoInfoDataBrowseDlg::kContentEditor)->SetWindowText("x");
    Press(notebook, CMemoInfoDataBrowseDlg::kSaveButton);
    notebook->CloseNotebook();
    std::vector<std::string> written;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::testing::TestProgramFolder()))
        if (entry.path().extension() == ".cnt" || entry.path().extension() == ".idx")
            written.push_back(entry.path().string());
    EXPECT_TRUE(written.empty()) << (written.empty() ? std::string() : written.front());
}

} // namespace

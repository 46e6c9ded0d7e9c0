// The page frame's block import from a text file: the lines it reads and the block it fills.
#include "lmr/frame/block_import.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace platform::testing;

namespace {

// The code array is taken at its full width rather than up to a null, so blank padding shows in
// the text: a code of A1 comes out as "A1" followed by four blanks.
std::string CodeText(const CodeInfo& code) {
    return std::to_string(code.market) + ":" + std::string(code.code, sizeof(code.code));
}

// A line needs both fields, so a market or a code standing alone gives no instrument, and words
// after the second field are ignored. The market wraps at 65536, which turns 70000 into 4464. The
// last line counts even without a line break.
TEST(BlockImportText, EachLineOfAMarketAndACodeNamesOneInstrument) {
    const struct {
        const char* text;
        std::vector<std::string> codes;
    } cases[] = {
        {"4353 600000\r\n", {"4353:600000"}},
        {"4353  600001\n", {"4353:      "}},  // two blanks: the code is the empty field
        {"4353 60000012\n", {"4353:600000"}}, // eight characters: the first six
        {"4353 A1\n", {"4353:A1    "}},
        {"4353\n\n600000\n", {}},
        {"70000 600000 名称 其他\n", {"4464:600000"}}, // the market word kept in 16 bits
        {"4353 600000\n4609 000001", {"4353:600000", "4609:000001"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> codes;
        for (const CodeInfo& code : ParseBlockImportText(c.text))
            codes.push_back(CodeText(code));
        EXPECT_EQ(codes, c.codes) << c.text;
    }
}

// Title and tab return different names, so the block file that appears tells which of the two the
// import took.
class ImportTableHost : public QuietTableHost<CWnd> {
public:
    CString GetHostTitle() override { return "报价表"; }
    CString CurrentTabText() override { return tab; }
    CString tab;
};

class BlockImportTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<CViewCutPage>();
    }
    // The page holds a bare pointer to the fixture's host, so it is taken back before the base
    // class tears the frame down.
    void TearDown() override {
        page->m_pTableWnd = nullptr;
        PageFrameTest::TearDown();
    }
    // Checks only that the block's file is there, not which instruments it holds.
    static bool BlockExists(const char* name) {
        return ::GetFileAttributes(GetBlockFilePath(name)) != INVALID_FILE_ATTRIBUTES;
    }

    CViewCutPage* page = nullptr;
    ImportTableHost host;
    ModalAnswers answers;
};

// Without a table window the import falls back to "自选股"; with one, the host's current tab names
// the block.
TEST_F(BlockImportTest, TheChosenFileFillsTheCurrentTabsBlockOrTheDefaultOne) {
    WriteTestFile("codes.txt", "4353 600000\r\n");
    const std::string chosen = InProgramFolder("codes.txt");
    // The user's file stays as it is: it is only read.
    ASSERT_EQ(::chmod(chosen.c_str(), 0444), 0);
    const struct {
        const char* tab;
        const char* block;
    } cases[] = {{nullptr, "自选股"}, {"我的板块", "我的板块"}};
    for (const auto& c : cases) {
        page->m_pTableWnd = c.tab != nullptr ? &host : nullptr;
        host.tab = c.tab != nullptr ? c.tab : "";
        // The answer has to be queued before the call, because the import asks for its file while
        // it runs.
        answers.Choose(platform::ModalKind::OpenFile, {chosen});
        frame->ImportBlockFromText(nullptr);
        EXPECT_TRUE(BlockExists(c.block)) << c.block;
    }
    EXPECT_FALSE(BlockExists("报价表")) << "the tab names the block, not the report's title";
    EXPECT_EQ(ReadTestFile(chosen), "4353 600000\r\n");
    // An empty list means both queued choices were used, so the file dialog opened once per case.
    EXPECT_TRUE(answers.Unanswered().empty());
}

// Two imports run, first with a path that does not exist and then with an empty choice, which
// stands for a cancel.
TEST_F(BlockImportTest, AFileThatCannotBeOpenedIsReportedAndACancelDoesNothing) {
    answers.Choose(platform::ModalKind::OpenFile, {InProgramFolder("absent.txt")});
    frame->ImportBlockFromText(nullptr);
    answers.Choose(platform::ModalKind::OpenFile, {});
    frame->ImportBlockFromText(nullptr);
    // Comparing the whole list covers both imports: the failed open gives its one box and the
    // cancel adds none. No table host is set, so "自选股" is the block that either import would have
    // filled.
    const std::vector<std::string> boxes = answers.MessageBoxTexts();
    EXPECT_EQ(boxes, std::vector<std::string>{"导入板块失败, 请重试!"});
    EXPECT_FALSE(BlockExists("自选股"));
}

} // namespace

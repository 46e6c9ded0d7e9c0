// The block dialogs the formula library asks the page frame for with "Compile Data".
#include "lmr/runners/block_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/tools/blocks/dlg_block_manager.h"
#include "lmr/tools/blocks/dlg_inclued_stock.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

namespace {

class LibraryBlockDialogsTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterBlockRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        PageFrameTest::TearDown();
    }
    CWinApp app{"测试"};
    CommandRunnerSet runners;
};

TEST_F(LibraryBlockDialogsTest, TheLibrarysBlockRequestsOpenTheirDialogs) {
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    const struct {
        WPARAM kind;
        LPARAM data;
        UINT templateId;
    } cases[] = {
        {compile_code::BlockManager, reinterpret_cast<LPARAM>(frame->m_hWnd), CDlgBlockManager::kTemplateId},
        {compile_code::IncludeStock, reinterpret_cast<LPARAM>(frame->m_hWnd), CDlgIncluedStock::kTemplateId},
        {compile_code::AddToChosenBlock, reinterpret_cast<LPARAM>(&code), CDlgBlockManager::kTemplateId},
    };
    for (const auto& c : cases) {
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::Dialog, IDCANCEL);
        EXPECT_EQ(frame->SendMessage(messages::CompileDataMessage(), c.kind, c.data), 0);
        ASSERT_EQ(answers.Requests().size(), 1u) << c.kind;
        EXPECT_EQ(answers.Requests()[0].templateId, c.templateId) << c.kind;
    }
    // Without the runners the requests open nothing.
    runners.Clear();
    platform::testing::ModalAnswers answers;
    EXPECT_EQ(frame->SendMessage(messages::CompileDataMessage(), compile_code::BlockManager, 0), 0);
    EXPECT_TRUE(answers.Requests().empty());
}

} // namespace

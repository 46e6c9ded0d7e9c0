// The arbitrage commands of the page frame: 套利分析 opens the pair list, 双K线对比 asks for the
// second instrument and opens nothing when the user cancels.
#include "lmr/runners/arbitrage_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/arbitrage/dlg_set_tlfx.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

namespace {

class ArbitrageCommandsTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterArbitrageRunners(runners);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the runners go before the base fixture's own teardown.
        runners.Clear();
        PageFrameTest::TearDown();
    }
    CommandRunnerSet runners;
};

TEST_F(ArbitrageCommandsTest, EachCommandOpensItsDialog) {
    const struct {
        UINT command;
        UINT templateId;
    } cases[] = {
        {kArbitrageCommand, CDlgSetTLFX::kTemplateId},
        {kDoubleKLineCommand, CDlgSelStock::kTemplateId},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the request count below starts from zero.
        platform::testing::ModalAnswers answers;
        // Set before the command is sent, since SendMessage returns only once the handler, with
        // its modal dialog, has finished.
        answers.Return(platform::ModalKind::Dialog, IDCANCEL);
        frame->SendMessage(WM_COMMAND, c.command, 0);
        // Stops the test here on a wrong count, because the next line reads element 0. Exactly one
        // request also shows that cancelling the instrument choice brings up no further modal
        // window.
        ASSERT_EQ(1u, answers.Requests().size()) << c.command;
        EXPECT_EQ(c.templateId, answers.Requests()[0].templateId) << c.command;
    }
}

} // namespace

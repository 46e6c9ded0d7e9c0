#include "rorovozi/rorovozi_app.h"

#include <gtest/gtest.h>

#include "platform/testing/modal_answer.h"
#include "rorovozi/rorovozi_test_support.h"

namespace {

using rorovozi_test::ContextTest;

class RorovoziAppTest : public ContextTest {};

TEST_F(RorovoziAppTest, WithoutItsBackPictureTheProgramSaysSoAndEnds) {
    platform::testing::ModalAnswers answers;
    CRorovoziApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].kind, platform::ModalKind::MessageBox);
    EXPECT_GBK_EQ("资源加载失败", answers.Requests()[0].text);
    EXPECT_EQ(GetTradingContext().ConfigPath,
              CRenderManager::GetInstance()->WorkDirectory() + "\\Setting\\Config.ini");
}

} // namespace

// The analysis unit of a split page: an empty unit asks for its content, and every unit the split
// makes takes the next number of its frame.
#include "lmr/views/uo_split_view_base.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"

#include "platform/window/paint_api.h"

#include <set>

using namespace views_testing;

namespace uo_split_view_base_test {

class SplitUnitTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        // The settings' colours and fonts as a fresh program folder has them.
        GetPublicData()->InitDefaults();
    }
    // The pixels of the hint's colour in the unit's middle strip.
    int HintPixels(CWnd* window, COLORREF hint) {
        CRect client;
        window->GetClientRect(&client);
        int count = 0;
        for (int x = 0; x < client.Width(); ++x)
            for (int y = client.Height() / 2 - 8; y < client.Height() / 2 + 8; ++y)
                if (platform::WindowPixel(window->m_hWnd, {x, y}) == hint)
                    ++count;
        return count;
    }
    COLORREF HintColour() { return GetPublicData()->GetColorProperty(135)->InvertColor(); }
    void Paint(CWnd* window) {
        window->Invalidate(FALSE);
        platform::testing::RunUntilIdle();
    }
};

TEST_F(SplitUnitTest, AnEmptyUnitAsksForItsContentAndAUnitWithContentDoesNot) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    Paint(unit);
    EXPECT_GT(HintPixels(unit, HintColour()), 20) << "the hint is drawn in the border colour's complement";
    auto* content = MakeView<CViewCutPage>(CRect(0, 0, 400, 200), unit);
    Paint(unit);
    EXPECT_EQ(unit->GetShownView(), content);
    EXPECT_EQ(HintPixels(unit, HintColour()), 0);
}

TEST_F(SplitUnitTest, EachUnitOfASplitTakesTheNextNumber) {
    auto* top = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    ASSERT_EQ(top->SplitPage(2), 1);
    ASSERT_EQ(top->GetSubPage2()->SplitPage(1), 1);
    std::set<SHORT> numbers{top->GetUnitNumber()};
    for (CUOBaseView* view : *frame->GetViewList())
        numbers.insert(dynamic_cast<CUOSplitViewBase*>(view)->GetUnitNumber());
    EXPECT_EQ(numbers, (std::set<SHORT>{1, 2, 3, 4, 5})) << "five units, five numbers";
}

} // namespace uo_split_view_base_test

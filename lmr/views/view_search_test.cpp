#include "lmr/views/view_search.h"

#include "lmr/views/page_type_maps.h"
#include "lmr/views/views_test_support.h"

using namespace views_testing;

namespace {

using ViewSearchTest = PageFrameTest;

TEST_F(ViewSearchTest, ThePageFileNameMakesTheSearchPageWhichScrollsOverAHundredPixelsSquare) {
    CRuntimeClass* named = ViewClassByName("CViewSearch");
    ASSERT_EQ(RUNTIME_CLASS(CViewSearch), named);
    auto* page = MakeView<CViewSearch>(CRect(0, 0, 300, 200));
    page->OnInitialUpdate();
    EXPECT_EQ(CSize(100, 100), page->GetTotalSize());
}

} // namespace

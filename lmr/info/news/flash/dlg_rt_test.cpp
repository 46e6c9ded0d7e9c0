#include "lmr/info/news/flash/dlg_rt.h"

#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/info/news/flash/quick_info_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/native_path.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/paint_api.h"

#include <algorithm>
#include <fstream>

namespace {

class RecordingOwner : public FlashPopupOwner {
public:
    void ClosePopup(CDlgRt* popup) override { closed.push_back(popup); }
    std::vector<CDlgRt*> closed;
};

class FlashPopupTest : public QuickInfoTest {
protected:
    void SetUp() override {
        QuickInfoTest::SetUp();
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    }
    void TearDown() override {
        if (popup != nullptr && popup->m_hWnd != nullptr)
            popup->DestroyWindow();
        SetPageReloadCounts(0);
        QuickInfoTest::TearDown();
    }
    // A pop-up of the row, 300 by 150, holding a flash of the kind.
    void Make(int row, int kind, const char* text = "沪指收涨") {
        popup = new CDlgRt(row + 1);
        ASSERT_TRUE(popup->Create(CDlgRt::kTemplateId, nullptr));
        popup->SetOwner(&owner);
        popup->SetRow(row);
        popup->SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
        LatestFlashNewsRecord record;
        record.text = text;
        record.kind = kind;
        record.link = "https://127.0.0.1/a.shtml";
        popup->ResetSlide();
        popup->SlideLayout();
        popup->ShowItem(record, 100000003);
    }
    CRect WindowRect() const {
        CRect rect;
        popup->GetWindowRect(&rect);
        return rect;
    }
    std::vector<std::string> Navigations() const {
        std::vector<std::string> navigations;
        for (const std::string& call : platform::AsHeadless(popup->Browser())->Calls())
            if (call.rfind("Navigate ", 0) == 0)
                navigations.push_back(call);
        return navigations;
    }
    static constexpr int kWidth = 300, kHeight = 150;
    RECT work = {};
    CDlgRt* popup = nullptr;
    RecordingOwner owner;
};

} // namespace

TEST_F(FlashPopupTest, APopUpSlidesInFromTheRightInStepsOfThirtyPixels) {
    platform::testing::FakeClock clock;
    Make(0, 0);
    std::vector<int> lefts = {WindowRect().left - work.right};
    while (WindowRect().left > work.right - kWidth) {
        platform::testing::AdvanceClock(clock, CDlgRt::kSlideMillis);
        lefts.push_back(WindowRect().left - work.right);
        ASSERT_LE(lefts.size(), 20u);
    }
    EXPECT_EQ(lefts, (std::vector<int>{0, -30, -60, -90, -120, -150, -180, -210, -240, -270, -300}));
    EXPECT_EQ(WindowRect().bottom, work.bottom);
    EXPECT_EQ(Navigations().size(), 2u) << "made with the page, and loaded again where the slide ends";
}

TEST_F(FlashPopupTest, RowsStackUpwardsTwoPixelsApart) {
    Make(2, 0);
    EXPECT_EQ(work.bottom - WindowRect().bottom, 304);
    EXPECT_EQ(work.bottom - WindowRect().top, 454);
}

TEST_F(FlashPopupTest, EachRowWritesItsOwnPageWithTheTextEscaped) {
    Make(1, 0, "<script>alert(1)</script>A&B<br/>第二行");
    EXPECT_EQ(popup->PagePath(), GetAppPath() + "html\\RtKx1.html");
    const std::string page = ReadPageFile(popup->PagePath());
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;A&amp;B<br/>第二行</br>"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("<body bgcolor=#edf4ff ; style='margin:0'>"), std::string::npos);
    EXPECT_NE(page.find("charset=gbk"), std::string::npos);
}

TEST_F(FlashPopupTest, AnArticleFlashHasAShorterBrowserAndItsLink) {
    for (int kind : {0, 2}) {
        platform::testing::FakeClock clock;
        Make(0, kind);
        for (int step = 0; step < 12; ++step)
            platform::testing::AdvanceClock(clock, CDlgRt::kSlideMillis);
        const std::vector<std::string>& calls = platform::AsHeadless(popup->Browser())->Calls();
        const std::string place =
            "Place 80,45,285," + std::to_string(kind == CDlgRt::kArticleKind ? kHeight - 33 : kHeight - 10);
        EXPECT_NE(std::find(calls.begin(), calls.end(), place), calls.end()) << kind;
        popup->RedrawWindow();
        platform::testing::RunUntilIdle();
        int linkPixels = 0;
        for (int y = kHeight - 33; y < kHeight - 15; ++y)
            for (int x = kWidth - 50; x < kWidth - 30; ++x)
                linkPixels += platform::WindowPixel(popup->m_hWnd, {x, y}) == RGB(171, 178, 186);
        EXPECT_EQ(linkPixels > 0, kind == CDlgRt::kArticleKind) << kind;
        popup->DestroyWindow();
        popup = nullptr;
    }
}

TEST_F(FlashPopupTest, TheCloseCornerBeginsRightOfItsEdge) {
    Make(0, 0);
    platform::testing::Click(popup->m_hWnd, {kWidth - 28, 10});
    EXPECT_TRUE(owner.closed.empty());
    platform::testing::Click(popup->m_hWnd, {kWidth - 27, 27});
    EXPECT_EQ(owner.closed, std::vector<CDlgRt*>{popup});
}

TEST_F(FlashPopupTest, PaintsLoadThePageAgainWhileTheReloadCounterLasts) {
    Make(0, 0);
    platform::testing::RunUntilIdle();
    const size_t before = Navigations().size();
    SetPageReloadCounts(2);
    for (int paint = 0; paint < 3; ++paint) {
        popup->RedrawWindow();
        platform::testing::RunUntilIdle();
    }
    EXPECT_EQ(Navigations().size(), before + 2);
    EXPECT_EQ(GetPageReloadCount(0), 0);
}

#include "lmr/info/news/flash/view_quick_info_index.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "lmr/info/news/flash/quick_info_test_support.h"
#include "lmr/info/news/flash/view_quickinfo.h"
#include "lmr/info/web/page_extra_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/window/paint_api.h"

#include <cstring>

namespace {

class QuickInfoPageTest : public QuickInfoTest {
protected:
    void SetUp() override {
        QuickInfoTest::SetUp();
        host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400),
                      nullptr, 0);
    }
    void TearDown() override {
        if (host.m_hWnd != nullptr)
            host.DestroyWindow();
        platform::testing::RunUntilIdle();
        QuickInfoTest::TearDown();
    }
    CViewQuickInfoIndex* Open(const CRect& rect) {
        CRuntimeClass* kind = CRuntimeClass::FromName("CViewQuickInfoIndex");
        EXPECT_NE(kind, nullptr) << "page files name the page by its class";
        auto* page = static_cast<CViewQuickInfoIndex*>(kind->CreateObject());
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &host, 1, nullptr));
        return page;
    }
    static CRect WindowRectIn(CWnd* window, CWnd* parent) {
        CRect rect;
        window->GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
        return rect;
    }
    CWnd host;
};

} // namespace

TEST_F(QuickInfoPageTest, TheListFillsThePageAsItIsSized) {
    CViewQuickInfoIndex* page = Open(CRect(0, 0, 300, 200));
    ASSERT_NE(page->ListView(), nullptr);
    EXPECT_EQ(WindowRectIn(page->ListView(), page), CRect(0, 0, 300, 200));
    page->MoveWindow(10, 10, 420, 330);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(WindowRectIn(page->ListView(), page), CRect(0, 0, 420, 330));
    EXPECT_NE(GetQuickInfoLibApp(), nullptr) << "the list made the service";
    EXPECT_EQ(page->GetHelpText(), CString("[新闻快讯]"));
}

TEST_F(QuickInfoPageTest, ASettingsChangePaintsTheListAgain) {
    CViewQuickInfoIndex* page = Open(CRect(0, 0, 300, 200));
    ASSERT_NE(page->ListView(), nullptr);
    platform::testing::RunUntilIdle();
    ASSERT_FALSE(::GetUpdateRect(page->ListView()->m_hWnd, nullptr, FALSE)) << "painted";
    page->RedrawAll(0, nullptr);
    EXPECT_TRUE(::GetUpdateRect(page->ListView()->m_hWnd, nullptr, FALSE));
}

TEST_F(QuickInfoPageTest, ThePageKeepsItsCaptionNumberAndRecordInItsExtraBlock) {
    CViewQuickInfoIndex* page = Open(CRect(0, 0, 300, 200));
    // As the page document sets it before a page file is written or read.
    SetPageFileVersion(7);
    CMemFile memory;
    info_testing::WriteExtraBlock(*page, memory);
    CArchive ar(&memory, CArchive::load);
    CString caption;
    LONG number = -1;
    int sentinel = 0;
    StockLinkParam record{};
    ar >> caption >> number;
    record.Serialize(ar);
    ar >> sentinel;
    EXPECT_EQ(caption, CString("Quilla快讯"));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(std::memcmp(&record, page->GetPageRecord(), sizeof record), 0);
    EXPECT_EQ(sentinel, 0x5A5A5A5A);
    memory.SeekToBegin();
    CArchive again(&memory, CArchive::load);
    page->SerializeViewExtra(again);
    again >> sentinel;
    EXPECT_EQ(sentinel, 0x5A5A5A5A);
}

TEST_F(QuickInfoPageTest, OnlyTheSixthInformationOperationIsAnswered) {
    CViewQuickInfoIndex* page = Open(CRect(0, 0, 300, 200));
    EXPECT_EQ(page->SendMessage(messages::InfoModuleOperateMessage(), 6, 0), 0);
    EXPECT_EQ(page->SendMessage(messages::InfoModuleOperateMessage(), 2, 0), -1);
}

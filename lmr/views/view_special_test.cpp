// The special page with a stand-in for the outside news library in its program folder: it closes
// the library each time it frees its objects, replays the wrapped keys it is sent and titles itself.
#include "lmr/views/view_special.h"

#include "lmr/views/testdata/news_call.h"
#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/base/modules.h"
#include "platform/base/string_table.h"
#include "platform/testing/test_environment.h"

#include <filesystem>

using namespace views_testing;

namespace {

constexpr UINT kTwoLineTitle = 61901;
const platform::StringTableRegistrar kTitles{{kTwoLineTitle, "特色资料浏览\n特色资料"}};

// Logs the keys and characters it is sent.
class LoggingSpecial : public CViewSpecial {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == WM_CHAR)
            trace.push_back((message == WM_KEYDOWN ? "key" : "char") + std::to_string(wParam) + "," +
                            std::to_string(lParam));
        return CViewSpecial::WindowProc(message, wParam, lParam);
    }
    Trace trace;
};

// A record of the news window: the window message, its wParam and lParam at byte 6.
std::vector<BYTE> Wrapped(UINT message, DWORD wParam, DWORD lParam,
                          size_t size = CViewSpecial::kWrappedRecordSize) {
    std::vector<BYTE> bytes(size, 0);
    const DWORD words[] = {message, wParam, lParam};
    std::memcpy(bytes.data() + 6, words, std::min(sizeof words, size > 6 ? size - 6 : 0));
    return bytes;
}

class ViewSpecialTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        std::filesystem::copy_file(NEWS_MODULE_PATH, platform::testing::InProgramFolder("ZovNewsDll.so"),
                                   std::filesystem::copy_options::overwrite_existing);
        // The test keeps the library loaded so that its notes outlive the page's own loads.
        news = LoadLibrary(CViewSpecial::kNewsLibrary);
        ASSERT_NE(nullptr, news);
        take = reinterpret_cast<TakeNewsCallsFn>(GetProcAddress(news, "TakeNewsCalls"));
        ASSERT_NE(nullptr, take);
        page = MakeView<LoggingSpecial>(CRect(0, 0, 400, 300));
        Calls();
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeLibrary(news);
    }
    std::vector<NewsCall> Calls() {
        NewsCall calls[16];
        return std::vector<NewsCall>(calls, calls + take(calls, 16));
    }
    int Deliver(const std::vector<BYTE>& bytes) {
        CommNotifyRecord record{};
        record.pData = bytes.data();
        record.dwDataLength = static_cast<DWORD>(bytes.size());
        return page->OnAcceptData(0, &record);
    }

    HMODULE news = nullptr;
    TakeNewsCallsFn take = nullptr;
    LoggingSpecial* page = nullptr;
};

TEST_F(ViewSpecialTest, FreeingTwiceClosesTheLibraryTwiceAndKeepsNoHostedWindow) {
    CWnd hosted;
    ASSERT_TRUE(
        hosted.CreateEx(0, nullptr, "news", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, page->m_hWnd, nullptr));
    page->SetHostedWindow(&hosted);
    EXPECT_EQ(&hosted, GetSpecialHostedWindow());
    page->FreeCreatedObjects();
    page->FreeCreatedObjects();
    EXPECT_EQ(nullptr, page->GetHostedWindow());
    EXPECT_EQ(nullptr, GetSpecialHostedWindow());
    const std::vector<NewsCall> calls = Calls();
    ASSERT_EQ(2u, calls.size());
    for (const NewsCall& call : calls) {
        EXPECT_EQ(0, call.size);
        EXPECT_EQ(1, call.hasData);
        EXPECT_EQ(2, call.market);
        EXPECT_EQ(std::string(6, '\0'), std::string(call.code, 6));
        EXPECT_EQ(0, call.ownsData);
        EXPECT_EQ(0, call.hasAllocator);
        EXPECT_EQ(0u, call.second);
        EXPECT_EQ(0u, call.third);
    }
    // The page's own loads are gone again: only the test's stays.
    FreeLibrary(news);
    EXPECT_EQ(nullptr, GetModuleHandle(CViewSpecial::kNewsLibrary));
    news = LoadLibrary(CViewSpecial::kNewsLibrary);
    take = reinterpret_cast<TakeNewsCallsFn>(GetProcAddress(news, "TakeNewsCalls"));
}

TEST_F(ViewSpecialTest, WrappedEscAndCharactersReachThePageOtherKeysAndShortRecordsDoNot) {
    struct Case {
        std::vector<BYTE> record;
        int handled;
        const char* reached;
    };
    const Case cases[] = {
        {Wrapped(WM_KEYDOWN, VK_ESCAPE, 0x10001), 1, "key27,65537"},
        {Wrapped(WM_KEYDOWN, VK_RETURN, 1), 0, nullptr},
        {Wrapped(WM_CHAR, 'a', 1), 1, "char97,1"},
        {Wrapped(WM_KEYDOWN, VK_ESCAPE, 1, 17), 0, nullptr},
        {Wrapped(WM_MOUSEMOVE, 0, 0), 0, nullptr},
        {Wrapped(messages::ZiXunDataRequestMessage(), 5, 6), 0, nullptr},
    };
    for (const Case& c : cases) {
        page->trace.clear();
        EXPECT_EQ(c.handled, Deliver(c.record));
        EXPECT_EQ(c.reached != nullptr ? Trace{c.reached} : Trace{}, page->trace);
    }
    EXPECT_EQ(0, page->OnAcceptData(0, nullptr));
}

TEST_F(ViewSpecialTest, TheHostedWindowOverlapsThePageAndTheTitleIsTheStringsFirstLine) {
    CWnd hosted;
    ASSERT_TRUE(
        hosted.CreateEx(0, nullptr, "news", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, page->m_hWnd, nullptr));
    page->SetHostedWindow(&hosted);
    page->SetPaneRect(CRect(0, 0, 200, 100));
    CRect placed;
    hosted.GetWindowRect(&placed);
    page->ScreenToClient(&placed);
    EXPECT_EQ(CRect(-4, -4, 202, 102), placed);
    page->SetHostedWindow(nullptr);

    CString title = "x";
    EXPECT_TRUE(page->GetViewTitle(title).IsEmpty());
    page->SetTitleStringId(kTwoLineTitle);
    EXPECT_STREQ("特色资料浏览", page->GetViewTitle(title));
}

} // namespace

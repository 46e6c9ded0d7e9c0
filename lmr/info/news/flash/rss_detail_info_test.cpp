/*
 * Checks date trimming and description cleaning with tables of input and expected text, then the
 * detail window through the page it writes. The window tests put a template into the user folder,
 * open an item and read Disp.htm back, so they compare the very text the view is sent to. Window
 * reuse is checked by comparing pointers and window handles.
 */
#include "lmr/info/news/flash/rss_detail_info.h"

#include "lmr/info/news/flash/quick_info_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/window/html_view.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class RssDetailTest : public QuickInfoTest {
protected:
    void SetUp() override {
        // The base set-up runs first, before the user path is asked for.
        QuickInfoTest::SetUp();
        // The 33 must match kRssFolderKind in rss_detail_info.cpp, or the template is written
        // where the window does not look.
        folder = platform::NativePath(static_cast<LPCSTR>(GetUserPath(33, 0)));
        // An ofstream does not create missing folders, so the folder must exist before
        // WriteTemplate.
        std::filesystem::create_directories(folder);
    }
    void WriteTemplate(const std::string& text) const { std::ofstream(folder / "ReadTitle.txt") << text; }
    // A missing page reads as an empty string.
    std::string Shown() const {
        std::ifstream in(folder / "Disp.htm", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::filesystem::path folder;
};

} // namespace

TEST(RssDateTest, DatesLoseTheirDayNameAndZone) {
    // "+0800" stays because only a dash marks a zone to cut, and "2003-06-10" stays because its
    // last dash is three characters from the end, not five.
    const struct {
        const char* date;
        const char* shown;
    } cases[] = {
        {"Tue, 10 Jun 2003 04:00:00 GMT", "10 JUN 2003 04:00:00"},
        {"Tue, 10 Jun 2003 04:00:00 -0800", "10 JUN 2003 04:00:00"},
        {"Tue, 10 Jun 2003 04:00:00 +0800", "10 JUN 2003 04:00:00 +0800"},
        {"  sun, 1 jan 2006 09:00 est ", "1 JAN 2006 09:00"},
        {"2003-06-10", "2003-06-10"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeRssDate(c.date), CString(c.shown)) << c.date;
}

TEST(RssDateTest, DescriptionsKeepOnlyPlainMarkup) {
    // Scripts, frames and styles vanish with their contents, while a refused address or attribute
    // leaves its element in place.
    const struct {
        const char* html;
        const char* clean;
    } cases[] = {
        {"<p>涨<b>停</b></p><script>alert(1)</script>", "<p>涨<b>停</b></p>"},
        {"<a href=\"javascript:alert(1)\" onclick=\"x()\">链接</a>", "<a>链接</a>"},
        {"<a href=\"https://127.0.0.1/a\">链接</a>", "<a href=\"https://127.0.0.1/a\">链接</a>"},
        {"<img src=\"data:image/png;base64,AA\" alt=\"图\">", "<img alt=\"图\">"},
        {"<iframe src=\"https://127.0.0.1/\"></iframe><style>p{}</style>文字", "文字"},
        {"<span style=\"x\">a &amp; b</span><br>", "<span>a &amp; b</span><br>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanFeedHtml(c.html), CString(c.clean)) << c.html;
}

TEST_F(RssDetailTest, AnItemFillsTheTemplateEscapedAndTheHiddenWindowIsReused) {
    // The template must be on disk before the first open, since it is cached from then on. The
    // date appears twice to show that every occurrence is filled.
    WriteTemplate("<h1>『strTitle』</h1>『strDate』|『strDate』|『strAuthor』|『strCategory』|"
                  "<a href=\"『strLink』\">原文</a>|『strDescription』");
    CFeedItem item{"标题<b>",
                   "javascript:alert(1)",
                   "Tue, 10 Jun 2003 04:00:00 GMT",
                   "作者",
                   "类别",
                   "<p>正文</p><script>alert(1)</script>"};
    CRSSDetailInfo* window = OpenRssItemDetail(item);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(), "<h1>标题&lt;b&gt;</h1>10 JUN 2003 04:00:00|10 JUN 2003 04:00:00|作者|类别|"
                       "<a href=\"\">原文</a>|<p>正文</p>");
    EXPECT_NE(window->HtmlView()->GetLocationURL().Find("Disp.htm"), -1);
    // This takes the dialog's cancel path, which hides the window and keeps the object, so the
    // pointer is still good for the comparison below.
    window->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(window->IsWindowVisible());
    item.title = "第二条";
    item.link = "https://127.0.0.1/2";
    EXPECT_EQ(OpenRssItemDetail(item), window);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_NE(Shown().find("<h1>第二条</h1>"), std::string::npos);
    EXPECT_NE(Shown().find("href=\"https://127.0.0.1/2\""), std::string::npos);
}

TEST_F(RssDetailTest, AMinimisedWindowComesBackAndAClosedOneIsMadeAnew) {
    WriteTemplate("<h1>『strTitle』</h1>");
    CFeedItem item{"第一条", "", "", "", "", ""};
    CRSSDetailInfo* window = OpenRssItemDetail(item);
    ASSERT_NE(window, nullptr);
    window->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(window->IsIconic());
    EXPECT_EQ(OpenRssItemDetail(item), window);
    EXPECT_FALSE(window->IsIconic());
    EXPECT_TRUE(window->IsWindowVisible());

    // The handle is saved first because DestroyWindow also deletes the object. Handles are
    // compared, not pointers, since a new object may get the old one's address.
    const HWND closed = window->m_hWnd;
    window->DestroyWindow();
    item.title = "第二条";
    CRSSDetailInfo* made = OpenRssItemDetail(item);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->m_hWnd, closed);
    EXPECT_TRUE(made->IsWindowVisible());
    EXPECT_NE(Shown().find("<h1>第二条</h1>"), std::string::npos);
    made->DestroyWindow();
}

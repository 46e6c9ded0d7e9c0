// The news bar's settings, making and taking down.
#include "lmr/ui/scoll_news_ctrl.h"

#include "lmr/ui/scoll_news_test_support.h"

#include "platform/base/profile.h"
#include "platform/gdi/sys_metrics.h"

#include <cstring>

namespace {

using news_testing::NewsBarTest;

std::string Profile() {
    return static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
}

// Lays out an announcement file as the bar reads it: one fixed-size record per title, zero-filled,
// with the title's bytes copied to offset 72 and cut at 64. An empty string therefore still adds a
// whole record, one without a title.
std::string Records(const std::vector<std::string>& titles) {
    std::string bytes;
    for (const std::string& title : titles) {
        AnnouncementRecord record{};
        std::memcpy(record.data() + 72, title.data(), std::min<size_t>(title.size(), 64));
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return bytes;
}

class NewsBarLifeTest : public NewsBarTest {};

// The news text covers each shape of section: [a] has more than three values, [b] a single value,
// which yields no item, and [c] two values under other key names. The second announcement record
// has no title and yields no item either, so three items are expected from three sections and two
// records.
TEST_F(NewsBarLifeTest, AFirstStartFloatsCentredWithTheNewsAndTheAnnouncements) {
    WriteNews("[a]\r\nk1=甲\r\nk2=乙\r\nk3=http://127.0.0.1/"
              "a.htm\r\nk4=extra\r\n[b]\r\nk1=only\r\n[c]\r\nx=丙\r\ny=丁\r\n");
    platform::testing::WriteTestFile("InfoData\\实时解盘\\当前实时公告.fav", Records({"公告一", ""}));
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Texts(*bar), (std::vector<std::string>{"甲 乙", "丙 丁", "公告一"}));
    EXPECT_EQ(bar->GetItem(0)->link, "http://127.0.0.1/a.htm") << "the third value links, a fourth is left";
    EXPECT_TRUE(bar->GetItem(1)->link.IsEmpty());
    EXPECT_EQ(bar->GetItem(2)->kind, CScollNewsCtrl::kAnnouncementKind);
    EXPECT_EQ(bar->GetItem(2)->image, 18);
    EXPECT_EQ(bar->GetItem(0)->image, 2);
    EXPECT_TRUE(bar->IsFloating()) << "no host to dock in";
    EXPECT_FALSE(CScollNewsCtrl::IsMultiLine());
    CRect rect;
    bar->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 300);
    EXPECT_EQ(rect.Height(), 26);
    EXPECT_EQ(rect.left, (::GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
    EXPECT_EQ(CScollNewsCtrl::Columns(),
              (std::vector<UINT>{10047, 10049, 10050, 10057, 10052, 10051, 10048}));
    EXPECT_NE(bar->GetTimerId(), 0u);
    ASSERT_EQ(CScollNewsCtrl::SaveSettings(), 1);
    const NewsBarSettings stored = LoadNewsBarSettings(Profile().c_str()).value();
    EXPECT_EQ(stored.flags & kNewsBarFloating, 0) << "floating for want of a host is not stored";
    // The columns are stored as decimal ids, each closed by a semicolon. Two ids of five digits
    // with their semicolons make the 12 characters compared here.
    EXPECT_EQ(std::string(stored.valueSlots, 12), std::string("10047;10049;"));
}

TEST_F(NewsBarLifeTest, OnlyAWhole316ByteRecordIsTakenAndTheStepIsAlwaysThree) {
    NewsBarSettings stored = DefaultNewsBarSettings();
    stored.scrollStep = 9;
    stored.scrollInterval = 50;
    // The whole record brings its interval of 50 through, while the 100-byte one is refused and
    // leaves 80. The stored step of 9 comes back as 3 in both cases.
    const struct {
        UINT size;
        int interval;
    } cases[] = {{sizeof stored, 50}, {100, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ::WritePrivateProfileStruct("ZovDynNews", "ZovDynNews", &stored, c.size, Profile().c_str());
        CScollNewsCtrl* bar = MakeBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(CScollNewsCtrl::Settings().scrollStep, 3);
        EXPECT_EQ(CScollNewsCtrl::Settings().scrollInterval, c.interval);
        CScollNewsCtrl::DestroyNewsBars(nullptr);
        platform::BringStatesToRest();
    }
}

TEST_F(NewsBarLifeTest, ColumnsAndTheFloatingRectangleAreKeptForTheNextStart) {
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // 10060 is not among the starting columns, so the toggle appends it. 10049 is, so the toggle
    // removes it and the later ids move up.
    bar->ToggleColumn(10060);
    bar->ToggleColumn(10049);
    // Position 100, 50 and size 400 by 26 give the right and bottom edges 500 and 76 expected
    // after the second start.
    bar->MoveWindow(100, 50, 400, 26);
    CScollNewsCtrl::DestroyNewsBars(nullptr);
    platform::BringStatesToRest();
    bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(CScollNewsCtrl::Columns(),
              (std::vector<UINT>{10047, 10050, 10057, 10052, 10051, 10048, 10060}));
    CRect rect;
    bar->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(100, 50, 500, 76));
}

TEST_F(NewsBarLifeTest, AFloatingMultiLineBarWithoutARectangleIsFourLinesHigh) {
    NewsBarSettings stored = DefaultNewsBarSettings();
    // The flags are replaced outright, so neither the single-line bit nor the floating bit is
    // stored. The bar still floats, as it has no host.
    stored.flags = kNewsBarMultiLine | kNewsBarNews;
    ::WritePrivateProfileStruct("ZovDynNews", "ZovDynNews", &stored, sizeof stored, Profile().c_str());
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CRect rect;
    bar->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 300);
    EXPECT_EQ(rect.Height(), 4 * bar->GetLineHeight() + 26);
}

TEST_F(NewsBarLifeTest, ABarWithAHostDocksInIt) {
    CScollNewsCtrl* bar = MakeDockedBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(::GetParent(bar->m_hWnd), dockStrip.m_hWnd);
    // The bar goes before its host, because destroying a parent window also destroys its child
    // windows.
    CScollNewsCtrl::DestroyNewsBars(nullptr);
    dockStrip.DestroyWindow();
}

TEST_F(NewsBarLifeTest, TheAnnouncementFileEndsHoldingTheRecordsTheBarHeld) {
    std::vector<std::string> titles;
    // With 25 records and room for 20, numbers 0 to 4 drop out. The first item is number 5, and
    // the file written back at the bar's end holds 5 to 24 in the same order.
    for (int i = 0; i < 25; ++i)
        titles.push_back("公告" + std::to_string(i));
    platform::testing::WriteTestFile("InfoData\\实时解盘\\当前实时公告.fav", Records(titles));
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetAnnouncementCount(), 20);
    EXPECT_EQ(bar->GetItem(0)->text, "公告5") << "the newest 20";
    CScollNewsCtrl::DestroyNewsBars(nullptr);
    const std::vector<std::string> kept(titles.begin() + 5, titles.end());
    EXPECT_EQ(platform::testing::ReadTestFile(AnnouncementFile()), Records(kept));
}

} // namespace

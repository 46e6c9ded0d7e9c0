// Lists as the program's windows use them: entries found and removed by user data, pictures set by
// user data, the selection kept on its entry while others come and go, and scrolling by the wheel
// and the bar with its notifications.
#include <gtest/gtest.h>

#include "platform/skin/list.h"
#include "platform/skin/list_elements.h"
#include "platform/skin/list_header.h"
#include "platform/skin/scroll_bar.h"
#include "platform/skin/skin_test_support.h"
#include "platform/window/input_injection.h"

namespace {

using namespace platform::testing;
using DuiLib::CControlUI;
using DuiLib::CListUI;

class ListTest : public SampleWindowTest {
protected:
    std::vector<std::string> Users() const {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i)
            out.push_back(list->GetItemAt(i)->GetUserData().str());
        return out;
    }
};

TEST_F(ListTest, EntriesGoByUserDataAndTheSelectionStaysOnItsEntry) {
    AddEntries({"u1", "u2", "u1", "u3", "u1"});
    ASSERT_TRUE(list->SelectItem(3));
    EXPECT_EQ(list->RemoveByUserData("u1"), 3);
    EXPECT_EQ(Users(), (std::vector<std::string>{"u2", "u3"}));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(static_cast<DuiLib::CListItemUI*>(list->GetItemAt(1)->GetInterface("ListItem"))->GetIndex(), 1);
    EXPECT_EQ(list->RemoveByUserData("nobody"), 0);
    EXPECT_EQ(list->RemoveByUserData("u3"), 1);
    EXPECT_EQ(list->GetCurSel(), -1);
    RunUntilIdle();
    EXPECT_EQ(list->GetItemAt(0)->GetPos().top, list->GetPos().top) << "the rest moves up";
}

TEST_F(ListTest, PicturesAreSetByUserData) {
    AddEntries({"u1", "u2", "u1"});
    WriteSkinPicture("portrait/face.png", 4, 4, kPushedArgb);
    const std::string face = DuiLib::CPaintManagerUI::GetResourcePath().str() + "portrait\\face.png";
    EXPECT_EQ(list->SetPictureByUserData("u1", "avatar", face.c_str()), 2);
    EXPECT_EQ(list->SetPictureByUserData("u1", "nothing", face.c_str()), 0);
    EXPECT_EQ(list->SetPictureByUserData("u2", "entry", "portrait/face.png"), 1)
        << "the entry itself by its name";
    RunUntilIdle();
    auto pixelOf = [&](int entry, const char* name) {
        const RECT r = window.pm.FindSubControlByName(list->GetItemAt(entry), name)->GetPos();
        return platform::WindowPixel(hwnd, POINT{r.left + 1, r.top + 1});
    };
    EXPECT_EQ(pixelOf(0, "avatar"), Rgb(kPushedArgb));
    EXPECT_EQ(pixelOf(2, "avatar"), Rgb(kPushedArgb));
    const RECT second = list->GetItemAt(1)->GetPos();
    EXPECT_EQ(platform::WindowPixel(hwnd, POINT{second.right - 2, second.top + 1}), Rgb(kPushedArgb));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ListTest, TheWheelScrollsAndTellsWhatItDid) {
    AddEntries({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    EXPECT_EQ(list->GetScrollRange().cy, 10 * 30 - list->GetHeight());
    const int barWidth = list->GetVerticalScrollBar()->GetFixedWidth();
    EXPECT_EQ(list->GetItemAt(0)->GetWidth(), list->GetWidth() - barWidth) << "the bar takes its room";
    // At the top, a turn upwards moves nothing but is still told.
    platform::InjectMouse(WM_MOUSEMOVE, POINT{100 + 250, 100 + 100});
    platform::InjectMouse(WM_MOUSEWHEEL, POINT{100 + 250, 100 + 100}, WHEEL_DELTA);
    RunUntilIdle();
    EXPECT_EQ(window.Heards({"scroll", "mousewheel"}), std::vector<std::string>{"mousewheel list"});
    platform::InjectMouse(WM_MOUSEWHEEL, POINT{100 + 250, 100 + 100}, -WHEEL_DELTA);
    RunUntilIdle();
    EXPECT_EQ(window.Heards({"scroll", "mousewheel"}),
              (std::vector<std::string>{"mousewheel list", "scroll list", "mousewheel list"}));
    EXPECT_GT(list->GetScrollPos().cy, 0);
    // The program's own scrolling is not told.
    window.heard.clear();
    list->EndDown();
    EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy);
    RunUntilIdle();
    EXPECT_TRUE(window.Heards({"scroll"}).empty());
    EXPECT_EQ(list->GetItemAt(9)->GetPos().bottom, list->GetPos().bottom);
}

TEST_F(ListTest, DraggingTheThumbScrolls) {
    AddEntries({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    DuiLib::CScrollBarUI* bar = list->GetVerticalScrollBar();
    ASSERT_TRUE(bar->IsVisible());
    const RECT r = bar->GetPos();
    POINT from{(r.left + r.right) / 2, r.top + 5}, to{from.x, r.bottom - 1};
    ClientToScreen(hwnd, &from);
    ClientToScreen(hwnd, &to);
    platform::InjectMouse(WM_MOUSEMOVE, from);
    platform::InjectMouse(WM_LBUTTONDOWN, from);
    RunUntilIdle();
    platform::InjectMouse(WM_MOUSEMOVE, to);
    platform::InjectMouse(WM_LBUTTONUP, to);
    RunUntilIdle();
    EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy);
    EXPECT_FALSE(window.Heards({"scroll"}).empty());
    // A click on the rail above the thumb goes back a page.
    const int before = list->GetScrollPos().cy;
    Click(hwnd, POINT{(r.left + r.right) / 2, r.top + 2});
    EXPECT_EQ(list->GetScrollPos().cy, std::max(0, before - list->GetHeight()));
}

TEST_F(ListTest, TextEntriesShowTheirColumnsUnderTheHeader) {
    WriteSkinLayout("columns.xml", u8R"(<Window size="300,200"><List name="list" bkcolor="#FFFFFFFF">
        <ListHeader><ListHeaderItem text="时间" width="80"/><ListHeaderItem text="标题"/></ListHeader>
        <ListTextElement name="row" text0="09:30" text1="开盘"/></List></Window>)");
    TestSkinWindow columns("columns.xml");
    HWND w = columns.Open(RECT{0, 0, 300, 200});
    ASSERT_NE(w, nullptr);
    auto* l = columns.Find<CListUI>("list");
    ASSERT_EQ(l->GetCount(), 1);
    auto* row = static_cast<DuiLib::CListTextElementUI*>(l->GetItemAt(0));
    EXPECT_EQ(row->GetText(0), "09:30");
    EXPECT_GBK_EQ("开盘", row->GetText(1));
    EXPECT_EQ(l->GetHeader()->GetPos().bottom, row->GetPos().top) << "the entries start below the header";
    ASSERT_EQ(l->GetListInfo()->columns.size(), 2u);
    EXPECT_EQ(l->GetListInfo()->columns[1].left, 80);
    // The second column's text is drawn in the second column only.
    auto darkIn = [&](int left, int right) {
        int dark = 0;
        const RECT r = row->GetPos();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = left; x < right; ++x)
                dark += platform::WindowPixel(w, POINT{x, y}) == RGB(0, 0, 0);
        return dark;
    };
    EXPECT_GT(darkIn(0, 80), 0);
    EXPECT_GT(darkIn(80, 300), 0);
    row->SetText(1, "");
    RunUntilIdle();
    EXPECT_EQ(darkIn(80, 300), 0);
}

} // namespace

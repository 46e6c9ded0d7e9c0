/*
 * Checks the menu reader, and the keys worked out from its entries, against one menu that the
 * fixture builds anew for each test. The owner window's procedure fills one pop-up while it opens,
 * so those items turn up only if reading the menu lets the owner hear of the opening. The first
 * test compares the entries with a table of paths, ids and captions; the second opens the menu
 * with TrackPopupMenu, queues an entry's keys and compares the command that comes back.
 */
#include "tools/tour/tour_menus.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/gbk.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pop-up the owner fills when it hears that it opens, as the program's configured menus are.
HMENU g_filledOnOpening = nullptr;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The key test opens the same menu many times, so the items go in only while the pop-up is
    // empty. A second filling would leave six items where the expected paths count three.
    if (message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == g_filledOnOpening &&
        GetMenuItemCount(g_filledOnOpening) == 0) {
        AppendMenu(g_filledOnOpening, MF_STRING, 21, "网站一");
        AppendMenu(g_filledOnOpening, MF_SEPARATOR, 0, nullptr);
        AppendMenu(g_filledOnOpening, MF_STRING, 22, "网站二");
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The menu texts go in as GBK and the entries' captions come back as UTF-8, so expected captions
// pass through here before they are compared.
std::string Utf8(const char* gbk) {
    return platform::GbkToUtf8(gbk);
}

class TourMenusTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "TourMenuOwner";
        platform::testing::RegisterTestClass(&wc);
        owner =
            platform::testing::CreateTestWindow("TourMenuOwner", WS_POPUP | WS_VISIBLE, {100, 100, 500, 400});
        SetActiveWindow(owner);
        SetFocus(owner);
        g_filledOnOpening = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, 11, "打开(&O)\tCtrl+O");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING | MF_GRAYED, 12, "保存(&S)");
        // The pop-up is attached while still empty; its three items come from OwnerProc.
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(g_filledOnOpening), "网站(&W)");
        AppendMenu(menu, MF_STRING, 13, "A&&B");
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "排名");
        // Eight items and more: the pop-up's count fills the high byte of its state.
        const HMENU blocks = CreatePopupMenu();
        for (UINT id = 31; id <= 38; ++id)
            AppendMenu(blocks, MF_STRING, id, ("板块" + std::to_string(id)).c_str());
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(blocks), "板块");
        AppendMenu(menu, MF_STRING, 14, "末项");
        // Drawn by the program itself: the item keeps no text of its own.
        MENUITEMINFO item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_TYPE;
        item.fType = MFT_OWNERDRAW;
        // TRUE finds the item by position, and separators count: 4 is the "A&&B" item with id 13.
        // The first test expects the caption "A&B" for it even so.
        SetMenuItemInfo(menu, 4, TRUE, &item);
    }
    void TearDown() override {
        // Destroying the menu destroys the pop-ups attached to it as well, so the global handle is
        // stale from here on.
        DestroyMenu(menu);
        g_filledOnOpening = nullptr;
    }

    HWND owner = nullptr;
    HMENU menu = CreatePopupMenu();
};

TEST_F(TourMenusTest, TheEntriesAreTheCommandsInMenuOrderWithTheItemsTheirPopUpsGetOnOpening) {
    const std::vector<MenuEntry> entries = ReadMenuEntries(menu, owner);
    struct Expected {
        std::vector<int> path;
        UINT id;
        std::string caption;
        bool greyed;
        bool emptyPopup = false;
    };
    // Paths are positions with separators counted: the second site is {3, 2} because the separator
    // holds {3, 1}. Captions lose the access key's ampersand and the shortcut after the tab.
    std::vector<Expected> expected = {
        {{0}, 11, Utf8("打开(O)"), false},
        {{2}, 12, Utf8("保存(S)"), true},
        {{3, 0}, 21, Utf8("网站(W) > 网站一"), false},
        {{3, 2}, 22, Utf8("网站(W) > 网站二"), false},
        {{4}, 13, "A&B", false},
        // A pop-up that stays empty on opening is listed itself: a user finds nothing there.
        {{5}, 0, Utf8("排名"), false, true},
    };
    for (UINT id = 31; id <= 38; ++id)
        expected.push_back(
            {{6, static_cast<int>(id) - 31}, id, Utf8("板块 > 板块") + std::to_string(id), false});
    expected.push_back({{7}, 14, Utf8("末项"), false});
    // The loop indexes both vectors, so a difference in length has to end the test here.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].path, expected[i].path) << i;
        EXPECT_EQ(entries[i].id, expected[i].id) << i;
        EXPECT_EQ(entries[i].caption, expected[i].caption) << i;
        EXPECT_EQ(entries[i].greyed, expected[i].greyed) << i;
        EXPECT_EQ(entries[i].emptyPopup, expected[i].emptyPopup) << i;
    }
    EXPECT_EQ(FindEntry(entries, entries[3]), &entries[3]);
    MenuEntry moved = entries[3];
    // {3, 1} is the separator's place. The id and caption still match an entry, so a null result
    // shows that the path counts too.
    moved.path = {3, 1};
    EXPECT_EQ(FindEntry(entries, moved), nullptr);
}

TEST_F(TourMenusTest, TheKeysForAnEntryChooseItInTheOpenMenuAsAUserWould) {
    for (const MenuEntry& entry : ReadMenuEntries(menu, owner)) {
        if (entry.emptyPopup)
            continue;
        platform::testing::ModalAnswers answers;
        // TrackPopupMenu runs its own message loop and returns when the menu closes, so the keys
        // are queued from an answer set up beforehand.
        answers.Act(
            platform::ModalKind::Menu,
            [&](HWND) {
                for (UINT vk : KeysChoosing(menu, entry.path))
                    platform::testing::QueueKey(vk);
            },
            0);
        // A greyed item cannot be chosen: the menu stays until it is left.
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr),
                  entry.greyed ? 0 : entry.id)
            << entry.caption;
    }
}

} // namespace

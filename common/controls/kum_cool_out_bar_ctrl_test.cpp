/*
 * Drives the outlook bar through injected mouse and keyboard input and checks its geometry, hit
 * testing, selection, painting, renaming and hosted windows. The fixture makes an owner popup and
 * a bar whose client area is exactly 200 x 300, so tests can compare fixed coordinates. Mouse
 * input is queued first and then pumped with RunUntilIdle, which lets the bar's own press and menu
 * loops find the messages they wait for. Notifications reach the owner as one message; it lists
 * them in order of arrival and supplies the answer to a rename.
 */
#include "common/controls/kum_cool_out_bar_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

constexpr COLORREF kOutBarBack = RGB(10, 20, 30);

// For ordinary notifications the value is the raw lParam, such as a folder or item index; for
// renames it is the record's index, since the lParam is then a pointer.
struct OutBarNote {
    WPARAM code;
    LPARAM value;
    std::string text; // of a rename record
};

// The bar's owner: records the notifications and answers renames as told.
class OutBarOwner : public CWnd {
public:
    std::vector<OutBarNote> notes;
    // Returned for renames only: 1 accepts the new name, 0 makes the bar keep the old one.
    LRESULT renameAnswer = 1;

protected:
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) {
        OutBarNote note{wParam, lParam, {}};
        if (wParam == CKumCoolOutBarCtrl::kItemRenamed || wParam == CKumCoolOutBarCtrl::kFolderRenamed) {
            const auto* record = reinterpret_cast<const CKumCoolOutBarCtrl::RenameRecord*>(lParam);
            note.value = record->index;
            note.text = record->text;
            notes.push_back(note);
            return renameAnswer;
        }
        notes.push_back(note);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OutBarOwner, CWnd)
ON_MESSAGE(WM_USER + 1, &OutBarOwner::OnNotify)
END_MESSAGE_MAP()

class OutBarTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 50, 50, 400, 400, nullptr, nullptr));
        // The slide flag is masked out, so a folder change takes effect without animation steps;
        // the click test turns it on for itself.
        ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(0, 0, 200, 300), &owner, 4,
                               0x1FC & ~CKumCoolOutBarCtrl::kAnimateFolders));
        // A client area of exactly 200 x 300 inside the bar's edge.
        CRect window, client;
        // The difference between window and client size is the edge: were the client 196 wide in a
        // 200 wide window, the bar would be made 204 wide and the client would become 200.
        bar.GetWindowRect(&window);
        bar.GetClientRect(&client);
        bar.MoveWindow(0, 0, 200 + window.Width() - client.Width(), 300 + window.Height() - client.Height());
        bar.m_backColour = kOutBarBack;
        bar.m_textColour = RGB(255, 255, 255);
        bar.SetAnimationDelay(-1);
        RunUntilIdle();
    }
    void TearDown() override {
        if (HasFailure())
            platform::WriteWindowPng(owner.m_hWnd, "out_bar_failure.png");
        bar.DestroyWindow();
        owner.DestroyWindow();
        RunUntilIdle();
    }
    void ThreeFolders() {
        for (const char* name : {"甲", "乙", "丙"})
            bar.AddFolder(name, 0);
    }
    CRect Header(int i) {
        CRect r;
        bar.GetFolderRect(i, r);
        return r;
    }
    POINT Screen(CPoint p) {
        ::ClientToScreen(bar.m_hWnd, &p);
        return p;
    }
    // Press and release queued together: the bar's press loop takes the release from the queue.
    void Click(CPoint p) {
        platform::InjectMouse(WM_MOUSEMOVE, Screen(p));
        platform::InjectMouse(WM_LBUTTONDOWN, Screen(p));
        platform::InjectMouse(WM_LBUTTONUP, Screen(p));
        RunUntilIdle();
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(bar.m_hWnd, {x, y}); }
    OutBarOwner owner;
    CKumCoolOutBarCtrl bar;
};

TEST_F(OutBarTest, HeadersStackAboveAndBelowTheSelectedFolder) {
    ThreeFolders();
    // Headers are 22 high and the first starts at -1, so the header of folder 1 ends at 2 * 22 - 1
    // = 43, while folder 2 goes to the bottom at 300 - 22 = 278. The item area is what lies
    // between.
    bar.SetSelectedFolder(1);
    EXPECT_EQ(Header(0), CRect(0, -1, 200, 21));
    EXPECT_EQ(Header(1), CRect(0, 21, 200, 43));
    EXPECT_EQ(Header(2), CRect(0, 278, 200, 300));
    CRect inside;
    bar.GetInsideRect(inside);
    EXPECT_EQ(inside, CRect(0, 43, 200, 278));
    RunUntilIdle();
    EXPECT_EQ(At(100, 150), kOutBarBack);
    EXPECT_EQ(At(50, 10), GetSysColor(COLOR_SCROLLBAR));
    int index = -1;
    EXPECT_EQ(bar.HitTest({100, 290}, index), CKumCoolOutBarCtrl::kHitFolder);
    EXPECT_EQ(index, 2);
    // The button is painted in the last 21 pixels inside the header's frame, from x = 178, so x =
    // 183 is on it.
    EXPECT_EQ(bar.HitTest({190 - 7, 278 + 10}, index), CKumCoolOutBarCtrl::kHitHeaderButton);
    EXPECT_EQ(bar.HitTest({100, 150}, index), CKumCoolOutBarCtrl::kHitNothing);
}

TEST_F(OutBarTest, AClickOnAHeaderSelectsItsFolderAndTellsTheOwner) {
    ThreeFolders();
    // The header of folder 2 is at the bottom, 278 to 300, as long as an earlier folder is
    // selected.
    Click({60, 290});
    EXPECT_EQ(bar.GetSelectedFolder(), 2);
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].code, static_cast<WPARAM>(CKumCoolOutBarCtrl::kFolderSelected));
    EXPECT_EQ(owner.notes[0].value, 2);
    Click({60, Header(2).CenterPoint().y});
    EXPECT_EQ(owner.notes.size(), 1u) << "the selected folder's header selects nothing";

    // With the slide on, folders change both ways and end with the new folder painted.
    bar.InsertItem(0, 0, "item", 0, 0);
    bar.ModifyFlags(0, CKumCoolOutBarCtrl::kAnimateFolders);
    bar.SetAnimationDelay(0);
    // Going from 2 to 0 and then to 1 runs the slide once in each direction; the delay of 0 keeps
    // it short.
    bar.SetSelectedFolder(0);
    bar.SetSelectedFolder(1);
    RunUntilIdle();
    EXPECT_EQ(bar.GetSelectedFolder(), 1);
    EXPECT_EQ(At(100, 150), kOutBarBack);
}

TEST_F(OutBarTest, MaximizedOnlyTheSelectedHeaderShowsAndAClickThereSelectsFolderZero) {
    ThreeFolders();
    bar.SetSelectedFolder(2);
    bar.ToggleMaximized(2);
    EXPECT_TRUE(bar.IsMaximized());
    // All three share one rectangle, so a hit there cannot tell them apart and reports index 0
    // although folder 2 is selected.
    for (int i : {0, 1, 2})
        EXPECT_EQ(Header(i), CRect(0, -1, 200, 21));
    CRect inside;
    bar.GetInsideRect(inside);
    // The item area begins one pixel below the header's bottom of 21 here; in the stacked layout
    // the two edges are equal.
    EXPECT_EQ(inside, CRect(0, 22, 200, 300));
    int index = -1;
    EXPECT_EQ(bar.HitTest({60, 10}, index), CKumCoolOutBarCtrl::kHitFolder);
    EXPECT_EQ(index, 0);
    owner.notes.clear();
    Click({60, 10});
    EXPECT_EQ(bar.GetSelectedFolder(), 0);
    bar.ToggleMaximized(0);
    EXPECT_FALSE(bar.IsMaximized());
}

TEST_F(OutBarTest, TheMenuOpensTheRightClickedFolderAndEmptySpaceKeepsTheLastOne) {
    ThreeFolders();
    // The menu runs its own loop inside the button-down handler, so the keys are queued before
    // anything is pumped: Down moves to the first entry and Return chooses it. The button release
    // follows only after the menu has closed.
    auto rightClickThenChooseFirst = [this](CPoint p) {
        platform::InjectMouse(WM_RBUTTONDOWN, Screen(p));
        platform::testing::TapKey(VK_DOWN);
        platform::testing::TapKey(VK_RETURN);
        RunUntilIdle();
        platform::InjectMouse(WM_RBUTTONUP, Screen(p));
        RunUntilIdle();
    };
    rightClickThenChooseFirst({60, 290});
    EXPECT_EQ(bar.GetSelectedFolder(), 2) << "打开 on folder 2";
    bar.SetSelectedFolder(0);
    // A miss leaves the stored index at 2, and the entry is not greyed because folder 0 is
    // selected by now.
    rightClickThenChooseFirst({100, 150}); // the empty item area
    EXPECT_EQ(bar.GetSelectedFolder(), 2) << "the index of the earlier right-click is kept";
}

TEST_F(OutBarTest, RemovingFoldersMovesTheSelectionBackAndNeverPastTheStart) {
    for (const char* name : {"a", "b", "c", "d"})
        bar.AddFolder(name, 0);
    bar.SetSelectedFolder(3);
    bar.RemoveFolder(0);
    EXPECT_EQ(bar.GetSelectedFolder(), 0) << "the removed index less one, -1, becomes 0";
    // Left are b, c and d with c selected; removing d changes nothing, then removing c at index 1
    // selects index 0, which is b.
    bar.SetSelectedFolder(1);
    bar.RemoveFolder(2);
    EXPECT_EQ(bar.GetSelectedFolder(), 1) << "a folder after the selected one leaves it";
    bar.RemoveFolder(1);
    EXPECT_EQ(bar.GetSelectedFolder(), 0);
    EXPECT_EQ(bar.GetFolderName(0), "b");
    bar.RemoveFolder(0);
    EXPECT_EQ(bar.GetFolderCount(), 0);
    EXPECT_EQ(bar.GetItemCount(), -1);
}

TEST_F(OutBarTest, WithoutAFolderTheBarIsBackgroundAndHitsNothing) {
    EXPECT_EQ(bar.GetFolderWindow(), nullptr);
    EXPECT_EQ(bar.GetItemCount(), -1);
    EXPECT_EQ(bar.GetFolderData(), 0u);
    bar.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(At(100, 5), kOutBarBack);
    EXPECT_EQ(At(100, 295), kOutBarBack);
    // The 7 is a marker that must survive: OnRButtonDown relies on a miss leaving the index
    // unchanged.
    int index = 7;
    EXPECT_EQ(bar.HitTest({100, 10}, index), CKumCoolOutBarCtrl::kHitNothing);
    EXPECT_EQ(index, 7);
    Click({100, 10});
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(OutBarTest, ItemsAreInsertedInPlaceAndAClickOnOneIsReported) {
    ThreeFolders();
    bar.SetSelectedFolder(0);
    EXPECT_EQ(bar.InsertItem(0, 0, "first", 0, 11), 0);
    EXPECT_EQ(bar.InsertItem(0, 0, "zeroth", 0, 10), 0);
    // A position past the end appends: 99 becomes 2 with two items present. A folder index out of
    // range, as in the next line, inserts nothing and returns -1.
    EXPECT_EQ(bar.InsertItem(0, 99, "last", 0, 12), 2);
    EXPECT_EQ(bar.InsertItem(7, 0, "none", 0, 0), -1);
    EXPECT_EQ(bar.GetItemCount(), 3);
    EXPECT_EQ(bar.GetItemText(1), "first");
    EXPECT_EQ(bar.GetItemData(2), 12u);
    EXPECT_EQ(bar.GetItemText(5), "");
    CRect label;
    bar.GetLabelRect(0, 1, label);
    owner.notes.clear();
    Click(label.CenterPoint());
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].code, static_cast<WPARAM>(CKumCoolOutBarCtrl::kItemClicked));
    EXPECT_EQ(owner.notes[0].value, 1);
    EXPECT_EQ(bar.GetSelectedItem(), 1);
    bar.RemoveItem(0);
    EXPECT_EQ(bar.GetItemText(0), "first");
}

TEST_F(OutBarTest, RenamingAsksTheOwnerAndEscapeOrAnEmptyTextSendsNothing) {
    ThreeFolders();
    bar.SetSelectedFolder(0);
    // The rows build on each other: the cancelled and the refused names leave 新名 from the first
    // row in place.
    struct {
        const char* typed;
        UINT finish; // 0: the focus goes elsewhere
        LRESULT answer;
        bool asked;
        const char* name;
    } cases[] = {
        {"新名", VK_RETURN, 1, true, "新名"},
        {"不要", VK_ESCAPE, 1, false, "新名"},
        {"拒绝", VK_RETURN, 0, true, "新名"},
        {"失焦", 0, 1, true, "失焦"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        owner.notes.clear();
        owner.renameAnswer = c.answer;
        bar.BeginFolderRename(1);
        RunUntilIdle();
        CWnd* editor = CWnd::GetFocus();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->IsKindOf(RUNTIME_CLASS(CKumCoolGroupEdit)));
        editor->SetWindowText("");
        platform::testing::TypeText(c.typed);
        if (c.finish)
            platform::testing::PressKey(c.finish);
        else
            owner.SetFocus();
        // Losing the focus commits the text just as Return does, and either way the editor must be
        // gone after this.
        RunUntilIdle();
        EXPECT_EQ(owner.notes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(owner.notes[0].code, static_cast<WPARAM>(CKumCoolOutBarCtrl::kFolderRenamed));
            EXPECT_EQ(owner.notes[0].value, 1);
            EXPECT_EQ(owner.notes[0].text, c.typed);
        }
        EXPECT_EQ(bar.GetFolderName(1), c.name);
        EXPECT_EQ(::GetWindow(bar.m_hWnd, GW_CHILD), nullptr) << "the editor is gone";
    }

    owner.notes.clear();
    bar.BeginFolderRename(0);
    RunUntilIdle();
    CWnd::GetFocus()->SetWindowText("");
    platform::testing::PressKey(VK_RETURN);
    RunUntilIdle();
    EXPECT_TRUE(owner.notes.empty()) << "an empty name is not offered";

    bar.InsertItem(0, 0, "item", 0, 0);
    // Item renaming applies to the selected folder, still 0, and is accepted because renameAnswer
    // is 1 from the last table row.
    bar.BeginItemRename(0);
    RunUntilIdle();
    CWnd::GetFocus()->SetWindowText("");
    platform::testing::TypeText("物品");
    platform::testing::PressKey(VK_RETURN);
    RunUntilIdle();
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].code, static_cast<WPARAM>(CKumCoolOutBarCtrl::kItemRenamed));
    EXPECT_EQ(bar.GetItemText(0), "物品");
}

TEST_F(OutBarTest, AHostedWindowFillsTheItemAreaOfItsFolder) {
    auto* hosted = new CWnd;
    // Created small and hidden under the owner, so its later place and visibility can only come
    // from the bar.
    ASSERT_TRUE(hosted->CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 5, 5, owner.m_hWnd, nullptr));
    bar.AddFolder("items", 0);
    EXPECT_EQ(bar.AddFolderWindow("hosted", hosted, 2, &bar), 1);
    bar.SetSelectedFolder(1);
    EXPECT_EQ(bar.GetFolderData(), 2u);
    EXPECT_TRUE(hosted->IsWindowVisible());
    CRect place;
    hosted->GetWindowRect(&place);
    bar.ScreenToClient(&place);
    // The last folder has no header below it, so the area runs from 2 * 22 - 1 = 43 down to 300.
    EXPECT_EQ(place, CRect(0, 43, 200, 300));
    bar.SetSelectedFolder(0);
    EXPECT_FALSE(hosted->IsWindowVisible());
    // The test made the object with new and deletes it itself, after its window is destroyed.
    hosted->DestroyWindow();
    delete hosted;
}

} // namespace

#include "common/controls/zov_list_ctrl_base.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/controls/controls_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/test_environment.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/view.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

// The owner notes what the list tells it, as "wParam:lParam", with texts and check states read out.
class CListOwnerWnd : public CWnd {
public:
    std::vector<std::string> m_heard;
    // The notification whose lParam is the address of an item's text.
    WPARAM m_textCode = 0;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == kZovListNotify) {
            bool textAddress = wParam == m_textCode;
            m_heard.push_back(
                std::to_string(wParam) + ":" +
                (textAddress ? std::string(*reinterpret_cast<CString*>(lParam)) : std::to_string(lParam)));
            return TRUE;
        }
        if (message == messages::CompileDragDataMessage() && wParam <= 1) {
            auto* at = reinterpret_cast<POINT*>(lParam);
            m_heard.push_back((wParam ? "drop at " : "outside at ") + std::to_string(at->x) + "," +
                              std::to_string(at->y));
            return TRUE;
        }
        if (message == messages::CompileDragDataMessage()) {
            auto* item = reinterpret_cast<LVITEM*>(lParam);
            m_heard.push_back("drag item " + std::to_string(item->iItem) + " image " +
                              std::to_string(item->iImage));
            return TRUE;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class ZovListCtrlBaseTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platform::testing::WriteTestFile("res/28604.bmp", SolidBitmapFile(64, 16, RGB(0, 0, 200)));
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &owner, 3));
        list.InsertColumn(0, "名称", LVCFMT_LEFT, 120);
        for (int i = 0; i < 3; ++i) {
            list.InsertItem(i, ("股票" + std::to_string(i)).c_str(), 0);
            list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        }
        RunUntilIdle();
        owner.m_heard.clear();
    }
    void TearDown() override {
        list.DestroyWindow();
        owner.DestroyWindow();
    }
    int ImageOf(int item) {
        LVITEM record{};
        record.mask = LVIF_IMAGE;
        record.iItem = item;
        list.GetItem(&record);
        return record.iImage;
    }
    CListOwnerWnd owner;
    CZovListCtrlBase list;
};

TEST_F(ZovListCtrlBaseTest, Kind19TogglesOnlyOnTheCheckBoxAndTellsTheOwnerTheNewState) {
    list.SetListKind(19);
    CRect icon, label;
    ASSERT_TRUE(list.GetItemRect(1, &icon, LVIR_ICON));
    ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
    platform::testing::Click(list.m_hWnd, label.CenterPoint());
    EXPECT_EQ(ImageOf(1), 0) << "a click on the text";
    platform::testing::Click(list.m_hWnd, icon.CenterPoint());
    EXPECT_EQ(ImageOf(1), 1);
    // Each press is told first; the only check change is the one on the box.
    ASSERT_FALSE(owner.m_heard.empty());
    EXPECT_EQ(owner.m_heard.front(), "24:0");
    EXPECT_EQ(std::count_if(owner.m_heard.begin(), owner.m_heard.end(),
                            [](const std::string& h) { return h.rfind("drag", 0) == 0; }),
              1);
    EXPECT_EQ(owner.m_heard.back(), "drag item 1 image 1");
}

TEST_F(ZovListCtrlBaseTest, Kind18KeysSpaceCtrlAAndShiftA) {
    list.SetListKind(18);
    list.SetFocus();
    platform::testing::PressKey(VK_SPACE);
    EXPECT_TRUE(owner.m_heard.empty()) << "no mark: Space does nothing";
    list.SetSelectionMark(2);
    platform::testing::PressKey(VK_SPACE);
    EXPECT_EQ(ImageOf(2), 1);
    platform::testing::KeyDown(VK_CONTROL);
    platform::testing::PressKey('A');
    platform::testing::KeyUp(VK_CONTROL);
    EXPECT_EQ((std::vector<int>{ImageOf(0), ImageOf(1), ImageOf(2)}), (std::vector<int>{1, 1, 1}));
    platform::testing::KeyDown(VK_SHIFT);
    platform::testing::PressKey('A');
    platform::testing::KeyUp(VK_SHIFT);
    EXPECT_EQ((std::vector<int>{ImageOf(0), ImageOf(1), ImageOf(2)}), (std::vector<int>{0, 0, 0}));
    std::vector<StockArea*> areas;
    list.SetItem(1, 0, LVIF_IMAGE, nullptr, 1, 0, 0, 0);
    EXPECT_EQ(CZovListCtrlBase::CollectCheckedListItems(list, areas), 1);
    EXPECT_STREQ(areas[0]->name, "股票1");
    EXPECT_EQ(areas[0]->code, 101);
    delete areas[0];
}

TEST_F(ZovListCtrlBaseTest, SelectionAndDoubleClickNotificationsByKind) {
    // The press, the selection (none for kind 2) and the double click, in that order.
    struct Case {
        BYTE kind;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {5, {"24:0", "5:股票1"}},
        {8, {"24:0", std::to_string((101 << 16) | 8) + ":股票1", "515:10"}},
        {2, {"24:0", "2:101"}},
        {22, {"24:0", "22:101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        list.SetListKind(c.kind);
        // Kinds 2 and 22 tell no selection; their double clicks carry item data.
        owner.m_textCode = c.kind == 8                     ? (101 << 16) | 8
                           : (c.kind == 2 || c.kind == 22) ? ~WPARAM(0)
                                                           : c.kind;
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        RunUntilIdle();
        owner.m_heard.clear();
        CRect label;
        list.GetItemRect(1, &label, LVIR_LABEL);
        platform::testing::DoubleClick(list.m_hWnd, label.CenterPoint());
        std::vector<std::string> heard;
        for (const std::string& h : owner.m_heard)
            if (heard.empty() || heard.back() != h)
                heard.push_back(h);
        EXPECT_EQ(heard, c.heard);
    }
}

// A drag of item 1 played into the queue and run in one go, as a user does it: the press, a first
// move that starts the drag, the moves (screen points), and the end (a button up, or Escape).
class ZovListDragTest : public ZovListCtrlBaseTest {
protected:
    void SetUp() override {
        ZovListCtrlBaseTest::SetUp();
        for (const char* path : {"res/28547.cur", "res/28548.cur"})
            ASSERT_TRUE(WriteSolidCursorFile(path, 0xFF0000FFu, POINT{0, 0}));
        list.SetListKind(8);
        PressOn(1);
    }
    // Where the next drag starts; a second drag starts on another item, so that its press is no
    // double click.
    void PressOn(int item) {
        CRect label;
        list.GetItemRect(item, &label, LVIR_LABEL);
        press = label.CenterPoint();
        list.ClientToScreen(&press);
    }
    // Everything is queued before the loop runs, since the drag's own loop waits for the next input;
    // the list holds the mouse from the start, as it does from the press on.
    void Drag(std::initializer_list<CPoint> moves, bool escape) {
        owner.m_heard.clear();
        list.SetCapture();
        platform::InjectMouse(WM_LBUTTONDOWN, press);
        platform::InjectMouse(WM_MOUSEMOVE, press + CPoint(4, 4));
        CPoint last = press;
        // The queue folds moves that follow each other into one; a user's moves come one by one.
        for (CPoint at : moves) {
            ::PostMessage(list.m_hWnd, WM_NULL, 0, 0);
            platform::InjectMouse(WM_MOUSEMOVE, last = at);
        }
        if (escape)
            platform::InjectKey(VK_ESCAPE, true);
        platform::InjectMouse(WM_LBUTTONUP, last);
        RunUntilIdle();
        if (escape)
            platform::InjectKey(VK_ESCAPE, false);
        RunUntilIdle();
    }
    // What the owner heard of the drag itself.
    std::vector<std::string> DragHeard() const {
        std::vector<std::string> out;
        for (const std::string& h : owner.m_heard)
            if (h.rfind("outside", 0) == 0 || h.rfind("drop", 0) == 0)
                out.push_back(h);
        return out;
    }
    static std::string At(const char* what, CPoint at) {
        return what + std::to_string(at.x) + "," + std::to_string(at.y);
    }
    HCURSOR Cursor() const { return platform::testing::Headless()->Cursor(); }
    CPoint press;
};

TEST_F(ZovListDragTest, ADropOutsideNeedsMovesAcrossAndDown) {
    const CPoint outsideBoth(350, 260);
    Drag({outsideBoth}, false);
    EXPECT_EQ(DragHeard(),
              (std::vector<std::string>{At("outside at ", outsideBoth), At("drop at ", outsideBoth)}));
    EXPECT_EQ(Cursor(), ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(28548)));
    EXPECT_NE(Cursor(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // Straight across from the first move: still outside, never dropped.
    PressOn(2);
    Drag({CPoint(350, press.y + 4)}, false);
    EXPECT_EQ(DragHeard(), (std::vector<std::string>{At("outside at ", CPoint(350, press.y + 4))}));
    EXPECT_EQ(Cursor(), ::LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(ZovListDragTest, InsideOrEscapedDragsDropNothing) {
    Drag({CPoint(press.x + 30, press.y + 20)}, false);
    EXPECT_TRUE(DragHeard().empty());
    EXPECT_EQ(Cursor(), ::LoadCursor(nullptr, IDC_ARROW));

    PressOn(2);
    Drag({CPoint(350, 260)}, true);
    EXPECT_EQ(DragHeard(), (std::vector<std::string>{At("outside at ", CPoint(350, 260))}))
        << "Escape gives up";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ZovListDragTest, KindsWithoutDragAndAListWithoutMarkLeaveTheMoveAlone) {
    list.SetListKind(4);
    Drag({CPoint(350, 260)}, false);
    EXPECT_TRUE(DragHeard().empty());
}

class CListCharApp : public CWinApp {
public:
    CListCharApp() : CWinApp("ListCharTest") {}
};

class CCharLogWnd : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_chars;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_CHAR)
            m_chars.emplace_back(wParam, lParam);
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

TEST_F(ZovListCtrlBaseTest, Kind20TypesIntoTheMainWindowNamingTheList) {
    CListCharApp app;
    CCharLogWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &main;
    list.SetListKind(20);
    list.SetFocus();
    platform::testing::TypeText("a");
    EXPECT_EQ(main.m_chars, (std::vector<std::pair<WPARAM, LPARAM>>{{'a', reinterpret_cast<LPARAM>(&list)}}));
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

// A frame or view that notes the keys and characters it is sent.
template <typename Base> class CListKeyLog : public Base {
public:
    std::vector<std::pair<UINT, WPARAM>> m_keys;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_CHAR || message == WM_KEYDOWN)
            m_keys.emplace_back(message, wParam);
        return Base::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class CListKeyView : public CListKeyLog<CView> {
protected:
    void OnDraw(CDC*) override {}
};

TEST_F(ZovListCtrlBaseTest, Kind21PassesKeysButNavigationToItsViewAndCharactersToTheActiveFrame) {
    CListCharApp app;
    auto* frame = new CListKeyLog<CFrameWnd>; // frames and views delete themselves
    ASSERT_TRUE(frame->Create(nullptr, "main"));
    app.m_pMainWnd = frame;
    auto* view = new CListKeyView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 5));
    CZovListCtrlBase viewList;
    ASSERT_TRUE(viewList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), view, 6));
    viewList.SetListKind(21);
    viewList.SetFocus();
    platform::testing::PressKey('B');
    platform::testing::PressKey(VK_DOWN);
    EXPECT_EQ(view->m_keys, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'B'}}));
    EXPECT_EQ(frame->m_keys, (std::vector<std::pair<UINT, WPARAM>>{{WM_CHAR, 'b'}}));
    viewList.DestroyWindow();
    view->DestroyWindow();
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    RunUntilIdle();
}

TEST(ZovListShortenTest, LongTextsKeepAPrefixAndThreeDots) {
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE one{};
    GetTextExtentPoint32(dc, "a", 1, &one);
    EXPECT_STREQ(CZovListCtrlBase::ShortenToRoom(dc, "aaaaaaaaaa", one.cx * 7), "aaa...");
    EXPECT_STREQ(CZovListCtrlBase::ShortenToRoom(dc, "aaaa", one.cx * 7), "aaaa");
    EXPECT_STREQ(CZovListCtrlBase::ShortenToRoom(dc, "aaaaaaaaaa", one.cx * 2), "a...");
    SIZE wide{};
    GetTextExtentPoint32(dc, "上海", 4, &wide);
    // Three characters fit: six bytes, less four leaves two: one whole character, never half of one.
    CString cut = CZovListCtrlBase::ShortenToRoom(dc, "上海证券交易所", wide.cx * 3 / 2 + wide.cx / 4);
    EXPECT_STREQ(cut, "上...");
    DeleteDC(dc);
}

} // namespace

namespace {

// The drawing driven as the owner-draw record drives it, into a bitmap, to read whole rows.
TEST_F(ZovListCtrlBaseTest, OwnerDrawnItemsShowTheSelectionInGreyAndShortenedTexts) {
    list.SetItemText(0, 0, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(300, 20, 1, 32, nullptr); // in colour: a new memory context is monochrome
    HGDIOBJ old = SelectObject(screen, bitmap);
    auto draw = [&](int item, UINT state) {
        DRAWITEMSTRUCT dis{
            ODT_LISTVIEW,    3, static_cast<UINT>(item), ODA_DRAWENTIRE, state, list.m_hWnd, screen,
            {0, 0, 300, 18}, 0};
        list.DrawItem(&dis);
    };
    draw(1, ODS_SELECTED);
    EXPECT_EQ(GetPixel(screen, 2, 16), RGB(0xDA, 0xDA, 0xDA));
    draw(1, 0);
    EXPECT_EQ(GetPixel(screen, 2, 16), list.GetBkColor());
    // The long text stops at its column (120 wide): nothing is drawn right of it.
    draw(0, 0);
    for (int x = 125; x < 300; ++x)
        ASSERT_EQ(GetPixel(screen, x, 8), list.GetBkColor()) << x;
    SelectObject(screen, old);
    DeleteObject(bitmap);
    DeleteDC(screen);
}

TEST_F(ZovListCtrlBaseTest, AnOwnerDrawnListPaintsItsRowsItself) {
    list.ModifyStyle(0, LVS_OWNERDRAWFIXED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.Invalidate();
    RunUntilIdle();
    CRect selected, plain;
    list.GetItemRect(1, &selected, LVIR_BOUNDS);
    list.GetItemRect(0, &plain, LVIR_BOUNDS);
    EXPECT_EQ(platform::WindowPixel(list.m_hWnd, {selected.left + 1, selected.top + 1}),
              RGB(0xDA, 0xDA, 0xDA));
    EXPECT_EQ(platform::WindowPixel(list.m_hWnd, {plain.left + 1, plain.top + 1}), list.GetBkColor());
}

} // namespace

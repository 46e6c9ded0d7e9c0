#pragma once
// A test window hosting the owner-drawn list "测试列表" with a number, a currency and a text column,
// and an owner that records the cell records it is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/config_test_support.h"
#include "common/controls/gfx_list_ctrl.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/image_list.h"
#include "platform/window/window_test_support.h"

class CGfxListOwner : public CWnd {
public:
    struct Heard {
        int kind, item, columnId;
        std::string text;
    };
    std::vector<Heard> m_heard;
    // The answer to display records: flags and colour, 0 for none.
    DWORD m_displayFlags = 0;
    COLORREF m_displayColor = 0;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message != kGfxCellNotifyMessage)
            return CWnd::OnWndMsg(message, wParam, lParam, pResult);
        auto* record = reinterpret_cast<LXHDREX*>(lParam);
        m_heard.push_back(
            {record->iNotifyCode, record->iItem, record->iSubItem, std::string(record->csText)});
        const bool answer = record->iNotifyCode == kGfxCellDisplay && m_displayFlags;
        if (answer) {
            record->dwFlag = m_displayFlags;
            record->cr = m_displayColor;
        }
        *pResult = answer;
        return TRUE;
    }
};

// Two 8 x 8 images, red and blue, for image cells and image captions.
inline HIMAGELIST SolidImages() {
    HIMAGELIST images = ImageList_Create(8, 8, ILC_COLOR32, 2, 0);
    HDC screen = ::GetDC(nullptr);
    for (COLORREF colour : {platform::testing::kRed, platform::testing::kBlue}) {
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        HBRUSH brush = ::CreateSolidBrush(colour);
        const RECT all{0, 0, 8, 8};
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
        ImageList_Add(images, bitmap, nullptr);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    ::ReleaseDC(nullptr, screen);
    return images;
}

class GfxListTest : public platform::testing::WindowTest {
protected:
    static constexpr int kNumberId = 1, kCurrencyId = 2, kTextId = 3;
    static constexpr const char* kListName = "测试列表";

    void SetUp() override {
        UseTestProgramFolder();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 240, nullptr, nullptr));
        Build(list);
    }
    void TearDown() override {
        list.DestroyWindow();
        owner.DestroyWindow();
        platform::BringStatesToRest();
    }
    // Creates the list's window and registers its columns under the list's name.
    void Build(CGfxListCtrl& target, LPCTSTR name = kListName) {
        ASSERT_TRUE(target.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
                                  CRect(0, 0, 400, 240), &owner, 7));
        CPtrArray columns;
        columns.Add(new ColParam{"数量", 1, 60, kGfxColNumber | kGfxColSortable | kGfxColEdit});
        columns.Add(new ColParam{"金额", 1, 80, kGfxColCurrency | kGfxColSortable});
        columns.Add(new ColParam{"说明", 0, 100, kGfxColSortable | kGfxColEdit});
        target.InitColumns(columns, name, TRUE);
        platform::testing::RunUntilIdle();
    }
    // The list made again with an image column before a text column, both taking the images as
    // cell and header pictures, the text column's caption the first image; its one row's item.
    int BuildImageColumns(HIMAGELIST images) {
        list.DestroyWindow();
        EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 400, 240),
                                &owner, 9));
        CPtrArray columns;
        columns.Add(new ColParam{"图", 0, 60, kGfxColImage});
        columns.Add(new ColParam{"说明", 0, 100, 0});
        list.InitColumns(columns, "", TRUE);
        list.SetCellImageList(images);
        list.SetHeaderImageList(images);
        list.SetColumnImage(1, 0);
        return list.InsertItemEx(0, 7);
    }
    // Rows with the texts of the three columns.
    void Fill(const std::vector<std::vector<const char*>>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const int item = list.InsertItemEx(static_cast<int>(i), static_cast<DWORD>(100 + i));
            for (int id = 1; id <= 3; ++id)
                list.SetCellText(item, id, rows[i][static_cast<size_t>(id - 1)]);
        }
        platform::testing::RunUntilIdle();
    }
    // A cell's rectangle: its item's row, from the end of the columns before it across its own.
    CRect Cell(int item, int position) {
        CRect bounds;
        list.GetItemRect(item, &bounds, LVIR_BOUNDS);
        int left = 0;
        for (int c = 0; c < position; ++c)
            left += list.GetColumnWidth(c);
        return CRect(left, bounds.top, left + list.GetColumnWidth(position), bounds.bottom);
    }
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (int i = 0; i < list.GetColumnCount(); ++i)
            ids.push_back(list.GetColumnId(i));
        return ids;
    }
    // Clicks that follow each other fall at either end of the item, so that no two make a double click.
    void ClickHeader(int position) {
        CRect item;
        list.Header().GetItemRect(position, &item);
        const CPoint at(m_clicks++ % 2 ? item.right - 8 : item.left + 8, item.CenterPoint().y);
        platform::testing::Click(list.Header().m_hWnd, at);
    }
    CGfxListOwner owner;
    CGfxListCtrl list;
    int m_clicks = 0;
};

#pragma once
// The list the record tests drive: a CListCtrlEx in a window that notes the notifications it
// receives, with the news-feed browser's three columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls/list_ctrl_ex.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

class ListOwnerWnd : public CWnd {
public:
    std::vector<UINT> m_codes;
    int m_contextMenus = 0;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_NOTIFY && lParam != 0)
            m_codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        if (message == WM_CONTEXTMENU)
            ++m_contextMenus;
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class ListBaseTest : public platform::testing::WindowTest {
protected:
    static constexpr UINT kListId = 7;

    void TearDown() override {
        if (list.GetSafeHwnd() != nullptr)
            list.DestroyWindow();
        if (owner.GetSafeHwnd() != nullptr)
            owner.DestroyWindow();
    }
    void MakeList(DWORD style, int columns = 3) {
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 760, 300, nullptr, nullptr));
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, CRect(0, 0, 740, 280), &owner, kListId));
        const char* const titles[] = {"文章标题", "发表时间", "作者"};
        const int widths[] = {420, 180, 120};
        for (int c = 0; c < columns; ++c)
            list.InsertColumn(c, titles[c % 3], LVCFMT_LEFT, widths[c % 3]);
    }
    // A row as the feed browser adds one: its title, its data, its two other texts.
    int AddRow(int at, const char* title, LPARAM data, const char* time = "", const char* author = "") {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = at;
        item.pszText = const_cast<LPSTR>(title);
        const int index =
            static_cast<int>(list.SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        LVITEMA param{};
        param.mask = LVIF_PARAM;
        param.iItem = index;
        param.lParam = data;
        list.SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&param));
        list.SetItemText(index, 1, time);
        list.SetItemText(index, 2, author);
        return index;
    }
    LPARAM DataOf(int item) {
        LVITEMA read{};
        read.mask = LVIF_PARAM;
        read.iItem = item;
        return list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read)) ? read.lParam : -1;
    }

    ListOwnerWnd owner;
    CListCtrlEx list;
};

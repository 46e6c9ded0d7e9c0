// The tab bar's layout: top and bottom bars fit their tabs from the left and fold the ones that do
// not fit into the menu list by the overflow mode; side bars scroll so the chosen tab shows; the
// side buttons take the far end.
#include "lmr/views/zov_cool_tab.h"

#include <algorithm>

namespace {
constexpr DWORD kOverflowTabFlagsValue = 0x400B;
constexpr const char* kOverflowTabText = ">>";
} // namespace

// Gives 0 for a bar with no window and for a top or bottom bar. A side bar gives its first visible
// tab, or -1 when index names no tab. The side buttons are placed in both cases.
int CZovCoolTab::RecalcLayout(int index) {
    if (m_hWnd == nullptr)
        return 0;
    int result = 0;
    if (IsHorizontal())
        LayoutHorizontal();
    else
        result = LayoutVertical(index);
    LayoutButtons();
    Invalidate();
    return result;
}

// The width kept free for the tabs that stay at the far end. The first mode whose flag is set and
// whose tab count suffices decides, so keep-two with a single tab falls through to the next test.
// With last texts 30 and 40 wide, keep-two gives 30 + 16 + 40 + 16 = 102.
int CZovCoolTab::PinnedWidth() {
    const int count = static_cast<int>(m_tabs.size());
    auto width = [this](int i) {
        const ZovTCItem* item = m_tabs[static_cast<size_t>(i)].get();
        return item != nullptr ? TextWidth(item->text) : 0;
    };
    if ((m_dwStyle & kStyleOverflowKeepTwo) && count >= 2)
        return width(count - 2) + 16 + width(count - 1) + 16;
    if ((m_dwStyle & kStyleOverflowMenuTab) && count >= 1)
        return 16 + width(count - 1) + 16;
    if ((m_dwStyle & kStyleOverflowKeepThree) && count >= 3)
        return 16 + width(count - 3) + 16;
    return 0;
}

// Fills the list with its own copies of the tabs first to last, last included. The target is
// emptied before the source is read, so the two must be different lists. A range with first beyond
// last leaves the target empty.
void CZovCoolTab::CopyRange(const ItemList& from, int first, int last, ItemList* to, BOOL skipOverflow) {
    to->clear();
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(from.size()); ++i) {
        const ZovTCItem* item = from[static_cast<size_t>(i)].get();
        if (item == nullptr || (skipOverflow && item->text == kOverflowTabText))
            continue;
        to->push_back(std::make_unique<ZovTCItem>(*item));
    }
}

// Adds up tab widths until one reaches the right edge. With no leading items, a strip from 1 to
// 299, nothing pinned and tabs of 60 + 16 = 76, the sums tested are 78, 154, 230 and 306, so the
// fourth tab is the first to fold.
void CZovCoolTab::LayoutHorizontal() {
    const int count = static_cast<int>(m_tabs.size());
    m_nLastVisible = static_cast<short>(count - 1);
    CRect strip;
    GetClientRect(&strip);
    strip.right -= GetRightAreaWidth();
    strip.DeflateRect(1, 1);
    int x = strip.left;
    for (const auto& item : m_leading)
        if (item != nullptr)
            x += TextWidth(item->text) + 16;
    const int lead = x;
    const int pinned = PinnedWidth();
    const int edge = HasEdgeImage() ? 16 : 0;
    for (int i = 0; i < count; ++i) {
        const ZovTCItem* item = m_tabs[static_cast<size_t>(i)].get();
        if (item == nullptr)
            continue;
        x += TextWidth(item->text) + 16 + edge;
        // The leading group is counted a second time here, so tabs fold a little early.
        if (x + lead + pinned < strip.right)
            continue;
        // This is the index of the first tab that did not fit, and the folded range starts there.
        // In keep-two mode with 6 tabs and i = 2, tabs 2 and 3 go to the menu list while 4 and 5
        // stay on the bar.
        m_nLastVisible = static_cast<short>(i);
        if ((m_dwStyle & kStyleOverflowKeepTwo) && i < count - 2)
            CopyRange(m_tabs, i, count - 3, &m_menuItems, FALSE);
        else if ((m_dwStyle & kStyleOverflowMenuTab) && i < count - 1 && !strip.IsRectEmpty())
            CopyRange(m_tabs, i, count - 1, &m_menuItems, TRUE);
        else if ((m_dwStyle & kStyleOverflowKeepThree) && i < count - 3 && !strip.IsRectEmpty())
            CopyRange(m_tabs, i, count - 3, &m_menuItems, TRUE);
        break;
    }
    if ((m_dwStyle & kStyleOverflowMenuTab) == 0)
        return;
    // The overflow tab exists only while something is folded. The last visible index is cut back
    // after the deletion: with 5 tabs that all fit, one of them the overflow tab, it goes from 4
    // to 3.
    int overflowTab = FindItemByText(kOverflowTabText, 0);
    if (overflowTab >= 0 && (m_menuItems.empty() || m_nLastVisible == count - 1)) {
        m_menuItems.clear();
        DeleteItem(overflowTab);
        m_nLastVisible =
            static_cast<short>(std::min<int>(m_nLastVisible, static_cast<int>(m_tabs.size()) - 1));
    } else if (overflowTab < 0 && count > 0 && !m_menuItems.empty()) {
        TabInsertRecord record;
        record.flags = kOverflowTabFlagsValue;
        // The count was taken before the insertion, so this position is just behind the last tab.
        record.position = count;
        record.text = kOverflowTabText;
        record.id = ZovTCItem::kIdOverflow;
        record.param = -1;
        InsertItem(record);
    }
}

// Walks back from the chosen tab, stacking extents up from the bottom until the top is reached.
// With start 17, bottom 100, tabs of 30 and index 5, end goes 70, 40, 10; tab 3 no longer fits, so
// tab 4 becomes the first visible.
int CZovCoolTab::LayoutVertical(int index) {
    const int count = static_cast<int>(m_tabs.size());
    if (index < 0 || index >= count)
        return -1;
    CRect strip;
    GetClientRect(&strip);
    strip.bottom -= GetRightAreaWidth();
    strip.DeflateRect(1, 1);
    const int edge = HasEdgeImage() ? 16 : 0;
    int start = strip.top + 16;
    for (const auto& item : m_leading)
        if (item != nullptr)
            start += TextWidth(item->text) + 16 + edge;
    if (index < m_nFirstVisible) {
        m_nFirstVisible = static_cast<short>(index);
        return m_nFirstVisible;
    }
    int rowStart = 0;
    if ((m_dwStyle & kStyleMultiRow) && m_nRows > 0) {
        // With 7 tabs in 2 rows a row holds 8 / 2 = 4, so index 5 belongs to the row starting at
        // 4. The lower bound of 1 prevents a division by zero when there are more rows than tabs.
        int perRow = std::max(1, (count + 1) / m_nRows);
        rowStart = index / perRow * perRow;
    }
    int end = strip.bottom;
    for (int j = index; j >= rowStart; --j) {
        const ZovTCItem* item = m_tabs[static_cast<size_t>(j)].get();
        if (item == nullptr)
            continue;
        end -= TextWidth(item->text) + 16;
        if (start >= end) {
            m_nFirstVisible = static_cast<short>(std::max(0, std::min(j + 1, count - 1)));
            break;
        }
    }
    return m_nFirstVisible;
}

// Places the buttons from the far end inwards, so the first in the list sits outermost. Two
// buttons 20 and 24 wide with the add button make an area of 44 + 16 + 32 = 92.
void CZovCoolTab::LayoutButtons() {
    if (m_shownButtons.empty())
        return;
    CRect client;
    GetClientRect(&client);
    if (IsHorizontal())
        client.DeflateRect(0, 1);
    int total = 0;
    int far = IsHorizontal() ? client.right : client.bottom;
    for (CExtButtonTab* button : m_shownButtons) {
        int width = button->m_sizeRect.Width();
        int height = button->m_sizeRect.Height();
        CRect place;
        if (IsHorizontal()) {
            place.SetRect(far - width, client.top, far, client.bottom);
            // The close cross is small: it sits in the middle of the bar's height.
            if (static_cast<UINT>(button->GetDlgCtrlID()) == kButtonClose)
                place.SetRect(far - width, client.CenterPoint().y - height / 2, far,
                              client.CenterPoint().y - height / 2 + height);
            far -= width;
            total += width;
        } else {
            place.SetRect(client.left, far - height, client.right, far);
            far -= height;
            total += height;
        }
        button->MoveWindow(&place, FALSE);
    }
    m_nButtonAreaWidth = static_cast<short>(total + 16 + ((m_dwStyle & kStyleAddButton) ? 32 : 0));
}
